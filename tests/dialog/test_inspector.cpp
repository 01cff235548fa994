// The inspector, driven as a user drives it: opened with Ctrl+I or the window menu, following the
// main window's value, writing typed values back, refusing beside the row, closed again.
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <cstdint>

#include "convert/byte_readings.h"
#include "dialog/inspector_dlg.h"
#include "dialog/inspector_rows.h"
#include "support/dialog_fixture.h"
#include "support/expected_texts.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

constexpr int Row(ByteReading reading) {
    return InspectorRowId(static_cast<int>(reading));
}
constexpr int Why(ByteReading reading) {
    return InspectorWhyId(static_cast<int>(reading));
}

class InspectorTest : public DialogTest {
  protected:
    // Ctrl+I from the main window's hex field.
    void Open() {
        ActivateMain();
        Enter(IDC_HEX0);
        Key(Qt::Key_I, Qt::ControlModifier);
        ASSERT_NE(dlg->Inspector(), nullptr);
        ASSERT_TRUE(dlg->Inspector()->IsWindowVisible());
        Activate(dlg->Inspector()->Window());
    }
    CInspectorDlg& Inspector() const { return *dlg->Inspector(); }
    QWidget* InspectorControl(int id) const { return Inspector().GetDlgItem(id); }
    QString Shown(int id) const {
        QWidget* control = InspectorControl(id);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            return list->currentText();
        }
        return control->property("text").toString();
    }
    // A dialog owned by the active window counts as active before the platform has moved the
    // activation to it; wait for the platform's focus window itself.
    void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    }
    void ActivateMain() { Activate(dlg->Window()); }
    // Types a value into the main window's hex fields, as a user.
    void TypeMain(std::uint64_t value) {
        ActivateMain();
        const QStringList hex = HexOf(value);
        TypeInto(IDC_HEX1, hex[0]);
        TypeInto(IDC_HEX0, hex[1]);
    }
    // Selects a row's text and types over it.
    void TypeRow(int id, const QString& text) {
        Activate(Inspector().Window());
        InspectorControl(id)->setFocus(Qt::TabFocusReason);
        qobject_cast<CEdit*>(InspectorControl(id))->selectAll();
        Type(text);
    }
    // The rows as convert/ reads the value under the inspector's choices.
    void ExpectRowsShow(std::uint64_t value) {
        const ReadingChoices choices = Inspector().Choices();
        for (const InspectorRow& row : InspectorRows()) {
            EXPECT_EQ(Shown(row.editId).toStdString(), ReadBytesAs(row.reading, value, choices))
                << "row " << static_cast<int>(row.reading);
        }
    }
    void ChooseIn(int listId, int index) {
        auto* list = qobject_cast<QComboBox*>(InspectorControl(listId));
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex() != index) {
            const int before = list->currentIndex();
            QTest::keyClick(list, before < index ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(list->currentIndex(), before);
        }
    }
};

TEST_F(InspectorTest, CtrlIOpensItFollowingTheMainWindowLive) {
    TypeMain(0x400921FB54442D18);
    EXPECT_EQ(dlg->Inspector(), nullptr) << "nothing is made before it is asked for";
    Open();
    EXPECT_EQ(Shown(Row(ByteReading::kDouble)), "3.141592653589793");
    ExpectRowsShow(0x400921FB54442D18);
    // Every keystroke in the main window reaches it, while it stays open.
    TypeMain(0x000000006553F100);
    EXPECT_TRUE(Inspector().IsWindowVisible());
    EXPECT_EQ(Shown(Row(ByteReading::kUnix32)), "2023-11-14T22:13:20Z");
    ExpectRowsShow(0x000000006553F100);
    // A shift button and a step of the decimal spin as well.
    ActivateMain();
    Click(IDC_SHIFT_LEFT0);
    ExpectRowsShow(0x00000000CAA7E200);
    Enter(IDC_DEC0);
    Key(Qt::Key_Up);
    ExpectRowsShow(0x00000000CAA7E201);
    EXPECT_EQ(Group(kHexIds), HexOf(0x00000000CAA7E201));
}

