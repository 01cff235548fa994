#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstdint>
#include <map>
#include <string_view>

#include "convert/code_page.h"
#include "support/dialog_fixture.h"
#include "support/expected_texts.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

constexpr char16_t kZero = 0xD8;    // the zero placeholder Ø
constexpr char16_t kMarker = 0xA4;  // the control marker ¤
constexpr char16_t kNoChar = 0xD7;  // the no-character placeholder ×

QString Zeros(int n) {
    return QString(n, QChar(kZero));
}

// Seven placeholders and then the character of byte 0.
QString ByteZeroOnly(char16_t last) {
    return Zeros(7) + QChar(last);
}

class CharViewTest : public DialogTest {
  protected:
    std::uint64_t HexValue() const {
        bool ok = false;
        const std::uint64_t value = (Text(IDC_HEX1) + Text(IDC_HEX0)).toULongLong(&ok, 16);
        EXPECT_TRUE(ok) << "hex fields: " << Group(kHexIds).join(' ').toStdString();
        return value;
    }

    // Every numeric group shows the value, formatted independently of the program.
    void ExpectNumericGroups(std::uint64_t value) const {
        EXPECT_EQ(Group(kBinIds), BinOf(value));
        EXPECT_EQ(Group(kOctByteIds), OctBytesOf(value));
        EXPECT_EQ(Group(kHexIds), HexOf(value));
        EXPECT_EQ(Group(kOctIds), OctOf(value));
        EXPECT_EQ(Group(kDecIds), DecOf(value));
    }

    // Texts of all edits, keyed by ID.
    std::map<int, QString> EditTexts() const {
        std::map<int, QString> texts;
        for (int id = 1000; id <= 1039; ++id) {
            if (Edit(id) != nullptr) {
                texts[id] = Text(id);
            }
        }
        return texts;
    }

    void Paste(int id, const QString& text) {
        Enter(id);
        Edit(id)->selectAll();
        QApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
};

struct TypedCase {
    int view;
    const char* typed;  // ASCII
    std::uint64_t value;
    int otherView;  // the other ANSI/OEM view, refreshed from the value
    QString other;
    QString ebcdic;  // unused when the EBCDIC view is the typed one
    const char* ansiInfo;
    const char* ebcdicInfo;
};

TEST_F(CharViewTest, TypingIntoAViewRefreshesEveryOtherGroupButNotItself) {
    const TypedCase cases[] = {
        {IDC_ANSI, "AB", 0x4142, IDC_OEM, Zeros(6) + "AB",
         Zeros(6) + QChar(kNoChar) + QChar(kNoChar), "character 'B'", "not defined"},
        {IDC_OEM, "AB", 0x4142, IDC_ANSI, Zeros(6) + "AB",
         Zeros(6) + QChar(kNoChar) + QChar(kNoChar), "character 'B'", "not defined"},
        {IDC_ANSI, "a~1", 0x617E31, IDC_OEM, Zeros(5) + "a~1", Zeros(5) + "/=" + QChar(kNoChar),
         "character '1'", "not defined"},
        // EBCDIC "(+" are the codes 4D 4E, which read as "MN" in ASCII terms.
        {IDC_EBCDIC, "(+", 0x4D4E, IDC_ANSI, Zeros(6) + "MN", {}, "character 'N'", "character '+'"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.typed);
        TypeInto(c.view, c.typed);
        EXPECT_EQ(Text(c.view), c.typed) << "the view being typed in keeps its text unpadded";
        EXPECT_EQ(HexValue(), c.value);
        ExpectNumericGroups(c.value);
        EXPECT_EQ(Text(c.otherView), c.other);
        if (c.view == IDC_EBCDIC) {
            EXPECT_EQ(Text(IDC_OEM), c.other) << "both ANSI and OEM views are refreshed";
        } else {
            EXPECT_EQ(Text(IDC_EBCDIC), c.ebcdic);
        }
        EXPECT_EQ(Text(IDC_ANSI_INFO), c.ansiInfo);
        EXPECT_EQ(Text(IDC_EBCDIC_INFO), c.ebcdicInfo);
    }
}

TEST_F(CharViewTest, EmptyingAViewGivesZero) {
    for (int view : {IDC_ANSI, IDC_OEM}) {
        SCOPED_TRACE(view);
        TypeInto(view, "xy");
        Edit(view)->selectAll();
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Text(view), "");
        ExpectNumericGroups(0);
        EXPECT_EQ(Text(view == IDC_ANSI ? IDC_OEM : IDC_ANSI), Zeros(8));
        EXPECT_EQ(Text(IDC_ANSI_INFO), "NUL - Null");
        EXPECT_EQ(Text(IDC_EBCDIC), Zeros(8));
    }
}

