#include "platform/cdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "platform/ansi_text.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/win_app.h"

// The dialog's window: turns keys, the close box and right clicks into commands.
class CDialogWindow : public QDialog {
  public:
    CDialogWindow(CDialog& owner, QWidget* parent, Qt::WindowFlags flags)
        : QDialog(parent, flags), m_owner(owner) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (plain) {
                    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                        button->click();
                    } else {
                        m_owner.Dispatch(Notify::Command, m_owner.DefaultCommand());
                    }
                    return;
                }
                break;
            case Qt::Key_Escape:
                if (plain) {
                    m_owner.Dispatch(Notify::Command, IDCANCEL);
                    return;
                }
                break;
            case Qt::Key_F1:
                if (plain) {
                    m_owner.Dispatch(Notify::Command, ID_HELP);
                    return;
                }
                break;
            case Qt::Key_F10:
            case Qt::Key_Menu:
                // Window managers keep Alt+Space for their own menu; these keys reach us. An
                // edit opens its own menu on them before they get here.
                if ((event->modifiers() & ~Qt::KeypadModifier) ==
                    (event->key() == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier)) {
                    m_owner.ShowSystemMenu(WindowMenuPosition(), true);
                    return;
                }
                break;
            default:
                break;
        }
        event->ignore();
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box and Alt+F4 arrive as the window command; the dialog decides.
        event->ignore();
        if (!m_ending) {
            m_owner.SysCommand(SC_CLOSE);
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        m_owner.ShowSystemMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Styles draw the focus of a list or a button only once the keyboard has moved it,
        // and showing a window forgets that it has. A keyboard user must see where the focus
        // is from the start, and after a click as well.
        setAttribute(Qt::WA_KeyboardFocusChange);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!m_owner.Dispatch(Notify::Paint, 0)) {
            QDialog::paintEvent(event);
        }
        if (m_iconPending) {
            // Once the window is on the screen; after this paint, not inside it.
            QMetaObject::invokeMethod(
                this, [this] { ApplyPendingIcon(); }, Qt::QueuedConnection);
        }
    }

    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        // A window minimised before its first paint still shows its icon in the task bar.
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            ApplyPendingIcon();
        }
    }

  public:
    void done(int result) override {
        m_ending = true;
        QDialog::done(result);
        m_ending = false;
    }

    // Handing every size of an icon to the window system, and the window manager reading
    // them, can wait until the window has been painted on the screen.
    void SetIconWhenShown(const QIcon& icon) {
        if (isVisible() && !m_iconPending) {
            setWindowIcon(icon);
            return;
        }
        m_pendingIcon = icon;
        m_iconPending = true;
    }

  private:
    // Below the focused control, where the user's attention is; else the window's corner.
    QPoint WindowMenuPosition() const {
        if (const QWidget* focus = focusWidget()) {
            return focus->mapToGlobal(QPoint(0, focus->height()));
        }
        return mapToGlobal(QPoint(0, 0));
    }

    void ApplyPendingIcon() {
        if (m_iconPending) {
            m_iconPending = false;
            setWindowIcon(m_pendingIcon);
        }
    }

    CDialog& m_owner;
    bool m_ending = false;
    bool m_iconPending = false;
    QIcon m_pendingIcon;
};

