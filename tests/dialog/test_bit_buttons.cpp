#include <QApplication>
#include <QTest>
#include <cstdint>

#include "convert/char_views.h"
#include "platform/ansi_text.h"
#include "support/dialog_fixture.h"
#include "support/expected_texts.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

class BitButtonTest : public DialogTest {
  protected:
    // Puts a value into every group the way a user would: through the hex fields.
    void TypeValue(std::uint64_t value) {
        const QStringList hex = HexOf(value);
        TypeInto(IDC_HEX1, hex.at(0));
        TypeInto(IDC_HEX0, hex.at(1));
        Enter(IDC_SIGN);  // leaves the hex group padded
    }

    // Sets the binary fields as the program itself would, without running a handler.
    void PlantBinary(const QStringList& fields) {
        CString* members[] = {&dlg->m_strBin7, &dlg->m_strBin6, &dlg->m_strBin5, &dlg->m_strBin4,
                              &dlg->m_strBin3, &dlg->m_strBin2, &dlg->m_strBin1, &dlg->m_strBin0};
        for (int i = 0; i < 8; ++i) {
            *members[i] = QStringToAnsi(fields.at(i));
        }
        dlg->UpdateData(false);
    }

    // Every group, the binary one included, shows the value; expected texts are formatted
    // independently of the dialog.
    void ExpectAllGroups(std::uint64_t value, bool signedDec = false) const {
        const bool negative = signedDec && (value >> 63) != 0;
        EXPECT_EQ(Group(kBinIds), BinOf(value));
        EXPECT_EQ(Group(kOctByteIds), OctBytesOf(value));
        EXPECT_EQ(Group(kHexIds), HexOf(value));
        EXPECT_EQ(Group(kOctIds), OctOf(value));
        EXPECT_EQ(Group(kDecIds), DecOf(negative ? ~value + 1 : value));
        if (signedDec) {
            EXPECT_EQ(Text(IDC_SIGN), negative ? "-" : "+");
        }
        EXPECT_EQ(Text(IDC_ANSI), AnsiToQString(CharField(value, false)));
        EXPECT_EQ(Text(IDC_OEM), AnsiToQString(CharField(value, true)));
        const EbcdicView ebcdic = EbcdicFromValue(value, DecMode::kBinary);
        EXPECT_EQ(Text(IDC_EBCDIC), AnsiToQString(ebcdic.text));
        EXPECT_EQ(Text(IDC_EBCDIC_INFO), AnsiToQString(ebcdic.info));
        EXPECT_EQ(Text(IDC_ANSI_INFO), AnsiToQString(AnsiInfo(static_cast<std::uint8_t>(value))));
    }
};

constexpr int kButtons[6] = {IDC_SHIFT_LEFT0,  IDC_SHIFT_LEFT1, IDC_SHIFT_RIGHT0,
                             IDC_SHIFT_RIGHT1, IDC_ROTATE_LEFT, IDC_ROTATE_RIGHT};

struct BitRow {
    std::uint64_t v;
    std::uint64_t r[6];  // in the order of kButtons
};

TEST_F(BitButtonTest, EachButtonShiftsOrRotatesByOneBitAndRefreshesEveryGroup) {
    const BitRow rows[] = {
        {0x0000000000000000,
         {0x0000000000000000, 0x0000000000000001, 0x0000000000000000, 0x8000000000000000,
          0x0000000000000000, 0x0000000000000000}},
        {0xFFFFFFFFFFFFFFFF,
         {0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF,
          0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF}},
        {0x8000000000000001,
         {0x0000000000000002, 0x0000000000000003, 0x4000000000000000, 0xC000000000000000,
          0x0000000000000003, 0xC000000000000000}},
        {0x0123456789ABCDEF,
         {0x02468ACF13579BDE, 0x02468ACF13579BDF, 0x0091A2B3C4D5E6F7, 0x8091A2B3C4D5E6F7,
          0x02468ACF13579BDE, 0x8091A2B3C4D5E6F7}},
    };
    for (const BitRow& row : rows) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << row.v << " button " << std::dec << kButtons[i]);
            TypeValue(row.v);
            Click(kButtons[i]);
            ExpectAllGroups(row.r[i]);
        }
    }
}

