#pragma once

namespace tavrel::res {

// Resource numbers: templates, icon, string and the controls of the main dialog.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_CONVERTER_DIALOG = 102;
inline constexpr int IDD_INSPECTOR = 103;
inline constexpr int IDR_MAINFRAME = 128;

// Window-menu command of the About item.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
// Window-menu command of the Inspector item, and the command Ctrl+I gives in the main dialog.
inline constexpr unsigned IDM_INSPECTOR = 0x0020;

inline constexpr int IDC_DEC0 = 1000;
inline constexpr int IDC_HEX0 = 1001;
inline constexpr int IDC_BIN3 = 1002;
inline constexpr int IDC_BIN0 = 1003;
inline constexpr int IDC_BIN1 = 1004;
inline constexpr int IDC_BIN2 = 1005;
inline constexpr int IDC_BIN4 = 1006;
inline constexpr int IDC_BIN5 = 1007;
inline constexpr int IDC_BIN6 = 1008;
inline constexpr int IDC_BIN7 = 1009;
inline constexpr int IDC_DEC1 = 1010;
inline constexpr int IDC_HEX1 = 1011;
inline constexpr int IDC_DEC2 = 1012;
inline constexpr int IDC_DEC3 = 1013;
inline constexpr int IDC_SIGN = 1014;
inline constexpr int IDC_OCT0 = 1015;
inline constexpr int IDC_OCT1 = 1016;
inline constexpr int IDC_OCT2 = 1017;
inline constexpr int IDC_INFO = 1018;
inline constexpr int IDC_ANSI = 1019;
inline constexpr int IDC_SPIN = 1020;
inline constexpr int IDC_OEM = 1021;
inline constexpr int IDC_SHIFT_LEFT0 = 1022;
inline constexpr int IDC_OCTBYTE0 = 1023;
inline constexpr int IDC_ROTATE_RIGHT = 1024;
inline constexpr int IDC_ANSI_INFO = 1025;
inline constexpr int IDC_EBCDIC = 1026;
inline constexpr int IDC_EBCDIC_INFO = 1027;
inline constexpr int IDC_DECMODE = 1028;
inline constexpr int IDC_OCTBYTE1 = 1029;
inline constexpr int IDC_OCTBYTE2 = 1030;
inline constexpr int IDC_OCTBYTE3 = 1031;
inline constexpr int IDC_OCTBYTE4 = 1032;
inline constexpr int IDC_OCTBYTE5 = 1033;
inline constexpr int IDC_OCTBYTE6 = 1034;
inline constexpr int IDC_OCTBYTE7 = 1035;
inline constexpr int IDC_SHIFT_RIGHT0 = 1036;
inline constexpr int IDC_SHIFT_RIGHT1 = 1037;
inline constexpr int IDC_SHIFT_LEFT1 = 1038;
inline constexpr int IDC_ROTATE_LEFT = 1039;

// The inspector: its choices, the picture's clauses and one edit and one refusal label a row.
inline constexpr int IDC_INSP_ORDER = 1100;
inline constexpr int IDC_INSP_SCALE = 1101;
inline constexpr int IDC_INSP_PAGE = 1102;
inline constexpr int IDC_INSP_CLAUSES = 1103;
inline constexpr int IDC_INSP_CLAUSES_WHY = 1104;
inline constexpr int kInspectorRows = 24;
// The row that reads the picture typed into IDC_INSP_CLAUSES.
inline constexpr int kInspectorPictureRow = 16;
// The edit of the inspector's row `row` (0 to kInspectorRows - 1) and the label beside it.
constexpr int InspectorRowId(int row) {
    return 1110 + 2 * row;
}
constexpr int InspectorWhyId(int row) {
    return 1111 + 2 * row;
}

}  // namespace tavrel::res
