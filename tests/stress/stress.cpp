// Random user input against the real converter dialog, offscreen. Every handler's result is
// checked against the pure conversion functions, and the dialog's general invariants after every
// event. Runs are seeded and reproducible; a failure is shrunk to a short sequence of events.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/converter_app.h"
#include "convert/bit_ops.h"
#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/decimal.h"
#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"
#include "platform/ansi_text.h"
#include "platform/controls.h"
#include "res/resource.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;
using namespace tavrel::app;

namespace {

using Rng = std::mt19937_64;

// Combines two 64-bit numbers into one well-spread value, so that neighbouring inputs such as
// episode 3 and episode 4 give unrelated seeds. The result depends only on a and b, which keeps
// runs reproducible. Adding b + 1 rather than b means b = 0 still changes a.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Draws uniformly from 0 to n - 1, so n must be at least 1. Each draw advances rng, so the order
// of Pick calls in a generator fixes the sequence it produces for a given seed.
int Pick(Rng& rng, int n) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng));
}

// ---------------------------------------------------------------------------------------------
// The dialog's fields as the checks see them.

enum class Group { Bin, Hex, Oct, OctBytes, Dec, Ansi, Oem, Ebcdic };
// Must equal the number of enumerators in Group: loops cast 0 to kGroups - 1 to Group, and
// kGroupNames is indexed by that cast.
constexpr int kGroups = 8;
// Indexed by static_cast<int>(Group), so the order must follow the enum's order.
constexpr const char* kGroupNames[kGroups] = {"Bin", "Hex",  "Oct", "OctBytes",
                                              "Dec", "Ansi", "Oem", "Ebcdic"};

// One edit control of the dialog as the checks see it. A table row pairs the control's id with the
// dialog's CString member that mirrors it, the width the control allows and padding fills, and the
// field's place in its group.
struct Field {
    int id;
    // Pointer to the dialog's member for this control. CheckLimits and CheckBetweenEvents read it
    // through dlg.*member to compare it with the control's text.
    CString CConverterDlg::*member;
    // Three checks use it: the control's maxLength must equal it, neither text may exceed it, and
    // after a focus loss every field of the group must be exactly this long.
    int limit;
    Group group;
    int index;  // field N of its group: byte N, or the N-th part from the low end
    // Fill passed to Padded when a field may be shown padded to full width after a focus loss.
    std::string_view pad;
    const char* name;
};

using D = CConverterDlg;
// The order of these rows is the index order of Snapshot::text, and FieldIndex needs each (group,
// index) pair to appear once. Bin0 to Bin7 are indices 0 to 7, Hex 8 and 9, Oct 10 to 12, OctByte
// 13 to 20, Dec 21 to 24, then Ansi, Oem and Ebcdic at 25 to 27. The highest parts of Oct and Dec
// are narrower than the others.
const Field kFields[] = {
    {IDC_BIN0, &D::m_strBin0, 8, Group::Bin, 0, kPad8, "Bin0"},
    {IDC_BIN1, &D::m_strBin1, 8, Group::Bin, 1, kPad8, "Bin1"},
    {IDC_BIN2, &D::m_strBin2, 8, Group::Bin, 2, kPad8, "Bin2"},
    {IDC_BIN3, &D::m_strBin3, 8, Group::Bin, 3, kPad8, "Bin3"},
    {IDC_BIN4, &D::m_strBin4, 8, Group::Bin, 4, kPad8, "Bin4"},
    {IDC_BIN5, &D::m_strBin5, 8, Group::Bin, 5, kPad8, "Bin5"},
    {IDC_BIN6, &D::m_strBin6, 8, Group::Bin, 6, kPad8, "Bin6"},
    {IDC_BIN7, &D::m_strBin7, 8, Group::Bin, 7, kPad8, "Bin7"},
    {IDC_HEX0, &D::m_strHex0, 8, Group::Hex, 0, kPad8, "Hex0"},
    {IDC_HEX1, &D::m_strHex1, 8, Group::Hex, 1, kPad8, "Hex1"},
    {IDC_OCT0, &D::m_strOct0, 8, Group::Oct, 0, kPad8, "Oct0"},
    {IDC_OCT1, &D::m_strOct1, 8, Group::Oct, 1, kPad8, "Oct1"},
    {IDC_OCT2, &D::m_strOct2, 6, Group::Oct, 2, kPad6, "Oct2"},
    {IDC_OCTBYTE0, &D::m_strOctByte0, 3, Group::OctBytes, 0, kPad3, "OctByte0"},
    {IDC_OCTBYTE1, &D::m_strOctByte1, 3, Group::OctBytes, 1, kPad3, "OctByte1"},
    {IDC_OCTBYTE2, &D::m_strOctByte2, 3, Group::OctBytes, 2, kPad3, "OctByte2"},
    {IDC_OCTBYTE3, &D::m_strOctByte3, 3, Group::OctBytes, 3, kPad3, "OctByte3"},
    {IDC_OCTBYTE4, &D::m_strOctByte4, 3, Group::OctBytes, 4, kPad3, "OctByte4"},
    {IDC_OCTBYTE5, &D::m_strOctByte5, 3, Group::OctBytes, 5, kPad3, "OctByte5"},
    {IDC_OCTBYTE6, &D::m_strOctByte6, 3, Group::OctBytes, 6, kPad3, "OctByte6"},
    {IDC_OCTBYTE7, &D::m_strOctByte7, 3, Group::OctBytes, 7, kPad3, "OctByte7"},
    {IDC_DEC0, &D::m_strDec0, 6, Group::Dec, 0, kPad6, "Dec0"},
    {IDC_DEC1, &D::m_strDec1, 6, Group::Dec, 1, kPad6, "Dec1"},
    {IDC_DEC2, &D::m_strDec2, 6, Group::Dec, 2, kPad6, "Dec2"},
    {IDC_DEC3, &D::m_strDec3, 2, Group::Dec, 3, kPad2, "Dec3"},
    {IDC_ANSI, &D::m_strAnsi, 8, Group::Ansi, 0, kPadChars, "Ansi"},
    {IDC_OEM, &D::m_strOem, 8, Group::Oem, 0, kPadChars, "Oem"},
    {IDC_EBCDIC, &D::m_strEbcdic, 8, Group::Ebcdic, 0, kPadChars, "Ebcdic"},
};
// 28 with the table above.
constexpr int kFieldCount = static_cast<int>(std::size(kFields));

