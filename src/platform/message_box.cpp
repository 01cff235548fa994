#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/ansi_text.h"
#include "platform/cdialog.h"
#include "platform/dialog_window.h"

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
