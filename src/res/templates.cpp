/*
 * Builds the dialog templates for the converter, the inspector and the about box as constant data,
 * together with their drop lists' first entries, their accelerator keys and the one string
 * resource. The converter's and the about box's items are literal tables. The inspector's rows are
 * laid out at compile time by MakeInspectorItems from a table of row texts: it puts each row's
 * label, edit and refusal label into one of two columns and inserts the picture clauses row before
 * the reading that uses it. Each accessor returns a function-local static that is built on the
 * first call and kept for the rest of the program.
 */
#include "res/templates.h"

#include <array>

#include "platform/win_types.h"
#include "res/resource.h"
#include "res/version.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace tavrel::res {

namespace {

// The converter's decimal, binary and octal edits use this style: each is a tab stop, centred, and
// scrolls sideways when its text outgrows it.
constexpr unsigned kNumeric = kTabStop | kCenter | kAutoHScroll;
// Only the two hexadecimal edits take this style, which is the numeric style with kUppercase
// added.
constexpr unsigned kHex = kNumeric | kUppercase;
// The ANSI, OEM and EBCDIC character edits are right-aligned tab stops, without the numeric edits'
// centring and sideways scroll.
constexpr unsigned kChars = kTabStop | kRight;
// Every push button in the converter (about, shift and rotate) is a plain tab stop; the about
// box's OK button sets its own style.
constexpr unsigned kButton = kTabStop;

// Template order is also the tab order.
constexpr std::array<DlgItemTemplate, 56> kConverterItems{{
    {CtlKind::Label, -1, "&Dec 64 Bit", 4, 7, 32, 8, 0, nullptr},
    {CtlKind::DropList, IDC_SIGN, nullptr, 84, 4, 48, 44, kTabStop, "Sign",
     "Sign of the decimal number: unsigned, + or -"},
    {CtlKind::Edit, IDC_DEC3, nullptr, 132, 4, 12, 12, kNumeric, "Decimal, digits 19 and 20",
     "2 digits, radix 10; the highest of the 20 decimal digits"},
    {CtlKind::Edit, IDC_DEC2, nullptr, 144, 4, 28, 12, kNumeric, "Decimal, digits 13 to 18",
     "6 digits, radix 10"},
    {CtlKind::Edit, IDC_DEC1, nullptr, 172, 4, 28, 12, kNumeric, "Decimal, digits 7 to 12",
     "6 digits, radix 10"},
    {CtlKind::Edit, IDC_DEC0, nullptr, 200, 4, 28, 12, kNumeric, "Decimal, digits 1 to 6",
     "6 digits, radix 10; the lowest of the 20 decimal digits"},
    {CtlKind::UpDown, IDC_SPIN, "Spin1", 229, 4, 8, 12, kArrowKeys, "Step the decimal number",
     "Adds one to the decimal number or takes one away"},
    {CtlKind::Label, -1, "&Bin 64...1", 4, 23, 28, 8, 0, nullptr},
    {CtlKind::Edit, IDC_BIN7, nullptr, 36, 20, 40, 12, kNumeric, "Binary, byte 7 (bits 56 to 63)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN6, nullptr, 76, 20, 40, 12, kNumeric, "Binary, byte 6 (bits 48 to 55)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN5, nullptr, 116, 20, 40, 12, kNumeric, "Binary, byte 5 (bits 40 to 47)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN4, nullptr, 156, 20, 40, 12, kNumeric, "Binary, byte 4 (bits 32 to 39)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN3, nullptr, 196, 20, 40, 12, kNumeric, "Binary, byte 3 (bits 24 to 31)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN2, nullptr, 236, 20, 40, 12, kNumeric, "Binary, byte 2 (bits 16 to 23)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN1, nullptr, 276, 20, 40, 12, kNumeric, "Binary, byte 1 (bits 8 to 15)",
     "8 digits, radix 2"},
    {CtlKind::Edit, IDC_BIN0, nullptr, 316, 20, 40, 12, kNumeric, "Binary, byte 0 (bits 0 to 7)",
     "8 digits, radix 2"},
    {CtlKind::Label, -1, "&Oct 64 Bit", 4, 38, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_OCT2, nullptr, 36, 36, 40, 12, kNumeric, "Octal, bits 48 to 63",
     "6 digits, radix 8; the first digit is 0 or 1"},
    {CtlKind::Edit, IDC_OCT1, nullptr, 76, 36, 40, 12, kNumeric, "Octal, bits 24 to 47",
     "8 digits, radix 8"},
    {CtlKind::Edit, IDC_OCT0, nullptr, 116, 36, 40, 12, kNumeric, "Octal, bits 0 to 23",
     "8 digits, radix 8"},
    {CtlKind::Label, -1, "O&ct Bytes", 160, 38, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_OCTBYTE7, nullptr, 196, 36, 20, 12, kNumeric, "Octal, byte 7",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE6, nullptr, 216, 36, 20, 12, kNumeric, "Octal, byte 6",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE5, nullptr, 236, 36, 20, 12, kNumeric, "Octal, byte 5",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE4, nullptr, 256, 36, 20, 12, kNumeric, "Octal, byte 4",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE3, nullptr, 276, 36, 20, 12, kNumeric, "Octal, byte 3",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE2, nullptr, 296, 36, 20, 12, kNumeric, "Octal, byte 2",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE1, nullptr, 316, 36, 20, 12, kNumeric, "Octal, byte 1",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Edit, IDC_OCTBYTE0, nullptr, 336, 36, 20, 12, kNumeric, "Octal, byte 0",
     "3 digits, radix 8, up to 377"},
    {CtlKind::Label, -1, "&Hex 64 Bit", 4, 55, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_HEX1, nullptr, 36, 52, 40, 12, kHex, "Hexadecimal, high 32 bits",
     "8 digits, radix 16"},
    {CtlKind::Edit, IDC_HEX0, nullptr, 76, 52, 40, 12, kHex, "Hexadecimal, low 32 bits",
     "8 digits, radix 16"},
    {CtlKind::Label, -1, "&ASCII", 4, 70, 18, 8, kGroup, nullptr},
    {CtlKind::Edit, IDC_ANSI, nullptr, 52, 68, 52, 12, kChars, "Characters, ANSI code page",
     "8 characters in code page 1252, byte 7 first", IDC_ANSI_INFO},
    {CtlKind::Label, -1, "(O&EM)", 108, 70, 20, 8, kGroup, nullptr},
    {CtlKind::Edit, IDC_OEM, nullptr, 132, 68, 52, 12, kChars, "Characters, OEM code page",
     "8 characters in code page 850, byte 7 first", IDC_ANSI_INFO},
    {CtlKind::PushButton, IDC_INFO, "?", 384, 4, 12, 12, kButton, "About Tavrel",
     "Shows the version, the licence and where to report problems"},
    {CtlKind::NoticeLabel, -1, "\xA9 2026 The Tavrel developers", 244, 6, 140, 10, kGroup, nullptr},
    {CtlKind::Label, -1, "(ANSI)", 24, 70, 21, 8, kGroup, nullptr},
    {CtlKind::PushButton, IDC_SHIFT_LEFT0, "<<", 372, 20, 12, 12, kButton, "Shift left, 0 in",
     "Shifts the value one bit left; bit 0 becomes 0"},
    {CtlKind::PushButton, IDC_SHIFT_RIGHT0, ">>", 384, 20, 12, 12, kButton, "Shift right, 0 in",
     "Shifts the value one bit right; bit 63 becomes 0"},
    {CtlKind::PushButton, IDC_SHIFT_RIGHT1, ">>", 384, 36, 12, 12, kButton, "Shift right, 1 in",
     "Shifts the value one bit right; bit 63 becomes 1"},
    {CtlKind::PushButton, IDC_SHIFT_LEFT1, "<<", 372, 36, 12, 12, kButton, "Shift left, 1 in",
     "Shifts the value one bit left; bit 0 becomes 1"},
    {CtlKind::FillLabel, -1, "0", 396, 20, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "1", 396, 36, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "0", 360, 20, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "1", 360, 36, 12, 12, kGroup, nullptr},
    {CtlKind::PushButton, IDC_ROTATE_RIGHT, "RO&R", 384, 52, 24, 12, kButton, "Rotate right",
     "Rotates the value one bit right; bit 0 moves to bit 63"},
    {CtlKind::PushButton, IDC_ROTATE_LEFT, "RO&L", 360, 52, 24, 12, kButton, "Rotate left",
     "Rotates the value one bit left; bit 63 moves to bit 0"},
    {CtlKind::Label, -1, "Byte 0:", 188, 70, 21, 8, kGroup, nullptr},
    {CtlKind::Label, IDC_ANSI_INFO, "Static", 212, 70, 108, 8, kGroup | kNoPrefix, nullptr,
     "Byte 0 in ASCII terms: what the lowest byte is as an ASCII character"},
    {CtlKind::Edit, IDC_EBCDIC, nullptr, 52, 84, 52, 12, kChars, "Characters, EBCDIC",
     "8 characters in EBCDIC, byte 7 first", IDC_EBCDIC_INFO},
    {CtlKind::Label, -1, "EBCDIC", 16, 86, 26, 8, kGroup, nullptr},
    {CtlKind::Label, -1, "Byte 0:", 188, 86, 21, 8, kGroup, nullptr},
    {CtlKind::Label, IDC_EBCDIC_INFO, "Static", 212, 86, 108, 8, kGroup | kNoPrefix, nullptr,
     "Byte 0 in EBCDIC terms: what the lowest byte is as an EBCDIC character"},
    {CtlKind::DropList, IDC_DECMODE, nullptr, 36, 4, 48, 60, kTabStop, "Decimal mode",
     "Decimal mode: the digits as the number itself (Binary), as zoned decimal with ASCII or "
     "EBCDIC digits, or as packed decimal (Comp-3)"},
}};

// The entries of the two drop lists, in the order they are listed and each keyed by the control it
// goes into: three for the sign and four for the decimal mode.
constexpr std::array<DlgInitEntry, 7> kConverterInit{{
    {IDC_SIGN, "unsigned"},
    {IDC_SIGN, "+"},
    {IDC_SIGN, "-"},
    {IDC_DECMODE, "Binary"},
    {IDC_DECMODE, "ASCII"},
    {IDC_DECMODE, "EBCDIC"},
    {IDC_DECMODE, "  Comp-3"},
}};

constexpr std::array<DlgAccelerator, 1> kConverterKeys{{{"Ctrl+I", IDM_INSPECTOR}}};

// The inspector's rows in two columns: what each row's label shows and its field is called.
struct InspectorRowText {
    // The text of the label standing left of the row's edit; an ampersand in it would mark an
    // access key.
    const char* label;
    // This goes into the edit item's name slot, a longer wording of what the row reads.
    const char* name;
    // The edit's style: kNumberRow for the readings that can be typed, kShownRow for the ones that
    // are only shown.
    unsigned style;
};

// Rows 0 to 16, the number readings, take this style: editable and right-aligned.
constexpr unsigned kNumberRow = kTabStop | kAutoHScroll | kRight | kUnicode | kLiveText;
// Rows 17 to 23, the times and the texts, take this style, which differs from kNumberRow by
// kReadOnly in place of kRight.
constexpr unsigned kShownRow = kTabStop | kAutoHScroll | kReadOnly | kUnicode | kLiveText;

// The table is indexed by row, and an entry's position gives its control IDs through
// InspectorRowId and InspectorWhyId. Index 16, As picture, must stay at kInspectorPictureRow so
// the clauses edit lands just before it.
constexpr std::array<InspectorRowText, kInspectorRows> kInspectorRowTexts{{
    {"Int 8", "Signed 8-bit integer, the last byte", kNumberRow},
    {"UInt 8", "Unsigned 8-bit integer, the last byte", kNumberRow},
    {"Int 16", "Signed 16-bit integer, the last 2 bytes", kNumberRow},
    {"UInt 16", "Unsigned 16-bit integer, the last 2 bytes", kNumberRow},
    {"Int 32", "Signed 32-bit integer, the last 4 bytes", kNumberRow},
    {"UInt 32", "Unsigned 32-bit integer, the last 4 bytes", kNumberRow},
    {"Int 64", "Signed 64-bit integer", kNumberRow},
    {"UInt 64", "Unsigned 64-bit integer", kNumberRow},
    {"Half", "IEEE half float, the last 2 bytes", kNumberRow},
    {"Single", "IEEE single float, the last 4 bytes", kNumberRow},
    {"Double", "IEEE double float", kNumberRow},
    {"IBM short", "IBM hexadecimal float, short, the last 4 bytes", kNumberRow},
    {"IBM long", "IBM hexadecimal float, long", kNumberRow},
    {"Packed", "Packed decimal, Comp-3, 8 bytes", kNumberRow},
    {"Zoned EBCDIC", "Zoned decimal, EBCDIC digits, 8 bytes", kNumberRow},
    {"Zoned ASCII", "Zoned decimal, ASCII digits, 8 bytes", kNumberRow},
    {"As picture", "The last bytes as the picture's field", kNumberRow},
    {"Unix 32", "Unix time in seconds, 32 bits, UTC", kShownRow},
    {"Unix 64", "Unix time in seconds, 64 bits, UTC", kShownRow},
    {"Unix ms", "Unix time in milliseconds, 64 bits, UTC", kShownRow},
    {"FILETIME", "Windows FILETIME, UTC", kShownRow},
    {"UTF-8", "Text, UTF-8", kShownRow},
    {"UTF-16", "Text, UTF-16", kShownRow},
    {"EBCDIC", "Text, EBCDIC code page", kShownRow},
}};

constexpr int kInspectorLeftRows = 13;
// Within a column, a row's label, edit and refusal label end at offsets 50, 186 and 320, all
// inside these 324 units.
constexpr int kInspectorColumn = 324;  // the width of a column of rows
// The y of the first row in each column, below the header's labels and drop lists, which start at
// y 4.
constexpr int kInspectorTop = 22;
// Room for a refusal of two lines beside its row.
constexpr int kInspectorStep = 17;
// The six items MakeInspectorItems lists before the rows: a label and a drop list each for byte
// order, scale and code page.
constexpr int kInspectorHeader = 6;
// A row: its label, its field and the label that says why a value was refused.
constexpr int kInspectorItemCount = kInspectorHeader + 3 * (kInspectorRows + 1);

// Lays out the inspector at compile time. It gives the header, then three items for each of the 24
// table rows and for the one picture row, 6 + 3 × 25 = 81 items, which exactly fill the array.
constexpr std::array<DlgItemTemplate, kInspectorItemCount> MakeInspectorItems() {
    // Only the header is given here; the remaining slots start value-initialised, and addRow
    // overwrites each in turn.
    std::array<DlgItemTemplate, kInspectorItemCount> items{{
        {CtlKind::Label, -1, "&Byte order", 4, 6, 40, 8, 0, nullptr},
        {CtlKind::DropList, IDC_INSP_ORDER, nullptr, 46, 4, 64, 40, kTabStop, "Byte order",
         "How a reading of several bytes takes them: most significant first (big-endian) or "
         "least significant first (little-endian)"},
        {CtlKind::Label, -1, "&Scale", 124, 6, 22, 8, 0, nullptr},
        {CtlKind::DropList, IDC_INSP_SCALE, nullptr, 148, 4, 30, 100, kTabStop, "Scale",
         "Digits after the point of the packed and zoned readings, 0 to 18"},
        {CtlKind::Label, -1, "Code &page", 192, 6, 38, 8, 0, nullptr},
        {CtlKind::DropList, IDC_INSP_PAGE, nullptr, 232, 4, 40, 100, kTabStop, "EBCDIC code page",
         "The EBCDIC code page of the text and picture readings"},
    }};
    // The next free slot. Each addRow takes three, so after the 25th row it reaches 81, the
    // array's end; one more row would write past the end, which constant evaluation rejects.
    std::size_t at = kInspectorHeader;
    // Counts screen lines, not table rows. The picture row takes a line without a table index, so
    // from that row on, line is row + 1.
    int line = 0;
    const auto addRow = [&](const char* label, int editId, int whyId, unsigned style,
                            const char* name) {
        const int x = line < kInspectorLeftRows ? 4 : 4 + kInspectorColumn;
        const int y = kInspectorTop + kInspectorStep * (line % kInspectorLeftRows);
        // The label sits 2 units below its edit's top, centring its 8-unit height on the edit's
        // 12.
        items[at++] = {CtlKind::Label, -1, label, x, y + 2, 50, 8, 0, nullptr};
        // Wide enough for the longest readings whole: a subnormal double with its note, a NaN
        // with its payload, a FILETIME to the tick.
        items[at++] = {CtlKind::Edit, editId, nullptr, x + 52, y, 134, 12,
                       style,         name,   nullptr, whyId};
        // A label, not a notice: its text becomes the field's description, which screen readers
        // speak when the focus enters the field. Two lines of it hold the longest refusal whole.
        items[at++] = {CtlKind::Label,        whyId,  "", x + 190, y + 1, 130, 16,
                       kNoPrefix | kWordWrap, nullptr};
        // Advances only after all three items, so the inserted picture row moves every later row
        // down one line.
        ++line;
    };
    for (int row = 0; row < kInspectorRows; ++row) {
        // The picture clauses edit goes in just before row 16, so the As picture reading that uses
        // those clauses follows it on screen and in tab order. Its IDs are the fixed
        // IDC_INSP_CLAUSES pair rather than a row's.
        if (row == kInspectorPictureRow) {
            addRow("Pict&ure", IDC_INSP_CLAUSES, IDC_INSP_CLAUSES_WHY, kTabStop | kAutoHScroll,
                   "Picture clauses, as in a copybook");
        }
        // row is never negative here, so the cast to an index keeps its value.
        const InspectorRowText& text = kInspectorRowTexts[static_cast<std::size_t>(row)];
        addRow(text.label, InspectorRowId(row), InspectorWhyId(row), text.style, text.name);
    }
    return items;
}

// Evaluated at compile time, so the layout costs nothing at start-up.
constexpr std::array<DlgItemTemplate, kInspectorItemCount> kInspectorItems = MakeInspectorItems();

// The two byte orders, then the scales 0 to 18 as text, which is the range the scale control's
// description names; 2 + 19 = 21 entries.
constexpr std::array<DlgInitEntry, 21> kInspectorInit{{
    {IDC_INSP_ORDER, "Big-endian"}, {IDC_INSP_ORDER, "Little-endian"},
    {IDC_INSP_SCALE, "0"},          {IDC_INSP_SCALE, "1"},
    {IDC_INSP_SCALE, "2"},          {IDC_INSP_SCALE, "3"},
    {IDC_INSP_SCALE, "4"},          {IDC_INSP_SCALE, "5"},
    {IDC_INSP_SCALE, "6"},          {IDC_INSP_SCALE, "7"},
    {IDC_INSP_SCALE, "8"},          {IDC_INSP_SCALE, "9"},
    {IDC_INSP_SCALE, "10"},         {IDC_INSP_SCALE, "11"},
    {IDC_INSP_SCALE, "12"},         {IDC_INSP_SCALE, "13"},
    {IDC_INSP_SCALE, "14"},         {IDC_INSP_SCALE, "15"},
    {IDC_INSP_SCALE, "16"},         {IDC_INSP_SCALE, "17"},
    {IDC_INSP_SCALE, "18"},
}};

constexpr std::array<DlgAccelerator, 1> kInspectorKeys{{{"Ctrl+I", IDCANCEL}}};

// The icon item names its image "#128", the string form of resource number IDR_MAINFRAME. OK is
// the default push button, so Enter presses it.
constexpr std::array<DlgItemTemplate, 7> kAboutItems{{
    {CtlKind::Icon, -1, "#128", 12, 8, 16, 16, 0, "Tavrel icon"},
    {CtlKind::Label, -1, kAboutVersionLine, 40, 10, 119, 8, kGroup | kNoPrefix, nullptr},
    {CtlKind::NoticeLabel, -1, "\xA9 2026 The Tavrel developers", 40, 25, 119, 10, kGroup, nullptr},
    {CtlKind::DefPushButton, IDOK, "OK", 178, 7, 32, 14, kGroup | kTabStop, "OK",
     "Closes this box"},
    {CtlKind::NoticeLabel, -1, "Free software under the MIT licence.", 40, 36, 168, 10, kGroup,
     nullptr},
    {CtlKind::NoticeLabel, -1, "Web: https://tavrel.github.io/", 40, 48, 168, 10, kGroup, nullptr},
    {CtlKind::NoticeLabel, -1, "Issues: https://github.com/tavrel/tavrel/issues", 40, 60, 168, 10,
     kGroup, nullptr},
}};

}  // namespace