// Linear search by control id. It returns null for ids that are not edit fields, such as IDC_SIGN
// or the info labels. Callers that dereference the result pass it ids taken from field rows or
// from Shown entries made by ExpectGroup.
const Field* FieldOf(int id) {
    for (const Field& f : kFields) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

// Maps a group and a part number to the row of kFields, e.g. (Dec, 3) gives 24. A pair missing
// from the table means the harness itself is inconsistent, so it aborts instead of recording a
// violation.
int FieldIndex(Group g, int index) {
    for (int i = 0; i < kFieldCount; ++i) {
        if (kFields[i].group == g && kFields[i].index == index) {
            return i;
        }
    }
    std::abort();
}

// Short name of a control for reports and event descriptions. Field names come from kFields, other
// controls from the switch. "?id" stands for any unknown id, including the 0 passed for a table
// row without ids.
const char* IdName(int id) {
    if (const Field* f = FieldOf(id)) {
        return f->name;
    }
    switch (id) {
        case IDC_SIGN:
            return "Sign";
        case IDC_DECMODE:
            return "DecMode";
        case IDC_ANSI_INFO:
            return "AnsiInfo";
        case IDC_EBCDIC_INFO:
            return "EbcdicInfo";
        case IDC_SPIN:
            return "Spin";
        case IDC_INFO:
            return "?";
        case IDC_SHIFT_LEFT0:
            return "<<0";
        case IDC_SHIFT_RIGHT0:
            return ">>0";
        case IDC_SHIFT_LEFT1:
            return "<<1";
        case IDC_SHIFT_RIGHT1:
            return ">>1";
        case IDC_ROTATE_LEFT:
            return "ROL";
        case IDC_ROTATE_RIGHT:
            return "ROR";
        default:
            return "?id";
    }
}

// Bytes of the ANSI code page, printable in a report.
std::string Escaped(std::string_view text, std::size_t max = 80) {
    // Keeps a report on one line and unambiguous. Printable ASCII other than the quote and the
    // backslash is copied, and every other byte becomes \xNN; the text a" prints as "a\x22". Only
    // the first max bytes are written, with the total length appended when more exist.
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    if (text.size() > max) {
        out += "...(" + std::to_string(text.size()) + " bytes)";
    }
    return out + "\"";
}

std::string EscapedUnicode(const QString& text, qsizetype max = 40) {
    std::string out = "\"";
    for (qsizetype i = 0; i < text.size() && i < max; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char buffer[12];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    if (text.size() > max) {
        out += "...(" + std::to_string(text.size()) + " units)";
    }
    return out + "\"";
}

// What the controls hold, in the program's 8-bit text.
struct Snapshot {
    // One entry per row of kFields, in the same order; an entry stays empty when its control is
    // not a CEdit.
    std::array<CString, kFieldCount> text;
    CString ansiInfo;
    CString ebcdicInfo;
    // Filled from ComboIndex, so -2 here means the control was not a combo box, apart from the -1
    // that QComboBox reports for no selection.
    int sign = 0;
    int mode = 0;

    // Goes through FieldIndex, so a part number that the group does not have aborts the run.
    const CString& Of(Group g, int index) const { return text[FieldIndex(g, index)]; }
    template <std::size_t N>
    std::array<CString, N> GroupTexts(Group g) const {
        // N must be the group's field count (8, 2, 3, 8 or 4); a larger N aborts in FieldIndex.
        std::array<CString, N> texts;
        for (std::size_t n = 0; n < N; ++n) {
            texts[n] = Of(g, static_cast<int>(n));
        }
        return texts;
    }
};

// Converted with QStringToAnsi so that the label compares byte for byte with the dialog's CString
// members and with what the conversion functions produce.
CString LabelText(const CConverterDlg& dlg, int id) {
    const auto* label = qobject_cast<QLabel*>(dlg.GetDlgItem(id));
    return label != nullptr ? QStringToAnsi(label->text()) : CString();
}

// -2 sets "no such combo box" apart from -1, which QComboBox::currentIndex returns when nothing is
// selected.
int ComboIndex(const CConverterDlg& dlg, int id) {
    const auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(id));
    return combo != nullptr ? combo->currentIndex() : -2;
}

// Copies the visible state that the checks compare: every edit's text, the two byte-0 description
// labels and both list selections, all in the program's 8-bit text.
Snapshot Take(const CConverterDlg& dlg) {
    Snapshot s;
    for (int i = 0; i < kFieldCount; ++i) {
        if (const auto* edit = qobject_cast<CEdit*>(dlg.GetDlgItem(kFields[i].id))) {
            s.text[i] = QStringToAnsi(edit->text());
        }
    }
    s.ansiInfo = LabelText(dlg, IDC_ANSI_INFO);
    s.ebcdicInfo = LabelText(dlg, IDC_EBCDIC_INFO);
    s.sign = ComboIndex(dlg, IDC_SIGN);
    s.mode = ComboIndex(dlg, IDC_DECMODE);
    return s;
}

// Folds only A to Z, so bytes of 0x80 and above must match exactly. The four-iterator std::equal
// also requires equal lengths: "AB" matches "ab" but not "ab ". Hex fields are compared this way
// because the case of their letters may differ.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// ---------------------------------------------------------------------------------------------
// What a handler must leave behind, worked out with the pure conversion functions.

struct Expectation {
    // One control and the text it must show after a handler.
    struct Shown {
        int id;
        CString text;
        // Set only for fields of the group that was read. Verify then also accepts the padded form
        // of the text.
        bool mayBePadded;  // the edited group: a focus loss inside a message box may pad it
    };
    std::vector<Shown> shown;
    // Empty means the list is not checked; each builder here sets both lists.
    std::optional<int> sign;
    std::optional<int> mode;
    // Expected counts of "Octal Overflow" and "Dezimal Overflow" message boxes during the handler.
    // Verify also requires that no box with any other caption appeared.
    int octalBoxes = 0;
    int decimalBoxes = 0;
    // The value the handler should arrive at; it is printed in reports only.
    std::uint64_t value = 0;
};

// Adds one expected text per field of the group, in part order. own marks the group that was read,
// whose fields may show padded.
template <std::size_t N>
void ExpectGroup(Expectation& e, Group g, const std::array<CString, N>& texts, bool own) {
    for (std::size_t n = 0; n < N; ++n) {
        e.shown.push_back({kFields[FieldIndex(g, static_cast<int>(n))].id, texts[n], own});
    }
}

// The read of one group as the user left it; fills in what the read writes back to the group.
std::uint64_t ReadGroup(Group g, const Snapshot& s, DecMode mode, DecSign& sign,
                        CString& ebcdicInfo, Expectation& e) {
    // Repeats the dialog's read of group g: the fields are filtered and corrected, and the read's
    // output becomes what the group must show. sign and ebcdicInfo are in and out parameters,
    // because the decimal read can change the sign and the EBCDIC read its description.
    switch (g) {
        case Group::Bin: {
            auto f = s.GroupTexts<8>(g);
            for (CString& x : f) {
                // Each field is filtered in place. The filtered text, not the text as typed, is
                // what the read is expected to leave in the field.
                FilterDigits(x, 2);
            }
            ExpectGroup(e, g, f, true);
            return BinValue(f);
        }
        case Group::Hex: {
            auto f = s.GroupTexts<2>(g);
            for (CString& x : f) {
                FilterDigits(x, 16);
            }
            ExpectGroup(e, g, f, true);
            return HexValue(f);
        }
        case Group::Oct: {
            auto f = s.GroupTexts<3>(g);
            for (CString& x : f) {
                FilterDigits(x, 8);
            }
            // A correction of the top octal part counts as one expected "Octal Overflow" box.
            e.octalBoxes += CorrectOctTop(f[2]) ? 1 : 0;
            ExpectGroup(e, g, f, true);
            return OctValue(f);
        }
        case Group::OctBytes: {
            auto f = s.GroupTexts<8>(g);
            for (CString& x : f) {
                FilterDigits(x, 8);
            }
            for (CString& x : f) {
                // Each byte field is corrected on its own, so one read can expect up to eight
                // octal boxes.
                e.octalBoxes += CorrectOctByte(x) ? 1 : 0;
            }
            ExpectGroup(e, g, f, true);
            return OctBytesValue(f);
        }
        case Group::Dec: {
            auto f = s.GroupTexts<4>(g);
            // The sign is taken from the top decimal field before the digit filter runs over it.
            // The sign it sets is the one that DecOverflow, DecValue and the later shows use.
            TakeTypedSign(f[3], sign);
            for (CString& x : f) {
                FilterDigits(x, 10);
            }
            const CString digits = DecDigits(f);
            // An overflow of the joined digits under the current sign counts as one expected
            // "Dezimal Overflow" box.
            e.decimalBoxes += DecOverflow(digits, sign) ? 1 : 0;
            ExpectGroup(e, g, f, true);
            return DecValue(digits, sign, mode);
        }
        case Group::Ansi: {
            // The character field is not filtered: its bytes are the value, and the field must
            // keep its text.
            const CString& x = s.Of(g, 0);
            e.shown.push_back({IDC_ANSI, x, true});
            return CharsValue(x);
        }
        case Group::Oem: {
            CString x = s.Of(g, 0);
            // The value is taken from the OEM form of the text. The field is expected to show the
            // text after the round trip back to ANSI, not the typed text.
            AnsiToOem(x);
            const std::uint64_t value = CharsValue(x);
            OemToAnsi(x);
            e.shown.push_back({IDC_OEM, x, true});
            return value;
        }
        case Group::Ebcdic: {
            const CString& x = s.Of(g, 0);
            e.shown.push_back({IDC_EBCDIC, x, true});
            // EbcdicValue may rewrite ebcdicInfo; ExpectChange turns that into the expected text
            // of the EBCDIC description label.
            return EbcdicValue(x, ebcdicInfo);
        }
    }
    // Reached only with a value outside the enum.
    return 0;
}

// The show of one group.
void ShowGroup(Group g, std::uint64_t v, DecMode mode, DecSign& sign, Expectation& e) {
    // Texts that a group must show for value v. These are pushed with own false, so they must
    // match exactly, without the padding allowance.
    switch (g) {
        case Group::Bin:
            ExpectGroup(e, g, BinFields(v), false);
            break;
        case Group::Hex:
            ExpectGroup(e, g, HexFields(v), false);
            break;
        case Group::Oct:
            ExpectGroup(e, g, OctFields(v), false);
            break;
        case Group::OctBytes:
            ExpectGroup(e, g, OctByteFields(v), false);
            break;
        case Group::Dec:
            ExpectGroup(e, g, DecFields(v, sign), false);
            break;
        case Group::Ansi:
        case Group::Oem:
            e.shown.push_back(
                {g == Group::Ansi ? IDC_ANSI : IDC_OEM, CharField(v, g == Group::Oem), false});
            // Both character views describe byte 0, the low byte of v: 0x1234 is described as
            // 0x34. In a change of Oem the Ansi branch adds the same expectation, so the label is
            // checked twice with one text.
            e.shown.push_back({IDC_ANSI_INFO, AnsiInfo(static_cast<std::uint8_t>(v)), false});
            break;
        case Group::Ebcdic: {
            // The EBCDIC view depends on the decimal mode, which ExpectChange forces to kBinary
            // when a character view was the one read.
            EbcdicView view = EbcdicFromValue(v, mode);
            e.shown.push_back({IDC_EBCDIC, view.text, false});
            e.shown.push_back({IDC_EBCDIC_INFO, view.info, false});
            break;
        }
    }
}

bool IsCharView(Group g) {
    return g == Group::Ansi || g == Group::Oem || g == Group::Ebcdic;
}

// A change in group g: the group is read, every other group shows the value.
Expectation ExpectChange(Group g, const Snapshot& s) {
    // The changed group's expected texts come from its read, with padding allowed; it is not shown
    // again. Every other group must show the value that was read.
    Expectation e;
    // The character views read bytes, not decimal digits.
    const DecMode mode = IsCharView(g) ? DecMode::kBinary : ModeOfIndex(s.mode);
    DecSign sign = SignOfIndex(s.sign);
    CString ebcdicInfo = s.ebcdicInfo;
    e.value = ReadGroup(g, s, mode, sign, ebcdicInfo, e);
    // Only the EBCDIC read decides the EBCDIC label here; for the other groups ShowGroup(Ebcdic)
    // sets it from the value.
    if (g == Group::Ebcdic) {
        e.shown.push_back({IDC_EBCDIC_INFO, ebcdicInfo, false});
    }
    for (int h = 0; h < kGroups; ++h) {
        if (static_cast<Group>(h) != g) {
            ShowGroup(static_cast<Group>(h), e.value, mode, sign, e);
        }
    }
    // The list's index changes only where the dialog selects a mode.
    e.sign = SignIndex(sign);
    e.mode = IsCharView(g) ? ModeIndex(DecMode::kBinary) : s.mode;
    return e;
}

// A bit operation: the binary group is read and transformed, every group shows the result.
Expectation ExpectBitOp(std::uint64_t (*op)(std::uint64_t), const Snapshot& s) {
    // The binary group is read only for its value: the expectations of that read are dropped.
    // Every group, the binary one included, must then show the transformed value exactly, and no
    // overflow box is expected.
    Expectation read;
    const DecMode mode = ModeOfIndex(s.mode);
    DecSign sign = SignOfIndex(s.sign);
    CString info = s.ebcdicInfo;
    const std::uint64_t value = op(ReadGroup(Group::Bin, s, mode, sign, info, read));
    Expectation e;
    e.value = value;
    for (int h = 0; h < kGroups; ++h) {
        ShowGroup(static_cast<Group>(h), value, mode, sign, e);
    }
    e.sign = SignIndex(sign);
    e.mode = s.mode;
    return e;
}

// A spin step: the decimal number is read as a plain number, stepped, shown, and read again
// in the selected mode for the other groups.
Expectation ExpectSpin(std::uint64_t step, const Snapshot& s) {
    // The first read ignores the selected mode and uses kBinary. The step adds 1, or all ones,
    // which takes 1 away modulo 2^64: 0 stepped down is 0xFFFFFFFFFFFFFFFF. The stepped number is
    // written into a copy of the snapshot and read again in the selected mode.
    Expectation first;
    const DecMode mode = ModeOfIndex(s.mode);
    DecSign sign = SignOfIndex(s.sign);
    CString info = s.ebcdicInfo;
    const std::uint64_t stepped =
        ReadGroup(Group::Dec, s, DecMode::kBinary, sign, info, first) + step;
    const std::array<CString, 4> fields = DecFields(stepped, sign);
    Snapshot after = s;
    for (int n = 0; n < 4; ++n) {
        after.text[FieldIndex(Group::Dec, n)] = fields[n];
    }
    Expectation e;
    e.value = ReadGroup(Group::Dec, after, mode, sign, info, e);
    // Overflow boxes of both reads are expected, while the field expectations of the first read
    // are dropped.
    e.decimalBoxes += first.decimalBoxes;
    for (int h = 0; h < kGroups; ++h) {
        if (static_cast<Group>(h) != Group::Dec) {
            ShowGroup(static_cast<Group>(h), e.value, mode, sign, e);
        }
    }
    e.sign = SignIndex(sign);
    e.mode = s.mode;
    return e;
}

// ---------------------------------------------------------------------------------------------
// Events.

enum class Kind {
    Type,         // characters typed as key presses
    Commit,       // an input method's commit string
    Paste,        // Ctrl+V of a clipboard text
    Key,          // an editing or navigation key
    ClickEdit,    // a click (or double click) into an edit
    ClickButton,  // a click on a push button
    Spin,         // a click on an arrow of the up-down pair
    StepKey,      // Up or Down in a decimal field, pressed or held
    ComboSet,     // a selection in a drop-down list
    Mnemonic,     // Alt and a label's or button's letter, pressed once or quickly repeated
    Help,         // F1
    WindowMenu,   // Alt+Space
};

struct Event {
    Kind kind = Kind::Key;
    QString text;
    // Not always a key code. For ComboSet it holds the list index to select, and for Mnemonic an
    // ASCII capital letter, which Qt's key codes for letters equal.
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    int id = 0;
    double at = 0;           // where in the control, 0 to 1
    bool twice = false;      // a double click; for held keys, repeats by auto-repeat
    // Used by StepKey and Mnemonic; all other kinds press once.
    int repeat = 1;          // presses of a key
    std::uint64_t seed = 0;  // for whatever the message boxes it opens get
};

// A code point above 0xFFFF becomes a surrogate pair: 0x1F600 gives D83D DE00. Smaller values go
// in as one unit, so a lone surrogate from RandomCodePoint stays lone.
void AppendCodePoint(QString& text, char32_t cp) {
    if (cp > 0xFFFF) {
        text.append(QChar(QChar::highSurrogate(cp)));
        text.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        text.append(QChar(static_cast<char16_t>(cp)));
    }
}

// Both bounds are included.
char32_t Between(Rng& rng, char32_t low, char32_t high) {
    return std::uniform_int_distribution<char32_t>(low, high)(rng);
}

// r picks one of fifteen buckets with fixed weights out of 100: 30 a decimal digit, 8 a binary
// digit, 7 a hex letter or x, 4 a sign, 10 printable ASCII, and the rest wider ranges. About half
// of all draws are thus characters that a numeric field might accept.
char32_t RandomCodePoint(Rng& rng) {
    static constexpr std::string_view kDigits = "0123456789";
    static constexpr std::string_view kHex = "abcdefABCDEFxX";
    static constexpr char32_t kBidi[] = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                                         0x202D, 0x202E, 0x2066, 0x2067, 0x2068,
                                         0x2069, 0x061C, 0x05D0, 0x05EA, 0x0627};
    static constexpr char32_t kSpecial[] = {0xFFFD, 0xFEFF, 0x00A0, 0x00DF, 0x0130,
                                            0x0131, 0xFFFF, 0xFFFE, 0x200D, 0xFE0F};
    const int r = Pick(rng, 100);
    if (r < 30) {
        return static_cast<char32_t>(kDigits[Pick(rng, 10)]);
    }
    if (r < 38) {
        return static_cast<char32_t>('0' + Pick(rng, 2));
    }
    if (r < 45) {
        return static_cast<char32_t>(kHex[Pick(rng, static_cast<int>(kHex.size()))]);
    }
    if (r < 49) {
        return Pick(rng, 2) ? '+' : '-';
    }
    if (r < 59) {
        return Between(rng, 0x20, 0x7E);
    }
    if (r < 67) {
        // A character of the upper half of the ANSI code page, as Unicode.
        return AnsiToUnicode(static_cast<std::uint8_t>(Between(rng, 0x80, 0xFF)));
    }
    if (r < 72) {
        return Pick(rng, 2) ? Between(rng, 0x00, 0x1F) : Between(rng, 0x7F, 0x9F);
    }
    if (r < 77) {
        return Pick(rng, 4) ? Between(rng, 0x0300, 0x036F) : Between(rng, 0x20D0, 0x20FF);
    }
    if (r < 81) {
        return kBidi[Pick(rng, static_cast<int>(std::size(kBidi)))];
    }
    if (r < 86) {
        return Pick(rng, 5) ? Between(rng, 0x1F300, 0x1FAFF) : Between(rng, 0x1F3FB, 0x1F3FF);
    }
    if (r < 90) {
        // Compatibility forms whose decomposition is a digit or a letter.
        switch (Pick(rng, 4)) {
            case 0:
                return Between(rng, 0xFF10, 0xFF5A);
            case 1:
                return Between(rng, 0x2070, 0x209C);
            case 2:
                return Between(rng, 0xFB00, 0xFB06);
            default:
                return Between(rng, 0x2460, 0x2473);
        }
    }
    if (r < 94) {
        const char32_t cp = Between(rng, 0x00A0, 0xFFFD);
        // Values in the surrogate range become 0xFFFD, so this bucket never yields a lone
        // surrogate; those come only from the bucket below.
        return (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
    }
    if (r < 97) {
        return Between(rng, 0x10000, 0x10FFFF);
    }
    if (r < 98) {
        return Between(rng, 0xD800, 0xDFFF);  // a lone surrogate
    }
    return kSpecial[Pick(rng, static_cast<int>(std::size(kSpecial)))];
}

// length counts UTF-16 units. A supplementary code point appends two units, so the text can be one
// unit longer than asked: length 1 with a draw of 0x10000 or more gives 2 units.
QString RandomText(Rng& rng, std::size_t length) {
    QString text;
    text.reserve(static_cast<qsizetype>(length));
    while (static_cast<std::size_t>(text.size()) < length) {
        AppendCodePoint(text, RandomCodePoint(rng));
    }
    return text;
}

struct KeyChoice {
    int key;
    Qt::KeyboardModifiers modifiers;
};

// Backspace and Delete appear twice, so they are drawn twice as often as the other entries.
const KeyChoice kEditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_Backspace, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ControlModifier},
    {Qt::Key_Left, Qt::ControlModifier},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
};

