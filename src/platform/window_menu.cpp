#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>

#include "platform/ansi_text.h"
#include "platform/cdialog.h"
#include "platform/win_app.h"

namespace {

// Below the focused control, where the user's attention is; else the window's corner.
QPoint WindowMenuPosition(const QWidget& window) {
    if (const QWidget* focus = window.focusWidget()) {
        return focus->mapToGlobal(QPoint(0, focus->height()));
    }
    return window.mapToGlobal(QPoint(0, 0));
}

}  // namespace

void CDialog::BuildSystemMenu() {
    // Alt+Space opens the window menu, as a window manager's would.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), Window());
    QObject::connect(menuKey, &QShortcut::activated, Window(),
                     [this] { ShowSystemMenu(Window()->mapToGlobal(QPoint(0, 0)), true); });

    m_systemMenu = CMenu();
    if (m_template.style & kMinimizeBox) {
        m_systemMenu.AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    }
    m_systemMenu.AppendMenu(MF_STRING, SC_CONTEXTHELP, "&Help\tF1");
    m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
}

bool CDialog::WindowMenuKey(const QKeyEvent& event) {
    // Window managers keep Alt+Space for their own menu; these keys reach us. An edit opens its
    // own menu on them before they get here.
    if ((event.modifiers() & ~Qt::KeypadModifier) ==
        (event.key() == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier)) {
        ShowSystemMenu(WindowMenuPosition(*Window()), true);
        return true;
    }
    return false;
}

CMenu* CDialog::GetSystemMenu(BOOL bRevert) {
    if (bRevert) {
        return nullptr;
    }
    return &m_systemMenu;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos, bool fromKeyboard) {
    QMenu menu(Window());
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
    } else if (QWidget* focus = Window()->focusWidget()) {
        // The toolkit gives the focus back from a closed menu without telling assistive
        // technology, which would still be on the menu's item.
        QAccessibleEvent back(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&back);
    }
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
    if (m_current.code != Notify::SysCommand || Window() == nullptr) {
        return;
    }
    switch (m_current.nID & 0xFFF0) {
        case SC_CLOSE:
            Dispatch(Notify::Command, IDCANCEL);
            break;
        case SC_MINIMIZE:
            if (m_template.style & kMinimizeBox) {
                Window()->showMinimized();
            }
            break;
        case SC_CONTEXTHELP:
            Dispatch(Notify::Command, ID_HELP);
            break;
        case SC_RESTORE:
            Window()->showNormal();
            break;
        default:
            // Maximising and sizing: the window has a fixed size, so there is nothing to do.
            break;
    }
}
