// Prints the inspector's rows as the window shows them, for the agreement check against the
// command and Python. Usage: print_rows [--little] [--scale N] HEX...; one line per value and
// row: HEX, the row's index, its text, separated by tabs.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog/converter_dlg.h"
#include "dialog/inspector_dlg.h"
#include "dialog/inspector_rows.h"
#include "res/resource.h"

using namespace tavrel::dialog;
using namespace tavrel::res;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    bool little = false;
    int scale = 0;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--little") == 0) {
            little = true;
        } else if (std::strcmp(argv[first], "--scale") == 0 && first + 1 < argc) {
            scale = std::atoi(argv[++first]);
        }
    }
    CConverterDlg dialog;
    dialog.Create();
    dialog.SysCommand(IDM_INSPECTOR);
    CInspectorDlg* inspector = dialog.Inspector();
    if (inspector == nullptr) {
        return 2;
    }
    // The lists are set as a user sets them: their change notifications reach the inspector.
    qobject_cast<QComboBox*>(inspector->GetDlgItem(IDC_INSP_ORDER))
        ->setCurrentIndex(little ? 1 : 0);
    qobject_cast<QComboBox*>(inspector->GetDlgItem(IDC_INSP_SCALE))->setCurrentIndex(scale);
    for (int i = first; i < argc; ++i) {
        const std::string hex = argv[i];
        if (hex.size() != 16) {
            return 2;
        }
        // Typed into the main window's hex fields, as a user types.
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_HEX1))
            ->setText(QString::fromStdString(hex.substr(0, 8)));
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_HEX0))
            ->setText(QString::fromStdString(hex.substr(8)));
        for (const InspectorRow& row : InspectorRows()) {
            const QString text =
                qobject_cast<QLineEdit*>(inspector->GetDlgItem(row.editId))->text();
            std::printf("%s\t%d\t%s\n", hex.c_str(), static_cast<int>(row.reading),
                        text.toStdString().c_str());
        }
    }
    return 0;
}