namespace {

// Lockout of the dialog's notifications for the length of an exchange.
class CNotifyLockout {
  public:
    explicit CNotifyLockout(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~CNotifyLockout() { m_flag = m_saved; }
    CNotifyLockout(const CNotifyLockout&) = delete;
    CNotifyLockout& operator=(const CNotifyLockout&) = delete;

  private:
    bool& m_flag;
    bool m_saved;
};

bool SameCommand(Notify a, Notify b) {
    // A button's click is its command, as IDOK on the OK button.
    auto command = [](Notify n) { return n == Notify::Command || n == Notify::Clicked; };
    return a == b || (command(a) && command(b));
}

const MessageMapEntry* FindEntry(const CMessageMap* map, Notify code, int id) {
    for (; map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (!SameCommand(entry.code, code)) {
                continue;
            }
            if (entry.ids.empty() ||
                std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

QString PlainText(const char* text) {
    // Drops each '&' not followed by another, so "&&" leaves one. A plain loop: compiling a
    // regular expression for this would cost start-up time.
    const QString marked = AnsiToQString(text != nullptr ? text : "");
    QString plain;
    plain.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] != u'&' || (i + 1 < marked.size() && marked[i + 1] == u'&')) {
            plain.append(marked[i]);
        }
    }
    return plain;
}

bool HasMnemonic(const DlgItemTemplate& item) {
    return (item.kind == CtlKind::Label) && !(item.style & kNoPrefix) && item.text != nullptr &&
           std::string_view(item.text).find('&') != std::string_view::npos;
}

}  // namespace

int DialogUnits::X(int units) const {
    return static_cast<int>(std::lround(units * baseX / 4.0));
}
int DialogUnits::Y(int units) const {
    return static_cast<int>(std::lround(units * baseY / 8.0));
}

DialogUnits MeasureDialogUnits(const QFont& font, const DlgTemplate& dialogTemplate) {
    const QFontMetricsF metrics(font);
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits units{metrics.horizontalAdvance(letters) / 52.0, metrics.height()};
    // A font wider than the one the layout was drawn for must not clip a label.
    for (const DlgItemTemplate& item : dialogTemplate.items) {
        if (item.kind != CtlKind::Label || item.text == nullptr || item.cx <= 0) {
            continue;
        }
        const double needed = metrics.horizontalAdvance(PlainText(item.text)) + 1.0;
        units.baseX = std::max(units.baseX, needed * 4.0 / item.cx);
    }
    return units;
}

CDialog::CDialog(const DlgTemplate& dialogTemplate, CDialog* pParentWnd)
    : m_template(dialogTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The derived dialog's members are gone: nothing its controls raise from here on may
    // reach a handler.
    m_inExchange = true;
    m_window = nullptr;
    m_windowOwner.reset();
}

QDialog* CDialog::Window() const {
    return m_window;
}

int CDialog::DefaultCommand() const {
    for (const DlgItemTemplate& item : m_template.items) {
        if (item.kind == CtlKind::DefPushButton) {
            return item.id;
        }
    }
    return IDOK;
}

QWidget* CDialog::GetDlgItem(int id) const {
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

bool CDialog::BuildWindow() {
    if (m_window != nullptr) {
        return true;
    }
    CDialog* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWindow = (owner != nullptr && owner != this) ? owner->Window() : nullptr;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.style & kMinimizeBox) {
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    } else {
        flags |= Qt::Dialog;
    }
    m_windowOwner = std::make_unique<CDialogWindow>(*this, ownerWindow, flags);
    m_window = static_cast<CDialogWindow*>(m_windowOwner.get());
    m_window->setWindowTitle(AnsiToQString(m_template.caption));
    m_window->setObjectName(QString::number(m_template.id));

    const DialogUnits units = MeasureDialogUnits(m_window->font(), m_template);

    std::vector<QWidget*> widgets;
    widgets.reserve(m_template.items.size());
    for (const DlgItemTemplate& item : m_template.items) {
        QWidget* widget = CreateControl(item);
        widget->setGeometry(ControlRect(units, item));
        if (item.id != -1) {
            widget->setObjectName(QString::number(item.id));
            m_controls.emplace(item.id, widget);
        }
        DescribeControl(widget, item);
        const bool tabStop = (item.style & kTabStop) != 0;
        if (item.kind == CtlKind::Edit || item.kind == CtlKind::DropList ||
            item.kind == CtlKind::PushButton || item.kind == CtlKind::DefPushButton) {
            widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        if (tabStop) {
            m_tabStops.push_back(widget);
        }
        widgets.push_back(widget);
    }
    WireMnemonics(widgets);
    WireArrowKeys(widgets);
    WireDescriptions(widgets);
    for (std::size_t i = 1; i < m_tabStops.size(); ++i) {
        QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
    }

    m_window->setFixedSize(units.X(m_template.cx), units.Y(m_template.cy));

    // Alt+Space opens the window menu, as a window manager's would.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), m_window);
    QObject::connect(menuKey, &QShortcut::activated, m_window,
                     [this] { ShowSystemMenu(m_window->mapToGlobal(QPoint(0, 0)), true); });

    m_systemMenu = CMenu();
    if (m_template.style & kMinimizeBox) {
        m_systemMenu.AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    }
    m_systemMenu.AppendMenu(MF_STRING, SC_CONTEXTHELP, "&Help\tF1");
    m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return true;
}

QWidget* CDialog::CreateControl(const DlgItemTemplate& item) {
    const QString text = AnsiToQString(item.text != nullptr ? item.text : "");
    switch (item.kind) {
        case CtlKind::Label:
        case CtlKind::FillLabel:
        case CtlKind::NoticeLabel:
            return CreateLabel(item, text);
        case CtlKind::Icon: {
            // "#128" names icon resource 128; the control takes the icon's large size.
            auto* label = new QLabel(m_window);
            const QIcon icon = LoadIconResource(QString(text).remove('#').toInt());
            label->setPixmap(icon.pixmap(QSize(32, 32)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case CtlKind::Edit:
            return CreateEdit(item);
        case CtlKind::DropList: {
            auto* list = new CDropList(m_window);
            list->setEditable(false);
            const int id = item.id;
            QObject::connect(list, &QComboBox::currentIndexChanged, m_window,
                             [this, id] { Dispatch(Notify::SelChange, id); });
            return list;
        }
        case CtlKind::UpDown: {
            auto* arrows = new CUpDown(m_window);
            const int id = item.id;
            QObject::connect(arrows, &CUpDown::deltaPos, m_window, [this, id](int delta) {
                NM_UPDOWN notification{{id, 0}, 0, delta};
                LRESULT result = 0;
                Dispatch(Notify::DeltaPos, id, {&notification, &result});
            });
            return arrows;
        }
        case CtlKind::PushButton:
        case CtlKind::DefPushButton:
            return CreateButton(item, text);
    }
    return nullptr;
}

QWidget* CDialog::CreateLabel(const DlgItemTemplate& item, const QString& text) {
    auto* label = new CStatic(m_window);
    label->setTextFormat(Qt::PlainText);
    label->setText(HasMnemonic(item) ? PlainText(item.text) : text);
    label->setWordWrap(false);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (item.kind == CtlKind::FillLabel) {
        align = Qt::AlignCenter;
    } else if (item.kind == CtlKind::NoticeLabel) {
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    label->setAlignment(align);
    return label;
}

QWidget* CDialog::CreateEdit(const DlgItemTemplate& item) {
    auto* edit = new CEdit((item.style & kUppercase) != 0, m_window);
    edit->setAlignment((item.style & kCenter)  ? Qt::AlignCenter
                       : (item.style & kRight) ? (Qt::AlignRight | Qt::AlignVCenter)
                                               : (Qt::AlignLeft | Qt::AlignVCenter));
    edit->setTextMargins(0, 0, 0, 0);
    const int id = item.id;
    QObject::connect(edit, &QLineEdit::textChanged, m_window,
                     [this, id] { Dispatch(Notify::Change, id); });
    QObject::connect(edit, &CEdit::focusLost, m_window,
                     [this, id] { Dispatch(Notify::KillFocus, id); });
    QObject::connect(edit, &CEdit::fieldFull, m_window,
                     [this, id] { Dispatch(Notify::MaxText, id); });
    return edit;
}

QWidget* CDialog::CreateButton(const DlgItemTemplate& item, const QString& text) {
    auto* button = new CButton(text, m_window);
    // Enter is the dialog's to route: the default button, a focused button, or IDOK.
    button->setAutoDefault(false);
    button->setDefault(item.kind == CtlKind::DefPushButton);
    const int id = item.id;
    QObject::connect(button, &QPushButton::clicked, m_window,
                     [this, id] { Dispatch(Notify::Clicked, id); });
    return button;
}

void CDialog::DescribeControl(QWidget* widget, const DlgItemTemplate& item) {
    if (item.name != nullptr) {
        widget->setAccessibleName(AnsiToQString(item.name));
    }
    if (item.description != nullptr) {
        widget->setAccessibleDescription(AnsiToQString(item.description));
    }
    // A button that shows a symbol rather than its name tells what it does when pointed at.
    const bool button = item.kind == CtlKind::PushButton || item.kind == CtlKind::DefPushButton;
    if (button && item.description != nullptr && item.name != nullptr &&
        PlainText(item.text) != AnsiToQString(item.name)) {
        widget->setToolTip(AnsiToQString(item.description));
    }
}

void CDialog::WireMnemonics(const std::vector<QWidget*>& widgets) {
    // A label's mnemonic moves the focus to the tab stop that follows it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!HasMnemonic(m_template.items[i])) {
            continue;
        }
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (m_template.items[j].style & kTabStop) {
                auto* label = static_cast<QLabel*>(widgets[i]);
                label->setTextFormat(Qt::AutoText);
                label->setText(AnsiToQString(m_template.items[i].text));
                label->setBuddy(widgets[j]);
                break;
            }
        }
    }
}

void CDialog::WireArrowKeys(const std::vector<QWidget*>& widgets) {
    // Up and Down in the edits right before an up-down step it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = m_template.items[i];
        if (item.kind != CtlKind::UpDown || !(item.style & kArrowKeys)) {
            continue;
        }
        auto* arrows = static_cast<CUpDown*>(widgets[i]);
        for (std::size_t j = i; j > 0 && m_template.items[j - 1].kind == CtlKind::Edit; --j) {
            static_cast<CEdit*>(widgets[j - 1])->SetUpDown(arrows);
        }
    }
}

void CDialog::WireDescriptions(const std::vector<QWidget*>& widgets) {
    // Screen readers do not speak a static that changes while the focus is elsewhere, but they
    // speak the description of a control the focus enters: the static's text goes there too.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = m_template.items[i];
        const auto by = std::find_if(m_template.items.begin(), m_template.items.end(),
                                     [&item](const DlgItemTemplate& other) {
                                         return item.describedBy != 0 &&
                                                other.id == item.describedBy &&
                                                other.kind == CtlKind::Label;
                                     });
        if (by == m_template.items.end()) {
            continue;
        }
        const auto at = static_cast<std::size_t>(by - m_template.items.begin());
        QString lead;
        if (at > 0 && m_template.items[at - 1].kind == CtlKind::Label) {
            lead = PlainText(m_template.items[at - 1].text) + QLatin1Char(' ');
        }
        const QString own = AnsiToQString(item.description != nullptr ? item.description : "");
        QWidget* described = widgets[i];
        auto* describing = static_cast<CStatic*>(widgets[at]);
        const auto describe = [described, own, lead](const QString& text) {
            described->setAccessibleDescription(
                own.isEmpty() ? lead + text : own + QStringLiteral(". ") + lead + text);
        };
        describe(describing->text());
        QObject::connect(describing, &CStatic::textChanged, described, describe);
    }
}

QRect ControlRect(const DialogUnits& units, const DlgItemTemplate& item) {
    if (item.kind == CtlKind::Icon) {
        return {units.X(item.x), units.Y(item.y), 32, 32};
    }
    const int left = units.X(item.x);
    const int top = units.Y(item.y);
    // The template's height of a drop-down list includes its list; the closed box is an edit
    // high.
    const int bottom =
        item.kind == CtlKind::DropList ? top + units.Y(12) : units.Y(item.y + item.cy);
    return {left, top, units.X(item.x + item.cx) - left, bottom - top};
}

BOOL CDialog::OnInitDialog() {
    for (const DlgInitEntry& entry : m_template.init) {
        if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(entry.id))) {
            CNotifyLockout lockout(m_inExchange);
            list->addItem(AnsiToQString(entry.text));
        }
    }
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

