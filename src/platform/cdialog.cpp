#include "platform/cdialog.h"

#include <QComboBox>
#include <QScreen>
#include <algorithm>

#include "platform/ansi_text.h"
#include "platform/data_exchange.h"
#include "platform/dialog_builder.h"
#include "platform/dialog_window.h"
#include "platform/event_dispatch.h"
#include "platform/icon_images.h"
#include "platform/message_box.h"
#include "platform/notify_lockout.h"
#include "platform/win_app.h"
#include "platform/window_menu.h"

using namespace tavrel::convert;

namespace tavrel::platform {

struct CDialog::Parts {
    std::unique_ptr<CDialogWindow> window;
    CControlMap controls;
    std::unique_ptr<CWindowMenu> menu;  // goes before the window it opens on
};

CDialog::CDialog(const DlgTemplate& dialogTemplate, CDialog* pParentWnd)
    : m_template(dialogTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The derived dialog's members are gone: nothing its controls raise from here on may
    // reach a handler.
    m_inExchange = true;
    m_parts.reset();
}

CWidget CDialog::Window() const {
    return CWidget(m_parts != nullptr ? m_parts->window.get() : nullptr);
}

CWidget CDialog::GetDlgItem(int id) const {
    return m_parts != nullptr ? m_parts->controls.Find(id) : CWidget();
}

int CDialog::GetFocusedId() const {
    if (m_parts == nullptr) {
        return 0;
    }
    const QWidget* focus = m_parts->window->focusWidget();
    return focus != nullptr && focus->hasFocus() ? focus->objectName().toInt() : 0;
}

void CDialog::AddListItem(int id, const CString& text) {
    if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(id))) {
        CNotifyLockout lockout(m_inExchange);
        list->addItem(AnsiToQString(text));
    }
}

int CDialog::DefaultCommand() const {
    for (const DlgItemTemplate& item : m_template.items) {
        if (item.kind == CtlKind::DefPushButton) {
            return item.id;
        }
    }
    return IDOK;
}

bool CDialog::BuildWindow() {
    if (m_parts != nullptr) {
        return true;
    }
    CDialog* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWindow = (owner != nullptr && owner != this) ? owner->Window() : CWidget();
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool minimizeBox = (m_template.style & kMinimizeBox) != 0;
    flags |= minimizeBox ? (Qt::Window | Qt::WindowMinimizeButtonHint) : Qt::Dialog;
    auto parts = std::make_unique<Parts>();
    parts->window = std::make_unique<CDialogWindow>(*this, ownerWindow, flags);
    // Handlers may run while the controls are made; they find the window already there.
    m_parts = std::move(parts);
    m_parts->controls = BuildDialogWindow(*m_parts->window, m_template, *this);
    m_systemMenu = DefaultWindowMenu(minimizeBox);
    m_parts->menu = std::make_unique<CWindowMenu>(*m_parts->window, *this, m_systemMenu);
    m_parts->window->SetWindowMenu(m_parts->menu.get());
    return true;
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

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    ++m_stats.exchanges;
    CNotifyLockout lockout(m_inExchange);
    static const CControlMap kNoControls;
    const CControlMap* controls = &kNoControls;
    if (m_parts != nullptr) {
        controls = &m_parts->controls;
    }
    CDataExchange dx(
        *controls, bSaveAndValidate,
        [this](const CString& text, const CString& caption) {
            MessageBox(text, caption, MB_ICONERROR);
        },
        m_stats.textsSet);
    DoDataExchange(&dx);
    return !dx.Failed();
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

bool CDialog::Dispatch(Notify code, int id, const NotifyArgs& args) {
    if (m_inExchange) {
        ++m_stats.dropped;
        return true;
    }
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), code, id);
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
    // A handler shared by several controls learns which one notified, as a range handler does.
    NotifyArgs forwarded = args;
    if (code != Notify::SysCommand && forwarded.nID == 0) {
        forwarded.nID = static_cast<UINT>(id);
    }
    entry->handler(*this, forwarded);
    m_current = saved;
    return true;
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
    if (m_current.code != Notify::SysCommand || m_parts == nullptr) {
        return;
    }
    DefaultWindowCommand(*m_parts->window, *this, m_current.nID,
                         (m_template.style & kMinimizeBox) != 0);
}

