#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"
#include "dialog/members.h"

std::array<CString*, 8> CConverterDlg::BinMembers() {
    return {&m_strBin0, &m_strBin1, &m_strBin2, &m_strBin3,
            &m_strBin4, &m_strBin5, &m_strBin6, &m_strBin7};
}

std::uint64_t CConverterDlg::ReadBin() {
    UpdateData(true);
    const auto members = BinMembers();
    for (CString* field : members) {
        if (FilterDigits(*field, 2)) {
            UpdateData(false);
        }
    }
    return BinValue(Values(members));
}

void CConverterDlg::ShowBin(std::uint64_t value) {
    Assign(BinMembers(), BinFields(value));
    UpdateData(false);
}

void CConverterDlg::OnChangeBin() {
    const std::uint64_t value = ReadBin();
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
}

void CConverterDlg::OnKillfocusBin() {
    for (CString* field : BinMembers()) {
        *field = Padded(kPad8, 8, *field);
    }
    UpdateData(false);
}
