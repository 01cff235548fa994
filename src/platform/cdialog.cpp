#include "platform/cdialog.h"

#include <QComboBox>
#include <QIcon>
#include <QScreen>
#include <algorithm>

#include "platform/ansi_text.h"
#include "platform/dialog_window.h"
#include "platform/notify_lockout.h"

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

void CDialog::SetIcon(const CIcon& icon, BOOL) {
    if (m_window == nullptr) {
        return;
    }
    m_window->SetIconWhenShown(icon.Image());
}

bool CDialog::IsIconic() const {
    return m_window != nullptr && m_window->isMinimized();
}

void CDialog::GetClientRect(CRect* rect) const {
    *rect = {};
    if (m_window != nullptr) {
        rect->right = m_window->width();
        rect->bottom = m_window->height();
    }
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
