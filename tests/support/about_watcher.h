#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

// The About box's caption.
inline const QString kAboutCaption = QString::fromLatin1(
    "Info \xFC"
    "ber Tavrel");

// How a test closes the About box.
enum class Close { OkButton, Enter, Escape, CloseBox };

// An About box seen while it was open.
struct SeenAbout {
    QString objectName;
    QString caption;
    QStringList labels;
    QStringList buttons;
    QString focused;  // text of the button that has the focus
    bool hasIcon = false;
    bool modal = false;
    QWidget* owner = nullptr;
    QPoint centre;  // of the window rectangles, frames included
    QPoint ownerCentre;
    QSize frameMargins;  // frame width and height less the client's
    int result = -1;
};

// Watches for the About box, records it and closes it the way the test asks.
class AboutWatcher {
  public:
    AboutWatcher();
    Close how = Close::OkButton;
    // Called while the box is open, before it is closed.
    std::function<void(QDialog*)> onOpen;
    std::vector<SeenAbout> seen;

  private:
    void Poll();

    QTimer m_timer;
    QDialog* m_handling = nullptr;
};