TEST_F(CharViewTest, OemViewReadsThroughTheOemCodePage) {
    // Ä is 0xC4 in the ANSI code page and 0x8E in the OEM one; 0x8E is Ž in ANSI terms.
    TypeInto(IDC_OEM, QString(QChar(0xC4)));
    EXPECT_EQ(Text(IDC_OEM), QString(QChar(0xC4)));
    ExpectNumericGroups(0x8E);
    EXPECT_EQ(Text(IDC_ANSI), Zeros(7) + QChar(0x017D));
    EXPECT_EQ(Text(IDC_ANSI_INFO), "not defined");

    // The euro sign has no OEM code: the view shows at once what the round trip makes of it.
    TypeInto(IDC_OEM, QString(QChar(0x20AC)));
    const std::uint8_t oem = AnsiToOemByte(0x80);
    EXPECT_EQ(Text(IDC_OEM), QString(QChar(AnsiToUnicode(OemToAnsiByte(oem)))));
    ExpectNumericGroups(oem);
}

struct ByteZeroCase {
    const char* hex0;
    char16_t ansiLast;
    const char* ansiInfo;
    char16_t ebcdicLast;
    QString ebcdicInfo;
};

TEST_F(CharViewTest, ByteZeroGetsMarkersAndDescriptionsInBothCodes) {
    const ByteZeroCase cases[] = {
        {"0", kZero, "NUL - Null", kZero, "NUL - Null"},
        {"D", kMarker, "CR - Carriage Return", kNoChar, "not defined"},
        {"4", kMarker, "EOT - End of Transmission", kMarker, "PF - Punch Off"},
        {"15", kMarker, "NAK - Negative Acknowledge", kMarker, "NL - New Line"},
        {"25", '%', "character '%'", kMarker, "LF - Line Feed"},
        {"37", '7', "character '7'", kMarker, "EOT - End Of Transmission"},
        {"20", ' ', "SP - Space", kNoChar, "not defined"},
        {"40", '@', "character '@'", ' ', "SP - Space"},
        {"7F", kMarker, "DEL - Delete", '"', "character '\"'"},
        {"50", 'P', "character 'P'", '&', "character '&'"},
        {"60", '`', "character '`'", '-', "character '-'"},
        {"6D", 'm', "character 'm'", '-', "character '-'"},
        {"7D", '}', "character '}'", 0xB4, QString::fromLatin1("character '\xB4'")},
        {"A1", 0xA1, "not defined", kNoChar, "not defined"},
        {"C4", 0xC4, "not defined", 'D', "character 'D'"},
        {"D8", kZero, "not defined", 'Q', "character 'Q'"},
    };
    for (const ByteZeroCase& c : cases) {
        SCOPED_TRACE(c.hex0);
        TypeInto(IDC_HEX0, c.hex0);
        EXPECT_EQ(Text(IDC_ANSI), ByteZeroOnly(c.ansiLast));
        EXPECT_EQ(Text(IDC_ANSI_INFO), c.ansiInfo);
        EXPECT_EQ(Text(IDC_OEM).left(7), Zeros(7));
        if (c.ansiLast == kMarker || std::string_view(c.hex0) == "0") {
            EXPECT_EQ(Text(IDC_OEM).right(1), QString(QChar(c.ansiLast)));
        }
        EXPECT_EQ(Text(IDC_EBCDIC), ByteZeroOnly(c.ebcdicLast));
        EXPECT_EQ(Text(IDC_EBCDIC_INFO), c.ebcdicInfo);
    }
}

TEST_F(CharViewTest, OnlyByteZeroGetsTheMarker) {
    TypeInto(IDC_HEX1, "01010101");
    TypeInto(IDC_HEX0, "01010101");
    EXPECT_EQ(Text(IDC_ANSI), QString(7, QChar(0x01)) + QChar(kMarker));
    EXPECT_EQ(Text(IDC_OEM), QString(7, QChar(0x01)) + QChar(kMarker));
    EXPECT_EQ(Text(IDC_ANSI_INFO), "SOH - Start Of Heading");
    EXPECT_EQ(Text(IDC_EBCDIC), QString(8, QChar(kNoChar)));
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "not defined");
}

struct EbcdicTypedCase {
    QString typed;
    std::uint64_t value;
    QString info;
};

