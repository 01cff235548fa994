// The floor for Tavrel's start-up: a bare Qt dialog with the same kinds and numbers of
// widgets as the converter (28 edits, 2 drop-down lists, 7 push buttons, 18 labels, one
// plain widget in place of the arrows), laid out at fixed places, with no logic at all.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kEdits = 28;
constexpr int kButtons = 7;
constexpr int kLabels = 18;
constexpr int kColumns = 8;
constexpr int kCellWidth = 76;
constexpr int kCellHeight = 22;

QRect Cell(int index) {
    return {4 + (index % kColumns) * kCellWidth, 4 + (index / kColumns) * kCellHeight,
            kCellWidth - 4, kCellHeight - 4};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowMinimizeButtonHint);
    dialog.setWindowTitle(QStringLiteral("tavrel-floor"));
    int cell = 0;
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(&dialog);
        list->addItems(i == 0 ? QStringList{"a", "b", "c"} : QStringList{"a", "b", "c", "d"});
        list->setGeometry(Cell(cell++));
    }
    for (int i = 0; i < kEdits; ++i) {
        auto* edit = new QLineEdit(&dialog);
        edit->setMaxLength(8);
        edit->setGeometry(Cell(cell++));
    }
    (new QWidget(&dialog))->setGeometry(Cell(cell++));
    for (int i = 0; i < kButtons; ++i) {
        (new QPushButton(QStringLiteral("<<"), &dialog))->setGeometry(Cell(cell++));
    }
    for (int i = 0; i < kLabels; ++i) {
        (new QLabel(QStringLiteral("Label"), &dialog))->setGeometry(Cell(cell++));
    }
    dialog.setFixedSize(kColumns * kCellWidth + 8,
                        4 + (cell + kColumns - 1) / kColumns * kCellHeight);
    dialog.move(0, 0);
    return dialog.exec();
}
