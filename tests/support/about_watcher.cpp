#include "support/about_watcher.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

AboutWatcher::AboutWatcher() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

void AboutWatcher::Poll() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || qobject_cast<QMessageBox*>(box) != nullptr ||
        box == m_handling) {
        return;
    }
    m_handling = box;
    SeenAbout about;
    about.objectName = box->objectName();
    about.caption = box->windowTitle();
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        about.labels << label->text();
        about.hasIcon = about.hasIcon || !label->pixmap().isNull();
    }
    QPushButton* ok = nullptr;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        about.buttons << button->text();
        ok = button;
    }
    if (auto* focused = qobject_cast<QPushButton*>(box->focusWidget())) {
        about.focused = focused->text();
    }
    about.modal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
    about.owner = box->parentWidget();
    about.centre = box->frameGeometry().center();
    about.frameMargins = box->frameGeometry().size() - box->geometry().size();
    if (about.owner != nullptr) {
        about.ownerCentre = about.owner->frameGeometry().center();
    }
    const std::size_t index = seen.size();
    seen.push_back(about);
    QObject::connect(box, &QDialog::finished, box,
                     [this, index](int result) { seen[index].result = result; });
    if (onOpen) {
        onOpen(box);
    }
    QWidget* keys = box->focusWidget() != nullptr ? box->focusWidget() : box;
    switch (how) {
        case Close::OkButton:
            if (ok != nullptr) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            break;
        case Close::Enter:
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        case Close::Escape:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case Close::CloseBox:
            box->close();
            break;
    }
    if (box->isVisible()) {
        box->reject();  // keeps a failing test from hanging
    }
    m_handling = nullptr;
}