// Keys that move the focus, press buttons or open list popups. Tab and Backtab are listed twice,
// doubling their weight.
const KeyChoice kFocusKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Tab, Qt::NoModifier},
    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Return, Qt::NoModifier},     {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Space, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier},       {Qt::Key_PageUp, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier},   {Qt::Key_F4, Qt::NoModifier},
    {Qt::Key_Down, Qt::AltModifier},
};

// The same ids as kFields. Clicks and the focus moves made while a message box is open choose
// among them.
constexpr int kEditIds[] = {IDC_BIN0,     IDC_BIN1,     IDC_BIN2,     IDC_BIN3,     IDC_BIN4,
                            IDC_BIN5,     IDC_BIN6,     IDC_BIN7,     IDC_HEX0,     IDC_HEX1,
                            IDC_OCT0,     IDC_OCT1,     IDC_OCT2,     IDC_OCTBYTE0, IDC_OCTBYTE1,
                            IDC_OCTBYTE2, IDC_OCTBYTE3, IDC_OCTBYTE4, IDC_OCTBYTE5, IDC_OCTBYTE6,
                            IDC_OCTBYTE7, IDC_DEC0,     IDC_DEC1,     IDC_DEC2,     IDC_DEC3,
                            IDC_ANSI,     IDC_OEM,      IDC_EBCDIC};