// Built once, on the first call, and returned by reference so every caller shares the same
// template; C++ runs that first construction only once even when threads race to it.
const DlgTemplate& ConverterTemplate() {
    // Only this dialog takes kMinimizeBox; the inspector takes kBelowOwner and the about box
    // kCentered.
    static const DlgTemplate dialog{
        IDD_CONVERTER_DIALOG, "Tavrel",       414,           101, kMinimizeBox,
        kConverterItems,      kConverterInit, kConverterKeys};
    return dialog;
}

const DlgTemplate& InspectorTemplate() {
    // The size is derived from the row layout: 4 + 2 × 324 = 652 across, and 22 + 13 × 17 + 4 =
    // 247 down, which is the left column's 13 lines plus a margin.
    static const DlgTemplate dialog{IDD_INSPECTOR,
                                    "Inspector",
                                    4 + 2 * kInspectorColumn,
                                    kInspectorTop + kInspectorLeftRows * kInspectorStep + 4,
                                    kBelowOwner,
                                    kInspectorItems,
                                    kInspectorInit,
                                    kInspectorKeys};
    return dialog;
}

// The about box has no drop lists and no keys: its entry list is empty and no key table is given.
const DlgTemplate& AboutTemplate() {
    // The title is split into two literals because a hex escape takes every hex digit that follows
    // it. In one literal, the b and e after the escape would be read into it.
    static const DlgTemplate dialog{IDD_ABOUTBOX,
                                    "Info \xFC"
                                    "ber Tavrel",
                                    217,
                                    75,
                                    kCentered,
                                    kAboutItems,
                                    {}};
    return dialog;
}

// Only IDS_ABOUTBOX has text, and any other id yields an empty string. The literal is split for
// the same hex-escape reason as the about box's title.
CString LoadStringResource(int id) {
    if (id == IDS_ABOUTBOX) {
        return "Inf&o \xFC"
               "ber Tavrel...";
    }
    return {};
}

}  // namespace tavrel::res
