#include "support/box_watcher.h"

#include <QAbstractButton>
#include <QApplication>

BoxWatcher::BoxWatcher() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (box != m_current) {
            // First sight: the box is shown but may not have the activation yet.
            m_current = box;
            m_waited = 0;
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                            box->isModal()});
            if (onOpen) {
                onOpen(box);
            }
        }
        // Close it as a user would: once it has taken the focus from the dialog.
        if (!box->isActiveWindow() && ++m_waited < 40) {
            return;
        }
        m_current = nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    m_timer.start();
}