// Exactly the six ids BitOpOf maps to an operation, so a click on any of them gets an expected
// result. Generate picks with Pick(rng, 6), which relies on this count.
constexpr int kBitButtons[] = {IDC_SHIFT_LEFT0,  IDC_SHIFT_RIGHT0, IDC_SHIFT_LEFT1,
                               IDC_SHIFT_RIGHT1, IDC_ROTATE_LEFT,  IDC_ROTATE_RIGHT};
// Letters sent with Alt for labels. OnHandler and Perform treat R and L as button mnemonics and
// all other letters as labels, which must click nothing.
constexpr char kLabelMnemonics[] = {'D', 'B', 'O', 'C', 'H', 'A', 'E'};
constexpr int kDecimalIds[] = {IDC_DEC0, IDC_DEC1, IDC_DEC2, IDC_DEC3};

// Event number index of an episode, the same on every run with the same seed.
Event Generate(std::uint64_t seed, int episode, int index, std::size_t maxPaste) {
    // The generator depends only on the run seed, the episode and the index. One event can
    // therefore be rebuilt without generating those before it, which Replay and Shrink rely on.
    Rng rng(Mix(Mix(seed, static_cast<std::uint64_t>(episode)), static_cast<std::uint64_t>(index)));
    Event e;
    // Drawn first, so it does not depend on the branch taken. Every window the event opens gets
    // its dismissal choices from this seed.
    e.seed = rng();
    // Weights out of 1000: typing 290, input-method commits 40, pastes 80, editing keys 160, focus
    // keys 90, clicks into edits 90, button clicks 55, arrow clicks 30, held or pressed Up/Down
    // 20, list selections 60, single mnemonics 60, repeated mnemonics 15, F1 4 and Alt+Space 6.
    const int r = Pick(rng, 1000);
    if (r < 290) {
        e.kind = Kind::Type;
        e.text = RandomText(rng, 1 + static_cast<std::size_t>(Pick(rng, 3)));
    } else if (r < 330) {
        e.kind = Kind::Commit;
        e.text = RandomText(rng, 1 + static_cast<std::size_t>(Pick(rng, 6)));
    } else if (r < 410) {
        e.kind = Kind::Paste;
        // Paste lengths: 60 in 100 get 1 to 8 units, 25 get 9 to 64, 12 get 65 to 4096, and 3 get
        // a length spread over the orders of magnitude up to maxPaste. When maxPaste is 4096 or
        // less, those 3 fall into the 65-to-4096 bucket. The result is capped at maxPaste, but
        // never below 1.
        std::size_t length = 1 + static_cast<std::size_t>(Pick(rng, 8));
        const int size = Pick(rng, 100);
        if (size >= 97 && maxPaste > 4096) {
            // Up to the largest paste, evenly spread over the orders of magnitude.
            const double exponent = std::uniform_real_distribution<double>(
                std::log(4096.0), std::log(static_cast<double>(maxPaste)))(rng);
            length = static_cast<std::size_t>(std::exp(exponent));
        } else if (size >= 85) {
            length = 65 + static_cast<std::size_t>(Pick(rng, 4032));
        } else if (size >= 60) {
            length = 9 + static_cast<std::size_t>(Pick(rng, 56));
        }
        e.text = RandomText(rng, std::min(length, std::max<std::size_t>(maxPaste, 1)));
    } else if (r < 570) {
        e.kind = Kind::Key;
        const KeyChoice& k = kEditKeys[Pick(rng, static_cast<int>(std::size(kEditKeys)))];
        e.key = k.key;
        e.modifiers = k.modifiers;
    } else if (r < 660) {
        e.kind = Kind::Key;
        const KeyChoice& k = kFocusKeys[Pick(rng, static_cast<int>(std::size(kFocusKeys)))];
        e.key = k.key;
        e.modifiers = k.modifiers;
    } else if (r < 750) {
        e.kind = Kind::ClickEdit;
        e.id = kEditIds[Pick(rng, static_cast<int>(std::size(kEditIds)))];
        e.at = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        // One click in five is a double click.
        e.twice = Pick(rng, 5) == 0;
    } else if (r < 805) {
        e.kind = Kind::ClickButton;
        // One button click in twenty goes to IDC_INFO, which BitOpOf does not map, so it gets no
        // value expectation.
        e.id = Pick(rng, 20) == 0 ? IDC_INFO : kBitButtons[Pick(rng, 6)];
    } else if (r < 835) {
        e.kind = Kind::Spin;
        e.key = Pick(rng, 2) ? Qt::Key_Up : Qt::Key_Down;
    } else if (r < 855) {
        e.kind = Kind::StepKey;
        e.key = Pick(rng, 2) ? Qt::Key_Up : Qt::Key_Down;
        e.id = kDecimalIds[Pick(rng, static_cast<int>(std::size(kDecimalIds)))];
        // One StepKey in three presses 2 to 7 times. Only such repeats can be held, and half of
        // them are.
        e.repeat = Pick(rng, 3) == 0 ? 2 + Pick(rng, 6) : 1;
        e.twice = e.repeat > 1 && Pick(rng, 2) == 0;
    } else if (r < 915) {
        e.kind = Kind::ComboSet;
        e.id = Pick(rng, 2) ? IDC_SIGN : IDC_DECMODE;
        // The index selected: 0 to 2 in the sign list, 0 to 3 in the mode list.
        e.key = Pick(rng, e.id == IDC_SIGN ? 3 : 4);
    } else if (r < 975) {
        e.kind = Kind::Mnemonic;
        // One single mnemonic in sixty is a button letter, so these events mostly check that a
        // label letter clicks nothing.
        if (Pick(rng, 60) == 0) {
            e.key = Pick(rng, 2) ? Qt::Key_R : Qt::Key_L;
        } else {
            e.key = kLabelMnemonics[Pick(rng, static_cast<int>(std::size(kLabelMnemonics)))];
        }
    } else if (r < 990) {
        // Presses in quick succession, typed or held: a button's mnemonic clicks on each.
        e.kind = Kind::Mnemonic;
        const int button = Pick(rng, 2) ? Qt::Key_R : Qt::Key_L;
        // Three in four of the repeated mnemonics use a button letter; each press, 2 to 8 in all,
        // must then click once.
        e.key = Pick(rng, 4) == 0 ? kLabelMnemonics[Pick(rng, 7)] : button;
        e.repeat = 2 + Pick(rng, 7);
        e.twice = Pick(rng, 2) == 0;
    } else if (r < 994) {
        e.kind = Kind::Help;
    } else {
        e.kind = Kind::WindowMenu;
    }
    return e;
}

std::string KeyName(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is dropped from the printed name only; the key event itself still carries
    // it.
    return QKeySequence(static_cast<int>(modifiers & ~Qt::KeypadModifier) | key)
        .toString()
        .toStdString();
}

// How often a key was pressed, if more than once.
std::string Times(const Event& e) {
    if (e.repeat <= 1) {
        return {};
    }
    return " x" + std::to_string(e.repeat) + (e.twice ? " (held)" : "");
}

// One line per event, for the verbose log, replay output and reports.
std::string Describe(const Event& e) {
    switch (e.kind) {
        case Kind::Type:
            return "type " + EscapedUnicode(e.text);
        case Kind::Commit:
            return "input method commits " + EscapedUnicode(e.text);
        case Kind::Paste:
            return "paste " + EscapedUnicode(e.text);
        case Kind::Key:
            return "key " + KeyName(e.key, e.modifiers);
        case Kind::ClickEdit:
            return std::string(e.twice ? "double-click" : "click") + " into " + IdName(e.id) +
                   " at " + std::to_string(static_cast<int>(e.at * 100)) + "%";
        case Kind::ClickButton:
            return std::string("click button ") + IdName(e.id);
        case Kind::Spin:
            return e.key == Qt::Key_Up ? "click the up arrow" : "click the down arrow";
        case Kind::StepKey:
            return std::string("key ") + (e.key == Qt::Key_Up ? "Up" : "Down") + " in " +
                   IdName(e.id) + Times(e);
        case Kind::ComboSet:
            return std::string("select item ") + std::to_string(e.key) + " of " + IdName(e.id);
        case Kind::Mnemonic:
            // key holds the ASCII letter, so the cast prints it directly.
            return "key Alt+" + std::string(1, static_cast<char>(e.key)) + Times(e);
        case Kind::Help:
            return "key F1";
        case Kind::WindowMenu:
            return "key Alt+Space (window menu)";
    }
    return "?";
}

// ---------------------------------------------------------------------------------------------
// The harness.

struct Violation {
    // Shrink accepts a shorter sequence only when it fails with the same category.
    std::string category;
    std::string message;
};