TEST_F(CharViewTest, TypedEbcdicCharactersAreDescribedAsTyped) {
    const EbcdicTypedCase cases[] = {
        {"(", 0x4D, "character '('"},
        {"[", 0, "character '['"},  // no EBCDIC code, yet described
        {"abc", 0x818283, "character 'c'"},
        {"-", 0x6D, "character '-'"},
        {"`", 0x7D, "character '`'"},
        {"\xC3\xA9", 0, QString::fromLatin1("character '\xE9'")},
    };
    for (const EbcdicTypedCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TypeInto(IDC_EBCDIC, c.typed);
        EXPECT_EQ(Text(IDC_EBCDIC), c.typed);
        EXPECT_EQ(HexValue(), c.value);
        EXPECT_EQ(Text(IDC_EBCDIC_INFO), c.info);
    }
}

TEST_F(CharViewTest, EbcdicDescriptionStaysWhenTheLastCharacterIsAPlaceholder) {
    TypeInto(IDC_EBCDIC, "A");
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "character 'A'");
    Type(QString(QChar(kZero)));
    EXPECT_EQ(HexValue(), 0xC100u);
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "character 'A'");
    EXPECT_EQ(Text(IDC_ANSI_INFO), "NUL - Null");
    Type(QString(QChar(kNoChar)));
    EXPECT_EQ(HexValue(), 0xC10000u);
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "character 'A'");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("B");
    EXPECT_EQ(Text(IDC_EBCDIC), "AB");
    EXPECT_EQ(HexValue(), 0xC1C2u);
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "character 'B'");
    Edit(IDC_EBCDIC)->selectAll();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(HexValue(), 0u);
    EXPECT_EQ(Text(IDC_EBCDIC_INFO), "character 'B'") << "an empty view leaves the description";
}

