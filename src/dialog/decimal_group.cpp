#include "convert/decimal.h"
#include "convert/digit_filter.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"
#include "dialog/members.h"

std::array<CString*, 4> CConverterDlg::DecMembers() {
    return {&m_strDec0, &m_strDec1, &m_strDec2, &m_strDec3};
}

std::uint64_t CConverterDlg::ReadDec() {
    UpdateData(true);
    // Before the filter, which would drop the sign character.
    TakeTypedSign(m_strDec3, m_nSign);
    const auto members = DecMembers();
    for (CString* field : members) {
        if (FilterDigits(*field, 10)) {
            UpdateData(false);
        }
    }
    const CString digits = DecDigits(Values(members));
    if (DecOverflow(digits, m_nSign)) {
        MessageBox(DecimalOverflowText(), kDecimalCaption, MB_ICONERROR);
    }
    return DecValue(digits, m_nSign, m_nDecMode);
}

void CConverterDlg::ShowDec(std::uint64_t value) {
    Assign(DecMembers(), DecFields(value, m_nSign));
    UpdateData(false);
}

void CConverterDlg::OnChangeDec() {
    const std::uint64_t value = ReadDec();
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
}

void CConverterDlg::OnKillfocusDec() {
    m_strDec0 = Padded(kPad6, 6, m_strDec0);
    m_strDec1 = Padded(kPad6, 6, m_strDec1);
    m_strDec2 = Padded(kPad6, 6, m_strDec2);
    m_strDec3 = Padded(kPad2, 2, m_strDec3);
    UpdateData(false);
}

void CConverterDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pNMUpDown = reinterpret_cast<const NM_UPDOWN*>(pNMHDR);
    // The up arrow proposes a negative change and adds one, whatever the arrows' position.
    const std::uint64_t step = pNMUpDown->iDelta < 0   ? 1
                               : pNMUpDown->iDelta > 0 ? ~std::uint64_t{0}
                                                       : 0;
    const int decMode = m_nDecMode;
    m_nDecMode = kModeBinary;
    UpdateData(false);
    ShowDec(ReadDec() + step);
    m_nDecMode = decMode;
    UpdateData(false);
    const std::uint64_t value = ReadDec();
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
    *pResult = 0;
}