// Summed over every dialog of the run; dispatched and dropped come from each dialog's Stats when
// it is closed.
struct Totals {
    long events = 0;
    long handlers = 0;
    long boxes = 0;
    long dialogs = 0;
    long dispatched = 0;
    long dropped = 0;
};

class Harness;
// Set in RunMain before any dialog exists. The trampolines reach the harness only through it.
Harness* g_harness = nullptr;

// Number of trampolines made at compile time, and so the most table rows that can be wrapped; Wrap
// exits with status 2 beyond it.
constexpr std::size_t kMaxRows = 64;
struct Row {
    Notify code;
    std::vector<int> ids;
    // The product's own handler, which the trampoline of the same index calls through OnHandler.
    HandlerThunk handler;
};
// Filled once, when CStressDlg's map is first built. Index i here is the row that kTrampolines[i]
// stands for.
std::vector<Row> g_rows;  // the product's event table, flattened

// Declared here because the trampolines need it before Harness is complete.
void Around(std::size_t row, CDialog& dialog, const NotifyArgs& args);

// Each instantiation carries its row index in the function itself. The wrapped table entry needs
// nothing more for Around to find the original handler.
template <std::size_t I>
void Trampoline(CDialog& dialog, const NotifyArgs& args) {
    Around(I, dialog, args);
}

template <std::size_t... I>
constexpr std::array<HandlerThunk, sizeof...(I)> MakeTrampolines(std::index_sequence<I...>) {
    return {&Trampoline<I>...};
}
// Instantiates Trampoline<0> to Trampoline<63>.
constexpr auto kTrampolines = MakeTrampolines(std::make_index_sequence<kMaxRows>{});

// The real dialog, with every row of its event table passed through the checks and its data
// exchange watched.
class CStressDlg : public CConverterDlg {
  public:
    // Above 0 while DoDataExchange runs. A counter rather than a flag keeps nested exchanges
    // counted correctly.
    int exchangeDepth = 0;

  protected:
    // The static is built on first use and shared by every later dialog. A second Wrap would
    // append duplicate rows to g_rows and shift their indices.
    const CMessageMap& GetMessageMap() const override {
        static const CMessageMap wrapped = Wrap(CConverterDlg::GetMessageMap());
        return wrapped;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        ++exchangeDepth;
        CConverterDlg::DoDataExchange(pDX);
        --exchangeDepth;
    }

  private:
    // Flattens the product's map chain into one table with no base: each entry keeps its code and
    // ids, and its handler is swapped for the trampoline of its row. Rows of base maps follow
    // those of the derived map.
    static CMessageMap Wrap(const CMessageMap& product) {
        CMessageMap map{nullptr, {}};
        for (const CMessageMap* m = &product; m != nullptr; m = m->base) {
            for (const MessageMapEntry& entry : m->entries) {
                if (g_rows.size() == kMaxRows) {
                    std::fprintf(stderr, "tavrel_stress: more than %zu event-table rows\n",
                                 kMaxRows);
                    std::exit(2);
                }
                // The trampoline index is g_rows.size() before the push on the next line, so table
                // entry and row stay in step.
                map.entries.push_back({entry.code, entry.ids, kTrampolines[g_rows.size()]});
                g_rows.push_back({entry.code, entry.ids, entry.handler});
            }
        }
        return map;
    }
};

class Harness : public QObject {
  public:
    // The application-wide filter sees every window shown, which lets the harness close message
    // boxes, menus and popups that would otherwise block the run.
    explicit Harness(std::size_t maxPaste) : m_maxPaste(maxPaste) {
        qApp->installEventFilter(this);
    }

    // Holds the first violation only: Fail ignores later ones until it is reset.
    std::optional<Violation> violation;
    Totals totals;

    // A fresh dialog, shown and active.
    void NewDialog() {
        CloseDialog();
        m_dlg = std::make_unique<CStressDlg>();
        m_app.m_pMainWnd = m_dlg.get();
        m_dlg->Create();
        Activate();
        m_known = Take(*m_dlg);
        m_frames.clear();
        ++totals.dialogs;
    }