TEST_F(CharViewTest, EbcdicDecimalModeShowsEveryByteWithItsZone) {
    Choose(IDC_DECMODE, 2);
    ASSERT_EQ(Text(IDC_DECMODE), "EBCDIC");
    struct Case {
        const char* hex0;
        QString view;
        const char* info;
    };
    const Case cases[] = {
        {"0", "00000000", "character '0'"},
        {"41", "00000001", "character '1'"},
        {"25", "00000005", "character '5'"},  // no marker in this mode
        {"4", "00000004", "character '4'"},
        {"D", QString("0000000") + QChar(kNoChar), "not defined"},
        {"1234ABCD", QString("000024") + QChar(kNoChar) + QChar(kNoChar), "not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex0);
        TypeInto(IDC_HEX0, c.hex0);
        EXPECT_EQ(Text(IDC_EBCDIC), c.view);
        EXPECT_EQ(Text(IDC_EBCDIC_INFO), c.info);
        EXPECT_EQ(Text(IDC_DECMODE), "EBCDIC") << "only the character views switch the mode";
    }
}

TEST_F(CharViewTest, TypingIntoAnyViewSwitchesTheDecimalModeToBinaryFirst) {
    struct Case {
        int view;
        int mode;
        std::uint64_t value;
        int shownView;  // a view the handler rewrites, and what it shows in mode Binary
        QString shown;
    };
    const Case cases[] = {
        {IDC_ANSI, 2, 0x41, IDC_EBCDIC, ByteZeroOnly(kNoChar)},
        {IDC_OEM, 2, 0x41, IDC_EBCDIC, ByteZeroOnly(kNoChar)},
        {IDC_EBCDIC, 3, 0xC1, IDC_ANSI, ByteZeroOnly(0xC1)},
        {IDC_ANSI, 1, 0x41, IDC_OEM, ByteZeroOnly('A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Choose(IDC_DECMODE, c.mode);
        ASSERT_EQ(Combo(IDC_DECMODE)->currentIndex(), c.mode);
        TypeInto(c.view, "A");
        EXPECT_EQ(Text(IDC_DECMODE), "Binary");
        ExpectNumericGroups(c.value);
        EXPECT_EQ(Text(c.shownView), c.shown);
        // Later rewrites of the EBCDIC view no longer set the zone bits either.
        TypeInto(IDC_HEX0, "41");
        EXPECT_EQ(Text(IDC_EBCDIC), ByteZeroOnly(kNoChar));
    }
}

struct PasteCase {
    const char* pasted;  // UTF-8
    QString kept;        // what the view holds: one character per pasted character, at most 8
    std::uint64_t ansi;  // the value read from the ANSI view
    std::uint64_t oem;
    std::uint64_t ebcdic;
};

TEST_F(CharViewTest, PastedForeignTextGivesOneBytePerCharacter) {
    const PasteCase cases[] = {
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "??????", 0x3F3F3F3F3F3Full,
         0x3F3F3F3F3F3Full, 0x6F6F6F6F6F6Full},  // Cyrillic
        {"\xE6\xBC\xA2\xE5\xAD\x97\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "?????", 0x3F3F3F3F3Full,
         0x3F3F3F3F3Full, 0x6F6F6F6F6Full},                                  // CJK
        {"\xF0\x9F\x98\x80\xF0\x9F\x91\x8D", "??", 0x3F3F, 0x3F3F, 0x6F6F},  // two emoji
        {"e\xCC\x81", QString(QChar(0xE9)), 0xE9, 0x82, 0},                  // e + combining acute
        {"xA\xCC\x8A", QString("x") + QChar(0xC5), 0x78C5, 0x788F, 0xA700},
        {"\x04\x09", "\x04\x09", 0x0409, 0x0409, 0x3705},  // control characters
        {"\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96",
         "????????", 0x3F3F3F3F3F3F3F3Full, 0x3F3F3F3F3F3F3F3Full, 0x6F6F6F6F6F6F6F6Full},
    };
    for (const PasteCase& c : cases) {
        for (int view : {IDC_ANSI, IDC_OEM, IDC_EBCDIC}) {
            SCOPED_TRACE(testing::Message() << view << " " << c.pasted);
            Paste(view, QString::fromUtf8(c.pasted));
            EXPECT_EQ(Text(view), c.kept);
            EXPECT_EQ(HexValue(), view == IDC_ANSI ? c.ansi : view == IDC_OEM ? c.oem : c.ebcdic);
        }
    }
}

// Pasted texts longer than a view, each character one code point or two.
const char* const kLongPastes[] = {
    "ABCDEFGHIJ",
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",  // nine emoji
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81"
    "e\xCC\x81",  // nine letters with a combining accent
};

TEST_F(CharViewTest, PastedTextNeverExceedsEightCharacters) {
    for (const char* pasted : kLongPastes) {
        for (int view : {IDC_ANSI, IDC_OEM, IDC_EBCDIC}) {
            SCOPED_TRACE(testing::Message() << view << " " << pasted);
            Paste(view, QString::fromUtf8(pasted));
            const QString kept = Text(view);
            EXPECT_GE(kept.size(), 1);
            EXPECT_LE(kept.size(), 8);
            if (view == IDC_ANSI) {
                // Each character the view holds is exactly one byte of the value.
                std::uint64_t value = 0;
                for (QChar c : kept) {
                    value = (value << 8) | static_cast<std::uint8_t>(UnicodeToAnsi(c.unicode()));
                }
                EXPECT_EQ(HexValue(), value);
            }
        }
    }
}

// The edit cuts a paste at 8 UTF-16 code units before it fits the text to one byte per
// character, so a view takes only four emoji or four accented letters of a longer paste.
TEST_F(CharViewTest, LongPasteFillsAllEightPlaces) {
    for (const char* pasted : kLongPastes) {
        for (int view : {IDC_ANSI, IDC_OEM, IDC_EBCDIC}) {
            SCOPED_TRACE(testing::Message() << view << " " << pasted);
            Paste(view, QString::fromUtf8(pasted));
            EXPECT_EQ(Text(view).size(), 8);
        }
    }
}

// The edit's own menu pastes the same way as Ctrl+V.
TEST_F(CharViewTest, PasteFromTheEditMenuFillsAllEightPlaces) {
    for (const char* pasted : kLongPastes) {
        for (int view : {IDC_ANSI, IDC_OEM, IDC_EBCDIC}) {
            SCOPED_TRACE(testing::Message() << view << " " << pasted);
            Enter(view);
            Edit(view)->selectAll();
            QApplication::clipboard()->setText(QString::fromUtf8(pasted));
            Key(Qt::Key_Menu);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    paste = action;
                }
            }
            ASSERT_NE(paste, nullptr);
            paste->trigger();
            menu->close();
            EXPECT_EQ(Text(view).size(), 8);
        }
    }
}

TEST_F(CharViewTest, LeavingAViewPadsItAndNothingElse) {
    const std::pair<int, std::uint64_t> cases[] = {
        {IDC_ANSI, 0x4142}, {IDC_OEM, 0x4142}, {IDC_EBCDIC, 0xC1C2}};
    for (auto [view, value] : cases) {
        SCOPED_TRACE(view);
        TypeInto(view, "AB");
        std::map<int, QString> before = EditTexts();
        Enter(IDC_SIGN);
        EXPECT_EQ(Text(view), Zeros(6) + "AB");
        std::map<int, QString> after = EditTexts();
        before.erase(view);
        after.erase(view);
        EXPECT_EQ(after, before) << "padding rewrites no other group";
        EXPECT_EQ(HexValue(), value) << "the padded view is not read again";
    }
}

}  // namespace