TEST_F(InspectorTest, WindowMenuItemComesBeforeTheAboutSeparator) {
    const std::vector<CMenu::Item>& items = dlg->GetSystemMenu(false)->Items();
    ASSERT_GE(items.size(), 3u);
    const CMenu::Item& inspector = items[items.size() - 3];
    EXPECT_EQ(inspector.id, IDM_INSPECTOR);
    EXPECT_EQ(inspector.text, "&Inspector\tCtrl+I");
    EXPECT_TRUE(items[items.size() - 2].flags & MF_SEPARATOR);
    EXPECT_EQ(items.back().id, IDM_ABOUTBOX);
    dlg->SysCommand(IDM_INSPECTOR);
    ASSERT_NE(dlg->Inspector(), nullptr);
    EXPECT_TRUE(Inspector().IsWindowVisible());
    dlg->SysCommand(IDM_INSPECTOR);
    EXPECT_FALSE(Inspector().IsWindowVisible()) << "the item closes an open inspector";
}

TEST_F(InspectorTest, EnterOrLeavingARowWritesItsLowBytes) {
    TypeMain(0x1122334455667788);
    Open();
    TypeRow(Row(ByteReading::kInt16), "-1");
    Key(Qt::Key_Return);
    EXPECT_EQ(Group(kHexIds), HexOf(0x112233445566FFFF)) << "the other bytes stay";
    ExpectRowsShow(0x112233445566FFFF);
    // Leaving the field writes it too; a double fills all eight bytes.
    TypeRow(Row(ByteReading::kDouble), "3.141592653589793");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Group(kHexIds), HexOf(0x400921FB54442D18));
    EXPECT_EQ(Group(kBinIds).join(""),
              QString::number(0x400921FB54442D18ULL, 2).rightJustified(64, '0'));
    // Passing through a row without typing writes nothing.
    const long before = dlg->Stats().dispatched;
    InspectorControl(Row(ByteReading::kPacked))->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    EXPECT_EQ(dlg->Stats().dispatched, before);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(InspectorTest, ARefusedValueChangesNothingAndSaysWhyBesideTheRow) {
    TypeMain(0x0102030405060708);
    Open();
    struct Refusal {
        ByteReading reading;
        const char* typed;
        const char* why;
    };
    const Refusal refusals[] = {
        {ByteReading::kUint8, "-1", "'-' is a negative value for an unsigned field"},
        {ByteReading::kSingle, "1e39", "is beyond the float's range"},
        {ByteReading::kPacked, "1234567890123456", "more digits than the field holds"},
        {ByteReading::kInt32, "12x", "'x' is no digit"},
    };
    for (const Refusal& refusal : refusals) {
        TypeRow(Row(refusal.reading), refusal.typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(Group(kHexIds), HexOf(0x0102030405060708)) << refusal.typed;
        EXPECT_EQ(Shown(Why(refusal.reading)), refusal.why);
        EXPECT_EQ(Shown(Row(refusal.reading)), refusal.typed) << "what was typed stays to be fixed";
        EXPECT_TRUE(InspectorControl(Row(refusal.reading))
                        ->accessibleDescription()
                        .contains(QString::fromUtf8(refusal.why)))
            << "a screen reader hears it on the field";
    }
    EXPECT_TRUE(boxes.seen.empty()) << "no message box";
    // The next value clears the refusals.
    TypeMain(0x0102030405060709);
    EXPECT_EQ(Shown(Why(ByteReading::kUint8)), "");
    ExpectRowsShow(0x0102030405060709);
}

// A refusal is read whole beside its row, the longest ones too: broken into lines within its
// label's box, never cut at its edge.
TEST_F(InspectorTest, RefusalsAreReadWholeBesideTheirRows) {
    TypeMain(0x0102030405060708);
    Open();
    const auto expectWhole = [this](int whyId) {
        auto* label = qobject_cast<QLabel*>(InspectorControl(whyId));
        ASSERT_NE(label, nullptr);
        const QString text = label->text();
        ASSERT_FALSE(text.isEmpty());
        const QRect box = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(box, Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), box.width()) << text.toStdString();
        EXPECT_LE(needed.height(), box.height()) << text.toStdString();
        EXPECT_TRUE(label->isVisible());
    };
    struct Refusal {
        ByteReading reading;
        const char* clauses;  // the picture typed first, for the picture row
        const char* typed;
        const char* why;
    };
    const Refusal refusals[] = {
        {ByteReading::kUint8, "", "-1", "'-' is a negative value for an unsigned field"},
        {ByteReading::kPicture, "ZZ9.99", "-5",
         "'-' is a negative value for a picture without a sign"},
        {ByteReading::kPicture, "X(4)", "ABCDE", "'E' is one character more than the field holds"},
        {ByteReading::kPacked, "", "1234567890123456", "more digits than the field holds"},
    };
    auto* clauses = qobject_cast<CEdit*>(InspectorControl(IDC_INSP_CLAUSES));
    for (const Refusal& refusal : refusals) {
        clauses->setFocus(Qt::TabFocusReason);
        clauses->selectAll();
        Type(QString::fromLatin1(refusal.clauses));
        TypeRow(Row(refusal.reading), QString::fromUtf8(refusal.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(Shown(Why(refusal.reading)).toStdString(), refusal.why);
        expectWhole(Why(refusal.reading));
    }
    // A clause it cannot read is named whole too.
    clauses->setFocus(Qt::TabFocusReason);
    clauses->selectAll();
    Type("S9(3) COMPUTATIONAL-9");
    expectWhole(IDC_INSP_CLAUSES_WHY);
}

TEST_F(InspectorTest, ByteOrderScalePageAndPictureChangeTheReadings) {
    TypeMain(0x000000000000123D);
    Open();
    EXPECT_EQ(Shown(Row(ByteReading::kUint16)), "4669");
    EXPECT_EQ(Shown(Row(ByteReading::kPacked)), "-123");
    // Alt+B and Alt+S reach the lists.
    Key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), InspectorControl(IDC_INSP_ORDER));
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), InspectorControl(IDC_INSP_SCALE));

    ChooseIn(IDC_INSP_ORDER, 1);
    EXPECT_EQ(Shown(IDC_INSP_ORDER), "Little-endian");
    EXPECT_EQ(Shown(Row(ByteReading::kUint16)), "15634");
    ChooseIn(IDC_INSP_SCALE, 2);
    EXPECT_EQ(Shown(Row(ByteReading::kPacked)), "-1.23");
    ExpectRowsShow(0x000000000000123D);
    // A little-endian write puts the least significant byte first.
    TypeRow(Row(ByteReading::kUint16), "1");
    Key(Qt::Key_Return);
    EXPECT_EQ(Group(kHexIds), HexOf(0x0000000000000100));

    // The text row follows the chosen page: 0x4A is a cent sign in 037, an A umlaut in 273.
    TypeMain(0x4A);
    Activate(Inspector().Window());
    EXPECT_EQ(Shown(IDC_INSP_PAGE), "037");
    EXPECT_TRUE(Shown(Row(ByteReading::kEbcdicText)).endsWith(QChar(0xA2)));
    ChooseIn(IDC_INSP_PAGE,
             qobject_cast<QComboBox*>(InspectorControl(IDC_INSP_PAGE))->findText("273"));
    EXPECT_TRUE(Shown(Row(ByteReading::kEbcdicText)).endsWith(QChar(0xC4)));
    ExpectRowsShow(0x4A);
    TypeMain(0x0000000000000100);
    Activate(Inspector().Window());

    auto* clauses = qobject_cast<CEdit*>(InspectorControl(IDC_INSP_CLAUSES));
    clauses->setFocus(Qt::TabFocusReason);
    Type("S9(3) COMP-3");
    EXPECT_EQ(Shown(IDC_INSP_CLAUSES_WHY), "");
    EXPECT_EQ(Shown(Row(ByteReading::kPicture)), "byte 2 has no sign in its last nibble");
    TypeRow(Row(ByteReading::kPicture), "-42");
    Key(Qt::Key_Return);
    EXPECT_EQ(Group(kHexIds), HexOf(0x000000000000042D));
    EXPECT_EQ(Shown(Row(ByteReading::kPicture)), "-42");
    clauses->setFocus(Qt::TabFocusReason);
    clauses->selectAll();
    Type("S9(3) COMPUTATIONAL-9");
    EXPECT_NE(Shown(IDC_INSP_CLAUSES_WHY), "") << "a clause it cannot read is named";
    EXPECT_EQ(Shown(Row(ByteReading::kPicture)), "");
}