    // Posted deletions are run at once, so widgets the old dialog scheduled for deletion are gone
    // before the next dialog is built.
    void CloseDialog() {
        if (m_dlg) {
            totals.dispatched += m_dlg->Stats().dispatched;
            totals.dropped += m_dlg->Stats().dropped;
        }
        m_app.m_pMainWnd = nullptr;
        m_dlg.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Applies one event and checks what must hold between events; false on a violation.
    bool Apply(const Event& e) {
        m_event = &e;
        m_boxOrdinal = 0;
        Activate();
        m_known = Take(*m_dlg);
        Perform(e);
        QCoreApplication::processEvents();
        ++totals.events;
        m_event = nullptr;
        if (!violation) {
            CheckBetweenEvents();
        }
        return !violation;
    }

    void Fail(std::string category, std::string message) {
        if (!violation) {
            violation = Violation{std::move(category), std::move(message)};
        }
    }

    void OnHandler(std::size_t rowIndex, CDialog& dialog, const NotifyArgs& args);

  protected:
    // Any top-level window other than the dialog that appears while a dialog exists is closed. Its
    // seed mixes the event's seed with its order in the event: the first window of an event uses
    // Mix(seed, 1). Dismissal waits for a zero timer so the window has finished showing first, and
    // the QPointer turns null if the window is deleted before then. The filter never consumes an
    // event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->isWindow() && m_dlg && widget != m_dlg->Window()) {
                const std::uint64_t seed = Mix(m_event != nullptr ? m_event->seed : 0,
                                               static_cast<std::uint64_t>(++m_boxOrdinal));
                QPointer<QWidget> guard(widget);
                QTimer::singleShot(0, this, [this, guard, seed] { Dismiss(guard, seed, 0); });
            }
        }
        return false;
    }

  private:
    // One entry per handler that is running. modalsAtStart lets the nesting check see whether a
    // window opened over the dialog during the outer handler.
    struct Frame {
        Notify code;
        long modalsAtStart;
        std::size_t row;
    };

    // Skipped while a modal window is active, so activation is not pulled away from an open box;
    // otherwise only when the dialog is visible and not already active.
    void Activate() {
        QWidget* window = m_dlg->Window();
        if (QApplication::activeModalWidget() == nullptr && window->isVisible() &&
            QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
    }

    // Key events always get a target: the application's focus widget, else the dialog's own focus
    // widget, else the dialog window.
    QWidget* Focus() const {
        if (QWidget* focus = QApplication::focusWidget()) {
            return focus;
        }
        QWidget* window = m_dlg->Window();
        return window->focusWidget() != nullptr ? window->focusWidget() : window;
    }

    void Perform(const Event& e) {
        QWidget* window = m_dlg->Window();
        switch (e.kind) {
            case Kind::Type:
                for (qsizetype i = 0; i < e.text.size(); ++i) {
                    const QChar c = e.text.at(i);
                    // Printable ASCII is sent as a key click from which Qt derives the key. Every
                    // other character goes as Key_unknown carrying the text, a surrogate pair as
                    // both units in one event, so the edit receives a whole code point. A high
                    // surrogate at the end of the text is sent alone.
                    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
                        QTest::keyClick(Focus(), c.toLatin1());
                        continue;
                    }
                    const qsizetype length = c.isHighSurrogate() && i + 1 < e.text.size() ? 2 : 1;
                    QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown,
                                        e.text.mid(i, length), Qt::NoModifier);
                    i += length - 1;
                }
                break;
            case Kind::Commit: {
                // A commit string reaches the focus widget as text without any key events, so it
                // passes a different input path from typing.
                QInputMethodEvent commit;
                commit.setCommitString(e.text);
                QApplication::sendEvent(Focus(), &commit);
                break;
            }
            case Kind::Paste:
                // Sets the clipboard for the whole system, then pastes into whichever widget has
                // the focus.
                QGuiApplication::clipboard()->setText(e.text);
                QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Kind::Key:
                QTest::keyClick(Focus(), static_cast<Qt::Key>(e.key), e.modifiers);
                break;
            case Kind::ClickEdit: {
                QWidget* edit = m_dlg->GetDlgItem(e.id);
                // A fraction of the width, halfway down: at = 0.25 in a 120-pixel edit clicks at x
                // = 30.
                const QPoint at(static_cast<int>(e.at * edit->width()), edit->height() / 2);
                if (e.twice) {
                    QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, at);
                } else {
                    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
                }
                break;
            }
            case Kind::ClickButton:
                QTest::mouseClick(m_dlg->GetDlgItem(e.id), Qt::LeftButton);
                break;
            case Kind::Spin: {
                QWidget* arrows = m_dlg->GetDlgItem(IDC_SPIN);
                // The top quarter hits the up arrow and the bottom quarter the down arrow: with a
                // height of 20, y is 5 or 15.
                const int y = e.key == Qt::Key_Up ? arrows->height() / 4 : arrows->height() * 3 / 4;
                QTest::mouseClick(arrows, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(arrows->width() / 2, y));
                break;
            }
            case Kind::ComboSet:
                // Selected through the API, not with keys; Generate keeps the index within the
                // list's items.
                qobject_cast<QComboBox*>(m_dlg->GetDlgItem(e.id))->setCurrentIndex(e.key);
                break;
            case Kind::StepKey: {
                // The decimal field gets the focus first, so the presses step it.
                m_dlg->GetDlgItem(e.id)->setFocus(Qt::TabFocusReason);
                const long steps = m_steps;
                const std::size_t boxes = m_boxes.size();
                PressRepeatedly(e, Qt::NoModifier);
                // Each press steps once, as a click on the arrows would. A box that opens can
                // leave the focus in another field, where the rest of the presses do not step.
                const long stepped = m_steps - steps;
                // Without a box, each of the presses must step: 3 presses, 3 steps. With a box,
                // anything from 1 to the number of presses passes.
                if (m_boxes.size() == boxes ? stepped != e.repeat
                                            : (stepped < 1 || stepped > e.repeat)) {
                    Fail("step", Describe(e) + " stepped " + std::to_string(stepped) + " times");
                }
                break;
            }
            case Kind::Mnemonic: {
                const long clicks = m_clicks;
                PressRepeatedly(e, Qt::AltModifier);
                // A button's mnemonic clicks it at once, on every press; a label's clicks none.
                const bool button = e.key == Qt::Key_R || e.key == Qt::Key_L;
                if (m_clicks - clicks != (button ? e.repeat : 0)) {
                    Fail("mnemonic",
                         Describe(e) + " clicked " + std::to_string(m_clicks - clicks) + " times");
                }
                break;
            }
            case Kind::Help:
                QTest::keyClick(Focus(), Qt::Key_F1);
                break;
            case Kind::WindowMenu:
                QTest::keyClick(Focus(), Qt::Key_Space, Qt::AltModifier);
                break;
        }
        // Checked after each event, since Escape, Return or the window menu could close the
        // dialog.
        if (!window->isVisible()) {
            Fail("closed", "the main window closed");
        }
    }

    // Presses the event's key as often as it says: separate presses with their releases, or
    // one press held with the keyboard's auto-repeat and one release.
    void PressRepeatedly(const Event& e, Qt::KeyboardModifiers modifiers) {
        // With Alt the event carries the lowercase letter as text: Key_R gives "r". Up and Down
        // carry none. When held, every press after the first is flagged as auto-repeat and one
        // release ends the sequence; otherwise each press gets its own release.
        const QString text =
            modifiers == Qt::NoModifier ? QString() : QString(QChar(e.key)).toLower();
        for (int i = 0; i < e.repeat; ++i) {
            if (!e.twice) {
                QTest::keyClick(Focus(), static_cast<Qt::Key>(e.key), modifiers);
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, e.key, modifiers, text, i > 0);
            QApplication::sendEvent(Focus(), &press);
        }
        if (e.twice) {
            QKeyEvent release(QEvent::KeyRelease, e.key, modifiers, text);
            QApplication::sendEvent(Focus(), &release);
        }
    }

    // Closes a window that opened over the dialog, sometimes after moving the focus around.
    void Dismiss(QPointer<QWidget> widget, std::uint64_t seed, int attempt) {
        // Called again from a zero timer until the window closes. Attempts 1 to 5 use the firmest
        // ways, and beyond that a "modal" violation is recorded and the window is closed directly.
        // The RNG mixes seed and attempt, so a replay makes the same choices. m_modals counts each
        // window once, on its first attempt.
        if (widget == nullptr || !widget->isVisible()) {
            return;
        }
        Rng rng(Mix(seed, static_cast<std::uint64_t>(attempt)));
        if (attempt == 0) {
            ++m_modals;
        }
        if (attempt > 5) {
            Fail("modal",
                 "a window over the dialog did not close: " + widget->windowTitle().toStdString());
            widget->close();
            return;
        }
        // A message box records its caption for Verify, gets focus moves that may run focus-loss
        // handlers, then closes: 6 in 10 by clicking Ok, 2 by Return, 1 by Escape, 1 by Space on
        // Ok. Later attempts click Ok.
        if (auto* box = qobject_cast<QMessageBox*>(widget.data())) {
            if (attempt == 0) {
                ++totals.boxes;
                m_boxes.push_back(QStringToAnsi(box->windowTitle()));
                MoveFocusAround(box, rng);
            }
            switch (attempt > 0 ? 0 : Pick(rng, 10)) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    box->button(QMessageBox::Ok)->click();
                    break;
                case 6:
                case 7:
                    QTest::keyClick(box, Qt::Key_Return);
                    break;
                case 8:
                    QTest::keyClick(box, Qt::Key_Escape);
                    break;
                default:
                    QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space);
                    break;
            }
        } else if (auto* menu = qobject_cast<QMenu*>(widget.data())) {
            // The About action is found by its data; if several match, the last one is kept. One
            // first attempt in four opens it, and the window it brings up is caught and dismissed
            // like any other. Otherwise Escape closes the menu.
            QAction* about = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->data().toUInt() == IDM_ABOUTBOX) {
                    about = action;
                }
            }
            if (about != nullptr && attempt == 0 && Pick(rng, 4) == 0) {
                menu->setActiveAction(about);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget())) {
            // A drop-down list's popup: pick a neighbour or just close it.
            if (attempt == 0 && Pick(rng, 2) == 0) {
                // Down or Up followed by Return selects a neighbouring item, so a list selection
                // can also come from the popup.
                QTest::keyClick(combo->view(), Pick(rng, 2) ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            } else {
                combo->hidePopup();
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(widget.data())) {
            // Escape half the time on the first attempt, otherwise Return, then reject once the
            // keys have failed twice.
            if (attempt == 0 && Pick(rng, 2) == 0) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (attempt <= 1) {
                QTest::keyClick(dialog, Qt::Key_Return);
            } else {
                dialog->reject();
            }
        } else {
            widget->close();
        }
        // Still open: the next attempt is scheduled, holding the QPointer so a window deleted
        // meanwhile is skipped.
        if (widget != nullptr && widget->isVisible()) {
            QTimer::singleShot(
                0, this, [this, widget, seed, attempt] { Dismiss(widget, seed, attempt + 1); });
        }
    }

    // Focus moves while a message box is open: inside the box, to the dialog and back, or
    // straight into another field of the dialog.
    void MoveFocusAround(QMessageBox* box, Rng& rng) {
        // Zero to two moves. Case 2 activates the dialog and then the box again. The last case
        // puts the focus straight into a field of the dialog while the box is still open, which is
        // what can pad the group being read (Shown::mayBePadded).
        const int moves = Pick(rng, 3);
        for (int i = 0; i < moves; ++i) {
            switch (Pick(rng, 4)) {
                case 0:
                    QTest::keyClick(box, Qt::Key_Tab);
                    break;
                case 1:
                    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
                    break;
                case 2:
                    QApplication::setActiveWindow(m_dlg->Window());
                    box->activateWindow();
                    QApplication::setActiveWindow(box);
                    break;
                default:
                    m_dlg->GetDlgItem(kEditIds[Pick(rng, static_cast<int>(std::size(kEditIds)))])
                        ->setFocus(Qt::OtherFocusReason);
                    break;
            }
        }
    }

    // Three limits per field: the control's text length in UTF-16 units, the control's maxLength,
    // and the member's length in bytes. Only the first field that breaks one is reported.
    void CheckLimits(const char* when) {
        for (const Field& f : kFields) {
            const auto* edit = qobject_cast<CEdit*>(m_dlg->GetDlgItem(f.id));
            const CString& member = m_dlg.get()->*f.member;
            if (edit->text().size() > f.limit || edit->maxLength() != f.limit ||
                static_cast<int>(member.size()) > f.limit) {
                Fail("limit", std::string(f.name) + " " + when + ": control " +
                                  EscapedUnicode(edit->text()) + " (limit " +
                                  std::to_string(edit->maxLength()) + "), member " +
                                  Escaped(member) + ", allowed " + std::to_string(f.limit));
                return;
            }
        }
    }

    // After each event the dialog's members must mirror its controls. Hex fields match without
    // regard to ASCII case; the byte-0 descriptions and both list indices must match exactly.
    void CheckBetweenEvents() {
        CheckLimits("between events");
        const Snapshot s = Take(*m_dlg);
        for (int i = 0; i < kFieldCount && !violation; ++i) {
            const CString& member = m_dlg.get()->*kFields[i].member;
            const bool same = kFields[i].group == Group::Hex
                                  ? SameIgnoringAsciiCase(member, s.text[i])
                                  : member == s.text[i];
            if (!same) {
                Fail("member", std::string("member of ") + kFields[i].name + " is " +
                                   Escaped(member) + ", the control shows " + Escaped(s.text[i]));
            }
        }
        if (m_dlg->m_strAnsiInfo != s.ansiInfo || m_dlg->m_strEbcdicInfo != s.ebcdicInfo ||
            m_dlg->m_nSign != s.sign || m_dlg->m_nDecMode != s.mode) {
            Fail("member", "byte-0 descriptions or list selections differ from their members: " +
                               Escaped(m_dlg->m_strAnsiInfo) + "/" + Escaped(s.ansiInfo) + ", " +
                               Escaped(m_dlg->m_strEbcdicInfo) + "/" + Escaped(s.ebcdicInfo) +
                               ", sign " + std::to_string(m_dlg->m_nSign) + "/" +
                               std::to_string(s.sign) + ", mode " +
                               std::to_string(m_dlg->m_nDecMode) + "/" + std::to_string(s.mode));
        }
    }

    // The control that the user changed since the last handler, or -1 when none did.
    std::optional<Group> ChangedGroup(const Snapshot& now, int expectedId) {
        // Compares each field with m_known, which OnHandler refreshes after every handler, so one
        // notification should find at most one changed field; more is a routing violation and
        // yields no expectation.
        std::vector<int> changed;
        for (int i = 0; i < kFieldCount; ++i) {
            if (now.text[i] != m_known.text[i]) {
                changed.push_back(i);
            }
        }
        if (changed.size() > 1) {
            std::string names;
            for (int i : changed) {
                names += std::string(" ") + kFields[i].name;
            }
            Fail("routing", "several fields changed before one handler:" + names);
            return std::nullopt;
        }
        if (changed.empty()) {
            // Text replaced by the same text: the notification comes all the same.
            return FieldOf(expectedId)->group;
        }
        return kFields[changed.front()].group;
    }

    // The info ids map to the labels, every other id to its field's entry in the snapshot. The
    // first mismatch is reported and ends the check. Then the lists are checked when expected, and
    // last the box captions: e.g. two octal corrections require exactly two "Octal Overflow"
    // captions and no other box.
    void Verify(const Expectation& e, const std::string& what, const std::vector<CString>& boxes) {
        const Snapshot s = Take(*m_dlg);
        for (const Expectation::Shown& shown : e.shown) {
            CString actual;
            if (shown.id == IDC_ANSI_INFO) {
                actual = s.ansiInfo;
            } else if (shown.id == IDC_EBCDIC_INFO) {
                actual = s.ebcdicInfo;
            } else {
                // The pointer difference into kFields is the field's row, which is also its index
                // in Snapshot::text.
                actual = s.text[static_cast<std::size_t>(FieldOf(shown.id) - kFields)];
            }
            const Field* f = FieldOf(shown.id);
            const bool hex = f != nullptr && f->group == Group::Hex;
            auto matches = [&](const CString& expected) {
                return hex ? SameIgnoringAsciiCase(actual, expected) : actual == expected;
            };
            const bool ok =
                matches(shown.text) ||
                (shown.mayBePadded && f != nullptr &&
                 matches(Padded(f->pad, static_cast<std::size_t>(f->limit), shown.text)));
            if (!ok) {
                char value[24];
                std::snprintf(value, sizeof value, "%016llX",
                              static_cast<unsigned long long>(e.value));
                Fail("groups", what + ": " + IdName(shown.id) + " shows " + Escaped(actual) +
                                   ", expected " + Escaped(shown.text) + " (value 0x" + value +
                                   ")");
                return;
            }
        }
        if (e.sign && s.sign != *e.sign) {
            Fail("groups", what + ": sign list shows " + std::to_string(s.sign) + ", expected " +
                               std::to_string(*e.sign));
        }
        if (e.mode && s.mode != *e.mode) {
            Fail("groups", what + ": mode list shows " + std::to_string(s.mode) + ", expected " +
                               std::to_string(*e.mode));
        }
        const auto count = [&boxes](std::string_view caption) {
            return static_cast<int>(std::count(boxes.begin(), boxes.end(), caption));
        };
        if (count("Octal Overflow") != e.octalBoxes ||
            count("Dezimal Overflow") != e.decimalBoxes ||
            static_cast<int>(boxes.size()) != e.octalBoxes + e.decimalBoxes) {
            std::string seen;
            for (const CString& caption : boxes) {
                seen += ' ';
                seen += Escaped(caption);
            }
            Fail("boxes", what + ": expected " + std::to_string(e.octalBoxes) + " octal and " +
                              std::to_string(e.decimalBoxes) + " decimal reports, saw" +
                              (seen.empty() ? " none" : seen));
        }
    }

    std::size_t m_maxPaste;
    CConverterApp m_app;
    std::unique_ptr<CStressDlg> m_dlg;
    // State after the last handler, or at the start of the event. ChangedGroup diffs against it.
    Snapshot m_known;
    // Stack of the handlers running, outermost first.
    std::vector<Frame> m_frames;
    std::vector<CString> m_boxes;  // captions of the message boxes shown, in order
    // Windows seen over the dialog during the whole run; OnHandler compares it with
    // Frame::modalsAtStart.
    long m_modals = 0;
    long m_clicks = 0;  // handlers of button clicks run
    long m_steps = 0;   // handlers of the arrows run
    // Null outside Apply; windows opening then get their seed from 0.
    const Event* m_event = nullptr;
    int m_boxOrdinal = 0;
};

