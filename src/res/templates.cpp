#include "res/templates.h"

#include <array>

#include "platform/win_types.h"
#include "res/resource.h"

namespace {

constexpr unsigned kNumeric = kTabStop | kCenter | kAutoHScroll;
constexpr unsigned kHex = kNumeric | kUppercase;
constexpr unsigned kChars = kTabStop | kRight;
constexpr unsigned kButton = kTabStop;

// Template order is also the tab order.
constexpr std::array<DlgItemTemplate, 56> kConverterItems{{
    {CtlKind::Label, -1, "&Dec 64 Bit", 4, 7, 32, 8, 0, nullptr},
    {CtlKind::DropList, IDC_SIGN, nullptr, 84, 4, 48, 44, kTabStop, "Sign"},
    {CtlKind::Edit, IDC_DEC3, nullptr, 132, 4, 12, 12, kNumeric, "Decimal, digits 19 and 20"},
    {CtlKind::Edit, IDC_DEC2, nullptr, 144, 4, 28, 12, kNumeric, "Decimal, digits 13 to 18"},
    {CtlKind::Edit, IDC_DEC1, nullptr, 172, 4, 28, 12, kNumeric, "Decimal, digits 7 to 12"},
    {CtlKind::Edit, IDC_DEC0, nullptr, 200, 4, 28, 12, kNumeric, "Decimal, digits 1 to 6"},
    {CtlKind::UpDown, IDC_SPIN, "Spin1", 229, 4, 8, 12, 0, "Step the decimal number"},
    {CtlKind::Label, -1, "&Bin 64...1", 4, 23, 28, 8, 0, nullptr},
    {CtlKind::Edit, IDC_BIN7, nullptr, 36, 20, 40, 12, kNumeric, "Binary, byte 7 (bits 56 to 63)"},
    {CtlKind::Edit, IDC_BIN6, nullptr, 76, 20, 40, 12, kNumeric, "Binary, byte 6 (bits 48 to 55)"},
    {CtlKind::Edit, IDC_BIN5, nullptr, 116, 20, 40, 12, kNumeric, "Binary, byte 5 (bits 40 to 47)"},
    {CtlKind::Edit, IDC_BIN4, nullptr, 156, 20, 40, 12, kNumeric, "Binary, byte 4 (bits 32 to 39)"},
    {CtlKind::Edit, IDC_BIN3, nullptr, 196, 20, 40, 12, kNumeric, "Binary, byte 3 (bits 24 to 31)"},
    {CtlKind::Edit, IDC_BIN2, nullptr, 236, 20, 40, 12, kNumeric, "Binary, byte 2 (bits 16 to 23)"},
    {CtlKind::Edit, IDC_BIN1, nullptr, 276, 20, 40, 12, kNumeric, "Binary, byte 1 (bits 8 to 15)"},
    {CtlKind::Edit, IDC_BIN0, nullptr, 316, 20, 40, 12, kNumeric, "Binary, byte 0 (bits 0 to 7)"},
    {CtlKind::Label, -1, "&Oct 64 Bit", 4, 38, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_OCT2, nullptr, 36, 36, 40, 12, kNumeric, "Octal, bits 48 to 63"},
    {CtlKind::Edit, IDC_OCT1, nullptr, 76, 36, 40, 12, kNumeric, "Octal, bits 24 to 47"},
    {CtlKind::Edit, IDC_OCT0, nullptr, 116, 36, 40, 12, kNumeric, "Octal, bits 0 to 23"},
    {CtlKind::Label, -1, "O&ct Bytes", 160, 38, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_OCTBYTE7, nullptr, 196, 36, 20, 12, kNumeric, "Octal, byte 7"},
    {CtlKind::Edit, IDC_OCTBYTE6, nullptr, 216, 36, 20, 12, kNumeric, "Octal, byte 6"},
    {CtlKind::Edit, IDC_OCTBYTE5, nullptr, 236, 36, 20, 12, kNumeric, "Octal, byte 5"},
    {CtlKind::Edit, IDC_OCTBYTE4, nullptr, 256, 36, 20, 12, kNumeric, "Octal, byte 4"},
    {CtlKind::Edit, IDC_OCTBYTE3, nullptr, 276, 36, 20, 12, kNumeric, "Octal, byte 3"},
    {CtlKind::Edit, IDC_OCTBYTE2, nullptr, 296, 36, 20, 12, kNumeric, "Octal, byte 2"},
    {CtlKind::Edit, IDC_OCTBYTE1, nullptr, 316, 36, 20, 12, kNumeric, "Octal, byte 1"},
    {CtlKind::Edit, IDC_OCTBYTE0, nullptr, 336, 36, 20, 12, kNumeric, "Octal, byte 0"},
    {CtlKind::Label, -1, "&Hex 64 Bit", 4, 55, 32, 8, 0, nullptr},
    {CtlKind::Edit, IDC_HEX1, nullptr, 36, 52, 40, 12, kHex, "Hexadecimal, high 32 bits"},
    {CtlKind::Edit, IDC_HEX0, nullptr, 76, 52, 40, 12, kHex, "Hexadecimal, low 32 bits"},
    {CtlKind::Label, -1, "&ASCII", 4, 70, 18, 8, kGroup, nullptr},
    {CtlKind::Edit, IDC_ANSI, nullptr, 52, 68, 52, 12, kChars, "Characters, ANSI code page"},
    {CtlKind::Label, -1, "(O&EM)", 108, 70, 20, 8, kGroup, nullptr},
    {CtlKind::Edit, IDC_OEM, nullptr, 132, 68, 52, 12, kChars, "Characters, OEM code page"},
    {CtlKind::PushButton, IDC_INFO, "?", 384, 4, 12, 12, kButton, "About Tavrel"},
    {CtlKind::NoticeLabel, -1, "\xA9 2026 The Tavrel developers", 244, 6, 140, 10, kGroup, nullptr},
    {CtlKind::Label, -1, "(ANSI)", 24, 70, 21, 8, kGroup, nullptr},
    {CtlKind::PushButton, IDC_SHIFT_LEFT0, "<<", 372, 20, 12, 12, kButton, "Shift left, 0 in"},
    {CtlKind::PushButton, IDC_SHIFT_RIGHT0, ">>", 384, 20, 12, 12, kButton, "Shift right, 0 in"},
    {CtlKind::PushButton, IDC_SHIFT_RIGHT1, ">>", 384, 36, 12, 12, kButton, "Shift right, 1 in"},
    {CtlKind::PushButton, IDC_SHIFT_LEFT1, "<<", 372, 36, 12, 12, kButton, "Shift left, 1 in"},
    {CtlKind::FillLabel, -1, "0", 396, 20, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "1", 396, 36, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "0", 360, 20, 12, 12, kGroup, nullptr},
    {CtlKind::FillLabel, -1, "1", 360, 36, 12, 12, kGroup, nullptr},
    {CtlKind::PushButton, IDC_ROTATE_RIGHT, "RO&R", 384, 52, 24, 12, kButton, "Rotate right"},
    {CtlKind::PushButton, IDC_ROTATE_LEFT, "RO&L", 360, 52, 24, 12, kButton, "Rotate left"},
    {CtlKind::Label, -1, "Byte 0:", 188, 70, 21, 8, kGroup, nullptr},
    {CtlKind::Label, IDC_ANSI_INFO, "Static", 212, 70, 108, 8, kGroup | kNoPrefix,
     "Byte 0 in ASCII terms"},
    {CtlKind::Edit, IDC_EBCDIC, nullptr, 52, 84, 52, 12, kChars, "Characters, EBCDIC"},
    {CtlKind::Label, -1, "EBCDIC", 16, 86, 26, 8, kGroup, nullptr},
    {CtlKind::Label, -1, "Byte 0:", 188, 86, 21, 8, kGroup, nullptr},
    {CtlKind::Label, IDC_EBCDIC_INFO, "Static", 212, 86, 108, 8, kGroup | kNoPrefix,
     "Byte 0 in EBCDIC terms"},
    {CtlKind::DropList, IDC_DECMODE, nullptr, 36, 4, 48, 60, kTabStop, "Decimal mode"},
}};

constexpr std::array<DlgInitEntry, 7> kConverterInit{{
    {IDC_SIGN, "unsigned"},
    {IDC_SIGN, "+"},
    {IDC_SIGN, "-"},
    {IDC_DECMODE, "Binary"},
    {IDC_DECMODE, "ASCII"},
    {IDC_DECMODE, "EBCDIC"},
    {IDC_DECMODE, "  Comp-3"},
}};

constexpr std::array<DlgItemTemplate, 7> kAboutItems{{
    {CtlKind::Icon, -1, "#128", 12, 8, 16, 16, 0, "Tavrel icon"},
    {CtlKind::Label, -1, "Tavrel, Version 1.01", 40, 10, 119, 8, kGroup | kNoPrefix, nullptr},
    {CtlKind::NoticeLabel, -1, "\xA9 2026 The Tavrel developers", 40, 25, 119, 10, kGroup, nullptr},
    {CtlKind::DefPushButton, IDOK, "OK", 178, 7, 32, 14, kGroup | kTabStop, "OK"},
    {CtlKind::NoticeLabel, -1, "Free software under the MIT licence.", 40, 36, 168, 10, kGroup,
     nullptr},
    {CtlKind::NoticeLabel, -1, "Web: https://tavrel.github.io/", 40, 48, 168, 10, kGroup, nullptr},
    {CtlKind::NoticeLabel, -1, "Issues: https://github.com/tavrel/tavrel/issues", 40, 60, 168, 10,
     kGroup, nullptr},
}};

}  // namespace

const DlgTemplate& ConverterTemplate() {
    static const DlgTemplate dialog{IDD_CONVERTER_DIALOG, "Tavrel",        414,           101,
                                    kMinimizeBox,         kConverterItems, kConverterInit};
    return dialog;
}

const DlgTemplate& AboutTemplate() {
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

CString LoadStringResource(int id) {
    if (id == IDS_ABOUTBOX) {
        return "Inf&o \xFC"
               "ber Tavrel...";
    }
    return {};
}
