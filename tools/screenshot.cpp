// Writes pictures of the main window for the README and for looking at layouts:
//   tavrel_screenshot OUT.png [--dark] [--about] [--inspector] [--font POINTS]
// --inspector: the inspector window instead, opened with Ctrl+I, the value's bytes read as a
// double being pi.
// QT_SCALE_FACTOR=2 gives the double-size layout; --font a larger or smaller application
// font, as a desktop's font setting would. Runs on the offscreen platform.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "dialog/converter_dlg.h"
#include "dialog/inspector_dlg.h"
#include "res/resource.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(60, 60, 64));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    palette.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    return palette;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        qWarning(
            "usage: tavrel_screenshot OUT.png [--dark] [--about] [--inspector] [--font POINTS]");
        return 2;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (const qsizetype at = args.indexOf(QStringLiteral("--font")); at > 0) {
        const double points = args.value(at + 1).toDouble();
        if (points <= 0) {
            qWarning("--font needs a size in points");
            return 2;
        }
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setPalette(DarkPalette());
    }
    CConverterDlg dlg;
    dlg.Create();
    // A value that shows every group at work, typed as a user would.
    dlg.Window()->activateWindow();
    for (auto [id, digits] : {std::pair{IDC_HEX1, "4142430D"}, std::pair{IDC_HEX0, "F1F2C30D"}}) {
        auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, digits);
    }
    dlg.GetDlgItem(IDC_SIGN)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (args.contains(QStringLiteral("--about"))) {
        QTimer::singleShot(100, [&args] {
            if (QWidget* about = QApplication::activeModalWidget()) {
                about->grab().save(args.at(1));
                about->close();
            }
        });
        dlg.OnInfo();
        return 0;
    }
    if (args.contains(QStringLiteral("--inspector"))) {
        for (auto [id, digits] :
             {std::pair{IDC_HEX1, "400921FB"}, std::pair{IDC_HEX0, "54442D18"}}) {
            auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, digits);
        }
        QTest::keyClick(dlg.Window(), Qt::Key_I, Qt::ControlModifier);
        QApplication::processEvents();
        if (dlg.Inspector() == nullptr || !dlg.Inspector()->IsWindowVisible()) {
            // A compositor without a seat never activates the window, and shortcuts need an
            // active one: open it as the window menu's item does.
            qWarning("Ctrl+I did not open the inspector; opening it from the window menu's item");
            dlg.SysCommand(IDM_INSPECTOR);
            QApplication::processEvents();
        }
        if (dlg.Inspector() == nullptr || !dlg.Inspector()->IsWindowVisible()) {
            qWarning("the inspector did not open");
            return 1;
        }
        return dlg.Inspector()->Window()->grab().save(args.at(1)) ? 0 : 1;
    }
    return dlg.Window()->grab().save(args.at(1)) ? 0 : 1;
}