// Null for any other id, IDC_INFO included, and OnHandler then builds no expectation for the
// click.
std::uint64_t (*BitOpOf(int id))(std::uint64_t) {
    switch (id) {
        case IDC_SHIFT_LEFT0:
            return &ShiftLeft0;
        case IDC_SHIFT_RIGHT0:
            return &ShiftRight0;
        case IDC_SHIFT_LEFT1:
            return &ShiftLeft1;
        case IDC_SHIFT_RIGHT1:
            return &ShiftRight1;
        case IDC_ROTATE_LEFT:
            return &RotateLeft;
        case IDC_ROTATE_RIGHT:
            return &RotateRight;
        default:
            return nullptr;
    }
}

// Runs around each product handler. Paint and query-drag-icon rows pass straight through,
// uncounted and unchecked. Every other row is checked for running inside a data exchange or inside
// another handler. Only an outermost handler gets an expected result, built from the state before
// it runs. After it runs, its result and, for a focus loss, the padding are verified.
void Harness::OnHandler(std::size_t rowIndex, CDialog& dialog, const NotifyArgs& args) {
    const Row& row = g_rows[rowIndex];
    if (row.code == Notify::Paint || row.code == Notify::QueryDragIcon) {
        row.handler(dialog, args);
        return;
    }
    ++totals.handlers;
    // Both the harness's own count and the product's InExchange flag are checked.
    if (m_dlg->exchangeDepth > 0 || m_dlg->InExchange()) {
        Fail("exchange", std::string("a handler ran inside a data exchange (row ") +
                             std::to_string(rowIndex) + ")");
    }
    // Only a focus loss may run inside another handler: from a focus move the handler makes, or
    // from a window opening over the dialog while it runs.
    if (!m_frames.empty()) {
        const Frame& outer = m_frames.back();
        const bool focusMover = outer.code == Notify::MaxText || outer.code == Notify::Command;
        // A nested handler passes only as a focus loss, and only when the outer handler moves the
        // focus itself (MaxText or Command) or a window opened over the dialog since it began. A
        // focus loss inside a Change handler that opened no box fails.
        if (row.code != Notify::KillFocus || (!focusMover && m_modals == outer.modalsAtStart)) {
            Fail("nesting",
                 "handler row " + std::to_string(rowIndex) + " (" +
                     IdName(row.ids.empty() ? 0 : row.ids.front()) +
                     ") ran inside the handler of row " + std::to_string(outer.row) + " (" +
                     IdName(g_rows[outer.row].ids.empty() ? 0 : g_rows[outer.row].ids.front()) +
                     ")");
        }
    }
    // Counted before the lockout below, so Perform's click and step counts also see handlers that
    // run after a violation.
    if (row.code == Notify::Clicked) {
        ++m_clicks;
    } else if (row.code == Notify::DeltaPos) {
        ++m_steps;
    }
    if (violation) {
        // A handler that should not run at all is not run: without the lockout it would start
        // itself again and again.
        return;
    }
    const Snapshot before = Take(*m_dlg);
    std::optional<Expectation> expected;
    std::string what;
    if (m_frames.empty()) {
        switch (row.code) {
            case Notify::Change:
                if (const std::optional<Group> g = ChangedGroup(before, row.ids.front())) {
                    const Field* routed = FieldOf(row.ids.front());
                    if (routed == nullptr || routed->group != *g) {
                        Fail("routing", std::string("a change in group ") +
                                            kGroupNames[static_cast<int>(*g)] +
                                            " reached the handler of " + IdName(row.ids.front()));
                    }
                    expected = ExpectChange(*g, before);
                    what = std::string("after a change in ") + kGroupNames[static_cast<int>(*g)];
                }
                break;
            case Notify::SelChange:
                // A list selection is expected to re-read the decimal group with the sign and mode
                // now selected.
                expected = ExpectChange(Group::Dec, before);
                what = "after a list selection";
                break;
            case Notify::Clicked:
                if (auto op = BitOpOf(row.ids.front())) {
                    expected = ExpectBitOp(op, before);
                    what = std::string("after ") + IdName(row.ids.front());
                }
                break;
            case Notify::DeltaPos: {
                const int delta = args.updown != nullptr ? args.updown->iDelta : 0;
                // iDelta below 0 means the up arrow and a step of +1; above 0, a step of all ones,
                // so down from 0 gives 0xFFFFFFFFFFFFFFFF. With 0 the value is read and shown
                // unchanged.
                const std::uint64_t step = delta < 0 ? 1 : delta > 0 ? ~std::uint64_t{0} : 0;
                expected = ExpectSpin(step, before);
                what = delta < 0 ? "after the up arrow" : "after the down arrow";
                break;
            }
            default:
                break;
        }
    }
    // Only captions recorded from here on, boxes of nested handlers included, belong to this
    // handler in Verify.
    const std::size_t boxesBefore = m_boxes.size();
    m_frames.push_back({row.code, m_modals, rowIndex});
    row.handler(dialog, args);
    m_frames.pop_back();
    CheckLimits("after a handler");
    if (expected && !violation) {
        const std::vector<CString> boxes(m_boxes.begin() + static_cast<long>(boxesBefore),
                                         m_boxes.end());
        Verify(*expected, what, boxes);
    }
    if (row.code == Notify::KillFocus && !violation) {
        // Leaving a group pads each of its fields to full width.
        const Snapshot after = Take(*m_dlg);
        const Field* f = FieldOf(row.ids.front());
        for (int i = 0; f != nullptr && i < kFieldCount; ++i) {
            // Each field of the group left must be exactly its limit long afterwards: Dec3 two
            // bytes, an octal byte three.
            if (kFields[i].group == f->group &&
                after.text[i].size() != static_cast<std::size_t>(kFields[i].limit)) {
                Fail("padding", std::string("after leaving group ") +
                                    kGroupNames[static_cast<int>(f->group)] + ", " +
                                    kFields[i].name + " is " + Escaped(after.text[i]));
                break;
            }
        }
    }
    // Includes the handler's own writes, so the next Change notification sees only what changed
    // after this handler.
    m_known = Take(*m_dlg);
}