CMenu* CDialog::GetSystemMenu(BOOL bRevert) {
    if (bRevert) {
        return nullptr;
    }
    return &m_systemMenu;
}

int CDialog::MessageBox(const CString& text, const CString& caption, UINT type) {
    return ShowMessageBox(Window(), text, caption, type);
}

void CDialog::EndDialog(int result) {
    m_result = result;
    if (m_parts != nullptr) {
        m_parts->window->done(result);
    }
}

void CDialog::NextDlgCtl() {
    if (m_parts == nullptr || m_parts->controls.TabStops().empty()) {
        return;
    }
    const std::vector<CWidget>& stops = m_parts->controls.TabStops();
    const CWidget focus(m_parts->window->focusWidget());
    auto at = std::find(stops.begin(), stops.end(), focus);
    std::size_t start =
        at == stops.end() ? stops.size() - 1 : static_cast<std::size_t>(at - stops.begin());
    for (std::size_t step = 1; step <= stops.size(); ++step) {
        QWidget* next = stops[(start + step) % stops.size()];
        if (next->isEnabled() && next->isVisibleTo(m_parts->window.get())) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CDialog::SetIcon(const CIcon& icon, BOOL) {
    if (m_parts != nullptr) {
        m_parts->window->SetIconWhenShown(icon.Image());
    }
}

bool CDialog::IsIconic() const {
    return m_parts != nullptr && m_parts->window->isMinimized();
}

void CDialog::GetClientRect(CRect* rect) const {
    *rect = {};
    if (m_parts != nullptr) {
        rect->right = m_parts->window->width();
        rect->bottom = m_parts->window->height();
    }
}

void CDialog::FocusFirstTabStop(bool focusFirst) {
    if (focusFirst && !m_parts->controls.TabStops().empty()) {
        m_parts->controls.TabStops().front()->setFocus(Qt::OtherFocusReason);
    }
}

void CDialog::PlaceWindow() {
    CDialogWindow& window = *m_parts->window;
    if (!(m_template.style & kCentered)) {
        window.move(0, 0);
        return;
    }
    const QWidget* owner = window.parentWidget();
    QRect area = owner != nullptr && owner->isVisible() && !owner->isMinimized()
                     ? owner->frameGeometry()
                     : window.screen()->availableGeometry();
    // The frame is not there before the window is shown; the owner's has the same edges.
    QSize decorated = window.size();
    if (owner != nullptr) {
        decorated += owner->frameGeometry().size() - owner->geometry().size();
    }
    QRect frame(QPoint(0, 0), decorated);
    frame.moveCenter(area.center());
    const QRect work = window.screen()->availableGeometry();
    frame.moveLeft(
        std::clamp(frame.left(), work.left(), std::max(work.left(), work.right() - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), work.top(), std::max(work.top(), work.bottom() - frame.height())));
    window.move(frame.topLeft());
}

int CDialog::DoModal() {
    if (!BuildWindow()) {
        return -1;
    }
    FocusFirstTabStop(OnInitDialog());
    PlaceWindow();
    m_result = m_parts->window->exec();
    return m_result;
}

bool CDialog::Create() {
    if (!BuildWindow()) {
        return false;
    }
    FocusFirstTabStop(OnInitDialog());
    m_parts->window->move(0, 0);
    if ((m_template.style & kBelowOwner) != 0) {
        if (const QWidget* owner = m_parts->window->parentWidget()) {
            m_parts->window->move(owner->frameGeometry().bottomLeft() + QPoint(0, 1));
        }
    }
    m_parts->window->show();
    return true;
}

void CDialog::ShowWindow(bool show) {
    if (m_parts == nullptr) {
        return;
    }
    CDialogWindow& window = *m_parts->window;
    if (!show) {
        window.hide();
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

bool CDialog::IsWindowVisible() const {
    return m_parts != nullptr && m_parts->window->isVisible();
}

}  // namespace tavrel::platform
