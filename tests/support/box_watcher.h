#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << texts.join(QStringLiteral(" | ")).toStdString();
}

// A message box seen while it was open.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
    bool modal = false;
};

// Watches for modal message boxes, records them and closes them with OK.
class BoxWatcher {
  public:
    BoxWatcher();
    // Called with each box while it is open, before it is closed.
    std::function<void(QMessageBox*)> onOpen;
    std::vector<SeenBox> seen;

  private:
    QTimer m_timer;
    QMessageBox* m_current = nullptr;
    int m_waited = 0;
};