const CMessageMap& CDialog::GetMessageMap() const {
    static const CMessageMap map{nullptr,
                                 {
                                     ON<&CDialog::OnOK>(Notify::Command, {IDOK}),
                                     ON<&CDialog::OnCancel>(Notify::Command, {IDCANCEL}),
                                 }};
    return map;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    ++m_stats.exchanges;
    CNotifyLockout lockout(m_inExchange);
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    if (m_window != nullptr) {
        m_window->done(result);
    }
}

void CDialog::NextDlgCtl() {
    if (m_tabStops.empty()) {
        return;
    }
    QWidget* focus = m_window->focusWidget();
    auto at = std::find(m_tabStops.begin(), m_tabStops.end(), focus);
    std::size_t start = at == m_tabStops.end() ? m_tabStops.size() - 1
                                               : static_cast<std::size_t>(at - m_tabStops.begin());
    for (std::size_t step = 1; step <= m_tabStops.size(); ++step) {
        QWidget* next = m_tabStops[(start + step) % m_tabStops.size()];
        if (next->isEnabled() && next->isVisibleTo(m_window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

int CDialog::MessageBox(const CString& text, const CString& caption, UINT type) {
    QPointer<QWidget> focus = m_window != nullptr ? m_window->focusWidget() : nullptr;
    {
        QMessageBox box(m_window);
        box.setWindowTitle(AnsiToQString(caption));
        box.setTextFormat(Qt::PlainText);
        box.setText(AnsiToQString(text));
        box.setIcon((type & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
    // The owner gets the activation and its control the focus back, as the user left them.
    if (m_window != nullptr && m_window->isVisible()) {
        m_window->activateWindow();
        // Without a window manager nothing reactivates the owner; do it here, at once.
        if (QApplication::activeWindow() != m_window) {
            QApplication::setActiveWindow(m_window);
        }
        if (focus != nullptr && focus->isVisible()) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return IDOK;
}

CMenu* CDialog::GetSystemMenu(BOOL bRevert) {
    if (bRevert) {
        return nullptr;
    }
    return &m_systemMenu;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos, bool fromKeyboard) {
    QMenu menu(m_window);
    QAction* first = nullptr;
    for (const CMenu::Item& item : m_systemMenu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(AnsiToQString(item.text));
            action->setData(item.id);
            first = first != nullptr ? first : action;
        }
    }
    if (fromKeyboard && first != nullptr) {
        // Screen readers announce a menu only once one of its items is active; a keyboard
        // user expects the first one to be, as in a menu bar. Set from the menu's own loop,
        // once it is up.
        QMetaObject::invokeMethod(
            &menu, [&menu, first] { menu.setActiveAction(first); }, Qt::QueuedConnection);
    }
    if (QAction* chosen = menu.exec(globalPos)) {
        SysCommand(chosen->data().toUInt());
    } else if (QWidget* focus = m_window->focusWidget()) {
        // The toolkit gives the focus back from a closed menu without telling assistive
        // technology, which would still be on the menu's item.
        QAccessibleEvent back(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&back);
    }
}

void CDialog::SetIcon(const QIcon& icon, BOOL) {
    if (m_window == nullptr) {
        return;
    }
    m_window->SetIconWhenShown(icon);
}

bool CDialog::IsIconic() const {
    return m_window != nullptr && m_window->isMinimized();
}

void CDialog::SysCommand(UINT nID, LPARAM lParam) {
    NotifyArgs args;
    args.nID = nID;
    args.lParam = lParam;
    if (!Dispatch(Notify::SysCommand, 0, args)) {
        const Current saved = m_current;
        m_current = {Notify::SysCommand, nID, lParam};
        Default();
        m_current = saved;
    }
}

void CDialog::Default() {
    if (m_current.code != Notify::SysCommand || m_window == nullptr) {
        return;
    }
    switch (m_current.nID & 0xFFF0) {
        case SC_CLOSE:
            Dispatch(Notify::Command, IDCANCEL);
            break;
        case SC_MINIMIZE:
            if (m_template.style & kMinimizeBox) {
                m_window->showMinimized();
            }
            break;
        case SC_CONTEXTHELP:
            Dispatch(Notify::Command, ID_HELP);
            break;
        case SC_RESTORE:
            m_window->showNormal();
            break;
        default:
            // Maximising and sizing: the window has a fixed size, so there is nothing to do.
            break;
    }
}

bool CDialog::Dispatch(Notify code, int id, const NotifyArgs& args) {
    if (m_inExchange) {
        ++m_stats.dropped;
        return true;
    }
    const MessageMapEntry* entry = FindEntry(&GetMessageMap(), code, id);
    if (entry == nullptr) {
        if (code == Notify::Command && AfxGetApp() != nullptr) {
            return AfxGetApp()->OnCommand(id);
        }
        return false;
    }
    if (code != Notify::Paint && code != Notify::QueryDragIcon) {
        ++m_stats.dispatched;
    }
    const Current saved = m_current;
    m_current = {code, args.nID, args.lParam};
    entry->handler(*this, args);
    m_current = saved;
    return true;
}

void CDialog::FocusFirstTabStop(bool focusFirst) {
    if (focusFirst && !m_tabStops.empty()) {
        m_tabStops.front()->setFocus(Qt::OtherFocusReason);
    }
}

int CDialog::DoModal() {
    if (!BuildWindow()) {
        return -1;
    }
    FocusFirstTabStop(OnInitDialog());
    if (m_template.style & kCentered) {
        const QWidget* owner = m_window->parentWidget();
        QRect area = owner != nullptr && owner->isVisible() && !owner->isMinimized()
                         ? owner->frameGeometry()
                         : m_window->screen()->availableGeometry();
        // The frame is not there before the window is shown; the owner's has the same edges.
        QSize decorated = m_window->size();
        if (owner != nullptr) {
            decorated += owner->frameGeometry().size() - owner->geometry().size();
        }
        QRect frame(QPoint(0, 0), decorated);
        frame.moveCenter(area.center());
        const QRect work = m_window->screen()->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), work.left(),
                                  std::max(work.left(), work.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), work.top(),
                                 std::max(work.top(), work.bottom() - frame.height())));
        m_window->move(frame.topLeft());
    } else {
        m_window->move(0, 0);
    }
    m_result = m_window->exec();
    return m_result;
}

bool CDialog::Create() {
    if (!BuildWindow()) {
        return false;
    }
    FocusFirstTabStop(OnInitDialog());
    m_window->move(0, 0);
    m_window->show();
    return true;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    if (pDX->m_bFailed) {
        return;
    }
    pDX->m_idLastControl = id;
    QWidget* control = pDX->m_pDlgWnd->GetDlgItem(id);
    // Most controls already show their member: compare in place, convert only what differs.
    if (auto* edit = qobject_cast<CEdit*>(control)) {
        const QString shown = edit->text();
        if (pDX->m_bSaveAndValidate) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (EqualsAnsi(shown, value)) {
            // An edit's text is always what its validator made of it, within its limit, so
            // the member would be fitted to the very same text.
        } else if (edit->SetTextIfChanged(AnsiToQString(value))) {
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    } else if (auto* label = qobject_cast<CStatic*>(control)) {
        const QString shown = label->text();
        if (pDX->m_bSaveAndValidate) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (!EqualsAnsi(shown, value)) {
            label->SetText(AnsiToQString(value));
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    if (pDX->m_bFailed) {
        return;
    }
    pDX->m_idLastControl = id;
    if (auto* list = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id))) {
        if (pDX->m_bSaveAndValidate) {
            index = list->currentIndex();
        } else if (list->currentIndex() != index) {
            list->setCurrentIndex(index);
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->m_bFailed) {
        return;
    }
    auto* edit = qobject_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl));
    if (!pDX->m_bSaveAndValidate) {
        if (edit != nullptr && edit->maxLength() != maxChars) {
            edit->setMaxLength(maxChars);
        }
        return;
    }
    if (static_cast<int>(value.size()) > maxChars) {
        CString text = "Geben Sie bitte nicht mehr als %1 Zeichen ein.";
        text.replace(text.find("%1"), 2, std::to_string(maxChars));
        pDX->m_pDlgWnd->MessageBox(text, "tavrel", MB_ICONERROR);
        if (edit != nullptr) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        pDX->Fail();
    } else if (edit != nullptr && edit->maxLength() != maxChars) {
        edit->setMaxLength(maxChars);
    }
}