void Around(std::size_t row, CDialog& dialog, const NotifyArgs& args) {
    g_harness->OnHandler(row, dialog, args);
}

// ---------------------------------------------------------------------------------------------
// Runs, replays and the search for a short failing sequence.

struct Options {
    std::uint64_t seed = 1;
    long events = 2000;
    // 1 << 20, i.e. 1048576 UTF-16 units at most in one paste.
    std::size_t maxPaste = 1 << 20;
    int episode = 1000;  // events on one dialog before a fresh one
    // An episode and the indices of the events within it to replay, from "EPISODE:I,J,...".
    std::optional<std::pair<int, std::vector<int>>> replay;
    bool verbose = false;
    long progress = 0;  // a line every this many events; 0 for none
};

// Replays the given events of an episode on a fresh dialog; the violation, if any.
std::optional<Violation> Replay(Harness& h, const Options& o, int episode,
                                const std::vector<int>& indices, bool print) {
    // Each replay starts on a fresh dialog with no violation pending and stops at the first
    // violation. The dialog is closed afterwards so the harness is ready for the next candidate;
    // the totals still grow across replays.
    h.violation.reset();
    h.NewDialog();
    for (int index : indices) {
        const Event e = Generate(o.seed, episode, index, o.maxPaste);
        if (print) {
            std::printf("  [%d] %s\n", index, Describe(e).c_str());
        }
        if (!h.Apply(e)) {
            break;
        }
    }
    std::optional<Violation> found = std::move(h.violation);
    h.violation.reset();
    h.CloseDialog();
    return found;
}

// Delta debugging: the shortest sub-sequence found that still shows a violation of the same
// kind.
std::vector<int> Shrink(Harness& h, const Options& o, int episode, std::vector<int> events,
                        const std::string& category) {
    // Removes chunks of the failing sequence while it still fails with the same category, for at
    // most 300000 ms. With 8 events it first tries dropping events 0 to 3, then 4 to 7. After a
    // success the pieces grow coarser again (never below 2). After a round with none, they are
    // halved in size, down to single events. A round of single events with none removed ends the
    // search.
    QElapsedTimer budget;
    budget.start();
    auto fails = [&](const std::vector<int>& candidate) {
        const std::optional<Violation> v = Replay(h, o, episode, candidate, false);
        return v && v->category == category;
    };
    std::size_t parts = 2;
    while (events.size() >= 2 && budget.elapsed() < 300000) {
        // Rounded up: 10 events in 3 parts give chunks of 4, namely 0 to 3, 4 to 7 and 8 to 9.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<int> without(events.begin(), events.begin() + static_cast<long>(start));
            without.insert(
                without.end(),
                events.begin() + static_cast<long>(std::min(events.size(), start + chunk)),
                events.end());
            // The empty sequence is never tried, so at least one event always remains.
            if (!without.empty() && fails(without)) {
                events = std::move(without);
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= events.size()) {
                break;
            }
            parts = std::min(events.size(), parts * 2);
        }
    }
    return events;
}

// Builds the comma list for the replay command line: {0, 3, 7} gives "0,3,7".
std::string JoinIndices(const std::vector<int>& indices) {
    std::string out;
    for (int i : indices) {
        out += (out.empty() ? "" : ",") + std::to_string(i);
    }
    return out;
}

void Usage() {
    std::fprintf(
        stderr,
        "usage: tavrel_stress --seed N --events M [--max-paste BYTES] [--episode L]\n"
        "                     [--replay EPISODE:I,J,...] [--progress EVERY] [--verbose]\n");
}

// An unknown argument, or an option without its value, makes this return false and the program
// print usage and exit with 2. "--replay 3:0,5,9" gives episode 3 and indices {0, 5, 9}; atoi
// reads a non-number as 0. A negative event count is refused, and the episode length is at least
// 1.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--progress" && hasValue) {
            o.progress = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--events" && hasValue) {
            o.events = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--max-paste" && hasValue) {
            o.maxPaste = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--episode" && hasValue) {
            o.episode = std::max(1, static_cast<int>(std::strtol(argv[++i], nullptr, 10)));
        } else if (arg == "--replay" && hasValue) {
            const std::string spec = argv[++i];
            const std::size_t colon = spec.find(':');
            if (colon == std::string::npos) {
                return false;
            }
            std::vector<int> indices;
            for (std::size_t p = colon + 1; p < spec.size();) {
                std::size_t comma = spec.find(',', p);
                if (comma == std::string::npos) {
                    comma = spec.size();
                }
                indices.push_back(std::atoi(spec.substr(p, comma - p).c_str()));
                p = comma + 1;
            }
            o.replay = {{std::atoi(spec.substr(0, colon).c_str()), indices}};
        } else {
            return false;
        }
    }
    return o.events >= 0;
}

// With --replay, only the given events run, once, and the exit status tells whether they failed.
// Otherwise episodes of fresh dialogs run until the event count is reached or the first violation.
// The failing prefix of its episode is then shrunk, replayed with each event printed, and a
// command line to replay it is printed.
int RunMain(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        Usage();
        return 2;
    }
    Harness h(o.maxPaste);
    g_harness = &h;

    if (o.replay) {
        std::printf("replaying seed %llu, episode %d:\n", static_cast<unsigned long long>(o.seed),
                    o.replay->first);
        const std::optional<Violation> v = Replay(h, o, o.replay->first, o.replay->second, true);
        if (v) {
            std::printf("VIOLATION (%s): %s\n", v->category.c_str(), v->message.c_str());
            return 1;
        }
        std::printf("no violation\n");
        return 0;
    }

    QElapsedTimer clock;
    clock.start();
    long done = 0;
    int failedEpisode = -1;
    std::vector<int> failing;
    std::optional<Violation> found;
    for (int episode = 0; done < o.events && !found; ++episode) {
        h.NewDialog();
        for (int index = 0; index < o.episode && done < o.events; ++index, ++done) {
            const Event e = Generate(o.seed, episode, index, o.maxPaste);
            if (o.verbose) {
                std::printf("[%d:%d] %s\n", episode, index, Describe(e).c_str());
            }
            const bool ok = h.Apply(e);
            if (o.progress > 0 && (done + 1) % o.progress == 0) {
                std::printf("progress: %ld events, %.1f s\n", done + 1,
                            static_cast<double>(clock.elapsed()) / 1000.0);
                std::fflush(stdout);
            }
            if (!ok) {
                found = h.violation;
                failedEpisode = episode;
                // Every earlier event of the episode is kept, since they built the state in which
                // the last one failed; Shrink removes those that are not needed.
                for (int i = 0; i <= index; ++i) {
                    failing.push_back(i);
                }
                // The break skips the loop's own ++done, so the failing event is counted here.
                ++done;
                break;
            }
        }
        h.CloseDialog();
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    const Totals t = h.totals;
    std::printf(
        "tavrel_stress: seed %llu, %ld events in %.1f s (%.0f events/s), %ld handlers, "
        "%ld message boxes, %ld dialogs, %ld notifications dispatched, %ld dropped during "
        "exchanges, %d violations\n",
        static_cast<unsigned long long>(o.seed), t.events, seconds,
        seconds > 0 ? static_cast<double>(t.events) / seconds : 0.0, t.handlers, t.boxes, t.dialogs,
        t.dispatched, t.dropped, found ? 1 : 0);
    if (!found) {
        return 0;
    }
    std::printf("VIOLATION (%s): %s\n  seed %llu, episode %d, event %zu of the episode\n",
                found->category.c_str(), found->message.c_str(),
                static_cast<unsigned long long>(o.seed), failedEpisode, failing.size() - 1);
    std::fflush(stdout);
    const std::vector<int> shortest = Shrink(h, o, failedEpisode, failing, found->category);
    std::printf("shortest sequence found (%zu of %zu events):\n", shortest.size(), failing.size());
    // Shrink returns its input when nothing shorter still fails, so this replay can also be of the
    // whole prefix.
    const std::optional<Violation> again = Replay(h, o, failedEpisode, shortest, true);
    if (again) {
        std::printf("  -> VIOLATION (%s): %s\n", again->category.c_str(), again->message.c_str());
    } else {
        std::printf("  -> does not fail when replayed alone (the failure depends on timing)\n");
    }
    std::printf("replay: tavrel_stress --seed %llu --max-paste %zu --replay %d:%s\n",
                static_cast<unsigned long long>(o.seed), o.maxPaste, failedEpisode,
                JoinIndices(shortest).c_str());
    return 1;
}

}  // namespace

// The offscreen platform is used unless QT_QPA_PLATFORM is already set. QApplication must exist
// before RunMain creates any widget.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return RunMain(argc, argv);
}
