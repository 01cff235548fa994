#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"
#include "dialog/members.h"

std::array<CString*, 2> CConverterDlg::HexMembers() {
    return {&m_strHex0, &m_strHex1};
}

std::uint64_t CConverterDlg::ReadHex() {
    UpdateData(true);
    const auto members = HexMembers();
    for (CString* field : members) {
        if (FilterDigits(*field, 16)) {
            UpdateData(false);
        }
    }
    return HexValue(Values(members));
}

void CConverterDlg::ShowHex(std::uint64_t value) {
    Assign(HexMembers(), HexFields(value));
    UpdateData(false);
}

void CConverterDlg::OnChangeHex() {
    const std::uint64_t value = ReadHex();
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowChars(value);
    ShowEbcdic(value);
}

void CConverterDlg::OnKillfocusHex() {
    for (CString* field : HexMembers()) {
        *field = Padded(kPad8, 8, *field);
    }
    UpdateData(false);
}