TEST_F(InspectorTest, EscapeCtrlIAndTheCloseBoxCloseIt) {
    TypeMain(0x00000000000000FF);
    const QStringList before = Group(kBinIds) + Group(kHexIds) + Group(kDecIds);
    Open();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Inspector().IsWindowVisible());
    EXPECT_TRUE(dlg->Window()->isVisible()) << "Escape there is not Escape here";

    Open();
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(Inspector().IsWindowVisible());

    Open();
    Inspector().SysCommand(SC_CLOSE);
    EXPECT_FALSE(Inspector().IsWindowVisible());
    EXPECT_EQ(Group(kBinIds) + Group(kHexIds) + Group(kDecIds), before);

    // Typed and not confirmed when closed: nothing is written.
    Open();
    TypeRow(Row(ByteReading::kUint8), "7");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Group(kHexIds), HexOf(0xFF));
    // Opened again, it shows the value of now.
    TypeMain(0x42);
    Open();
    ExpectRowsShow(0x42);
}

TEST_F(InspectorTest, EscapeInTheMainWindowClosesBothForGood) {
    Open();
    ActivateMain();
    Enter(IDC_HEX0);
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dlg->Window()->isVisible());
    EXPECT_FALSE(Inspector().IsWindowVisible());
    QApplication::processEvents();
    EXPECT_FALSE(dlg->Window()->isVisible()) << "the main window was shown again";
}

