// The floor for Tavrel's start-up: a bare Qt dialog with the same kinds and numbers of
// widgets as the converter (28 edits, 2 drop-down lists, 7 push buttons, 18 labels, one
// plain widget in place of the arrows), showing the same texts, laid out at fixed places,
// with no logic at all.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 76;
constexpr int kCellHeight = 22;

QRect Cell(int index) {
    return {4 + (index % kColumns) * kCellWidth, 4 + (index / kColumns) * kCellHeight,
            kCellWidth - 4, kCellHeight - 4};
}

QStringList Repeated(int count, const QString& text) {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts << text;
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowMinimizeButtonHint);
    dialog.setWindowTitle(QStringLiteral("tavrel-floor"));

    const QStringList lists[] = {{"unsigned", "+", "-"}, {"Binary", "ASCII", "EBCDIC", "  Comp-3"}};
    const QString placeholders(8, QChar(0xD8));
    const QStringList edits = Repeated(8, "00000000") +
                              QStringList{"000000", "00000000", "00000000"} + Repeated(8, "000") +
                              QStringList{"00", "000000", "000000", "000000"} +
                              Repeated(2, "00000000") + Repeated(3, placeholders);
    const QStringList buttons = {"?", "<<", ">>", ">>", "<<", "RO&R", "RO&L"};
    const QStringList labels = {
        "&Dec 64 Bit", "&Bin 64...1",
        "&Oct 64 Bit", "O&ct Bytes",
        "&Hex 64 Bit", "&ASCII",
        "(O&EM)",      QString::fromLatin1("\xA9 2026 The Tavrel developers"),
        "(ANSI)",      "0",
        "1",           "0",
        "1",           "Byte 0:",
        "NUL - Null",  "EBCDIC",
        "Byte 0:",     "NUL - Null"};

    int cell = 0;
    for (const QStringList& items : lists) {
        auto* list = new QComboBox(&dialog);
        list->addItems(items);
        list->setGeometry(Cell(cell++));
    }
    for (const QString& text : edits) {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setMaxLength(8);
        edit->setGeometry(Cell(cell++));
    }
    (new QWidget(&dialog))->setGeometry(Cell(cell++));
    for (const QString& text : buttons) {
        (new QPushButton(text, &dialog))->setGeometry(Cell(cell++));
    }
    for (const QString& text : labels) {
        (new QLabel(text, &dialog))->setGeometry(Cell(cell++));
    }
    dialog.setFixedSize(kColumns * kCellWidth + 8,
                        8 + (cell + kColumns - 1) / kColumns * kCellHeight);
    dialog.move(0, 0);
    return dialog.exec();
}