TEST_F(BitButtonTest, ButtonsTakeTheBinaryFieldsAsTheyStand) {
    TypeValue(0xFFFFFFFFFFFFFFFF);
    // Short fields count as if zero-filled, empty ones as zero, foreign characters drop out;
    // the other groups still show all ones and play no part.
    PlantBinary({"1", "", "2", "10", "", "", "", "1x1"});
    ASSERT_EQ(Text(IDC_BIN0), "1x1");
    ASSERT_EQ(Text(IDC_HEX0), "FFFFFFFF");
    const long exchanges = dlg->Stats().exchanges;
    Click(IDC_ROTATE_LEFT);
    // Three fields keep a digit after filtering, and only those are written back at once.
    EXPECT_EQ(dlg->Stats().exchanges - exchanges, 1 + 3 + 8);
    // 0x0100000200000003 rotated left by one.
    ExpectAllGroups(0x0200000400000006);
}

TEST_F(BitButtonTest, ButtonTakesAFieldStillBeingTypedIn) {
    TypeValue(0x00000000000000F0);
    TypeInto(IDC_BIN7, "1");  // byte 7 becomes 1 while the field still shows "1"
    ASSERT_EQ(Text(IDC_BIN7), "1");
    Click(IDC_SHIFT_RIGHT1);
    ExpectAllGroups(0x8080000000000078);
}

TEST_F(BitButtonTest, AClickRunsOneHandlerAndNoChangeHandler) {
    TypeValue(0x0123456789ABCDEF);
    Enter(IDC_SHIFT_LEFT0);
    const CDialogStats before = dlg->Stats();
    QTest::keyClick(Control(IDC_SHIFT_LEFT0), Qt::Key_Space);
    ExpectAllGroups(0x02468ACF13579BDE);
    EXPECT_EQ(dlg->Stats().dispatched - before.dispatched, 1);
    // One read of all controls, a write after each of the eight binary fields that holds a
    // digit, and eight writes of the shows: one per group, two for the ANSI and OEM views.
    EXPECT_EQ(dlg->Stats().exchanges - before.exchanges, 1 + 8 + 8);
    EXPECT_GT(dlg->Stats().dropped, before.dropped);
}

TEST_F(BitButtonTest, AShiftCanSwitchTheDisplayedSign) {
    TypeValue(0x4000000000000000);
    Enter(IDC_SIGN);
    Key(Qt::Key_Down);
    ASSERT_EQ(Text(IDC_SIGN), "+");
    ExpectAllGroups(0x4000000000000000, true);

    Click(IDC_SHIFT_LEFT0);
    ExpectAllGroups(0x8000000000000000, true);
    EXPECT_EQ(Group(kDecIds), QStringList({"09", "223372", "036854", "775808"}));

    Click(IDC_SHIFT_RIGHT1);
    ExpectAllGroups(0xC000000000000000, true);

    Click(IDC_SHIFT_RIGHT0);
    ExpectAllGroups(0x6000000000000000, true);
    EXPECT_EQ(Text(IDC_SIGN), "+");

    Click(IDC_ROTATE_LEFT);
    Click(IDC_ROTATE_LEFT);
    ExpectAllGroups(0x8000000000000001, true);
    EXPECT_EQ(Group(kDecIds), QStringList({"09", "223372", "036854", "775807"}));
}

TEST_F(BitButtonTest, AltLAndAltRPressTheRotationButtons) {
    TypeValue(0x8000000000000001);
    Enter(IDC_HEX0);
    QTest::keyClick(dlg->Window(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_HEX0) == "00000003"; }, 2000));
    ExpectAllGroups(0x0000000000000003);

    QTest::keyClick(dlg->Window(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_HEX1) == "80000000"; }, 2000));
    ExpectAllGroups(0x8000000000000001);
    QTest::keyClick(dlg->Window(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_HEX1) == "C0000000"; }, 2000));
    ExpectAllGroups(0xC000000000000000);
}

TEST_F(BitButtonTest, SixtyFourPressesGoAllTheWayRound) {
    struct Case {
        int button;
        std::uint64_t start;
        std::uint64_t after4;
        std::uint64_t after64;
    };
    const Case cases[] = {
        {IDC_ROTATE_LEFT, 0x0123456789ABCDEF, 0x123456789ABCDEF0, 0x0123456789ABCDEF},
        {IDC_ROTATE_RIGHT, 0x0123456789ABCDEF, 0xF0123456789ABCDE, 0x0123456789ABCDEF},
        {IDC_SHIFT_LEFT0, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFF0, 0},
        {IDC_SHIFT_RIGHT1, 0, 0xF000000000000000, 0xFFFFFFFFFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TypeValue(c.start);
        for (int press = 1; press <= 64; ++press) {
            Click(c.button);
            if (press == 4) {
                ExpectAllGroups(c.after4);
            }
        }
        ExpectAllGroups(c.after64);
    }
}

}  // namespace