TEST_F(InspectorTest, TabReachesEveryRow) {
    Open();
    QSet<int> reached;
    InspectorControl(IDC_INSP_ORDER)->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget()->objectName().toInt());
        Key(Qt::Key_Tab);
    }
    for (const InspectorRow& row : InspectorRows()) {
        EXPECT_TRUE(reached.contains(row.editId)) << static_cast<int>(row.reading);
        EXPECT_FALSE(InspectorControl(row.editId)->accessibleName().isEmpty());
    }
    EXPECT_TRUE(reached.contains(IDC_INSP_CLAUSES));
}

// The longest readings are read whole, not scrolled: an instant beyond the calendar, a subnormal
// double with its note, a NaN with its payload, a FILETIME to the tick.
TEST_F(InspectorTest, LongReadingsFitTheirFields) {
    Open();
    const std::uint64_t values[] = {0x7FFFFFFFFFFFFFFF, 0x000FFFFFFFFFFFFF, 0x7FF7FFFFFFFFFFFF,
                                    0x24C85A5ED1C03FFF, 0x8000000000000001};
    for (const std::uint64_t value : values) {
        TypeMain(value);
        for (const InspectorRow& row : InspectorRows()) {
            auto* edit = qobject_cast<CEdit*>(InspectorControl(row.editId));
            const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // QLineEdit keeps 2 pixels of its own on either side of the text.
            const int room = edit->contentsRect().width() - 2 * frame - 4;
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
                << edit->text().toStdString() << " in row " << static_cast<int>(row.reading);
        }
    }
}

// A keystroke rewrites exactly the rows whose reading changed: a new high half leaves the rows of
// the last four bytes as they were, not set again (nor laid out again).
TEST_F(InspectorTest, AKeystrokeRewritesOnlyTheRowsThatChanged) {
    constexpr std::uint64_t kBefore = 0x0000000140490FDB;
    constexpr std::uint64_t kAfter = 0x0000000240490FDB;
    TypeMain(kBefore);
    Open();
    const ReadingChoices choices = Inspector().Choices();
    long changed = 0;
    for (const InspectorRow& row : InspectorRows()) {
        changed +=
            ReadBytesAs(row.reading, kBefore, choices) != ReadBytesAs(row.reading, kAfter, choices);
    }
    ASSERT_GT(changed, 0);
    ASSERT_LT(changed, static_cast<long>(InspectorRows().size()) / 2);
    ActivateMain();
    auto* high = qobject_cast<CEdit*>(dlg->GetDlgItem(IDC_HEX1));
    high->setFocus(Qt::TabFocusReason);
    high->setSelection(7, 1);
    const long before = Inspector().Stats().textsSet;
    Type(QStringLiteral("2"));
    ExpectRowsShow(kAfter);
    EXPECT_EQ(Inspector().Stats().textsSet - before, changed);
}

// A refused row shows its reading again, without the refusal, when the value changes in bytes it
// does not read: its reading is the same, what it shows is not.
TEST_F(InspectorTest, ARefusedRowIsShownAgainWhenOtherBytesChange) {
    constexpr std::uint64_t kBefore = 0x0000000100000008;
    constexpr std::uint64_t kAfter = 0x0000000200000008;
    TypeMain(kBefore);
    Open();
    TypeRow(Row(ByteReading::kUint8), "-1");
    Key(Qt::Key_Return);
    ASSERT_NE(Shown(Why(ByteReading::kUint8)), "");
    ActivateMain();
    auto* high = qobject_cast<CEdit*>(dlg->GetDlgItem(IDC_HEX1));
    high->setFocus(Qt::TabFocusReason);
    high->setSelection(7, 1);
    Type(QStringLiteral("2"));
    EXPECT_EQ(Group(kHexIds), HexOf(kAfter));
    EXPECT_EQ(Shown(Row(ByteReading::kUint8)), "8");
    EXPECT_EQ(Shown(Why(ByteReading::kUint8)), "");
    ExpectRowsShow(kAfter);
}

}  // namespace
