#include "convert/decimal.h"
#include "convert/overflow_texts.h"
#include "dialog/converter_dlg.h"
#include "dialog/members.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace tavrel::dialog {

std::array<CString*, 4> CConverterDlg::DecMembers() {
    return {&m_strDec0, &m_strDec1, &m_strDec2, &m_strDec3};
}

void CConverterDlg::TakeSign() {
    DecSign sign = Sign();
    if (TakeTypedSign(m_strDec3, sign)) {
        SetSign(sign);
    }
}

std::uint64_t CConverterDlg::ReadDec() {
    const CString digits = DecDigits(Values(DecMembers()));
    if (DecOverflow(digits, Sign())) {
        Report(DecimalOverflowText(), kDecimalCaption);
    }
    return DecValue(digits, Sign(), Mode());
}

void CConverterDlg::ShowDec(std::uint64_t value) {
    DecSign sign = Sign();
    Assign(DecMembers(), DecFields(value, sign));
    SetSign(sign);
}

void CConverterDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pNMUpDown = reinterpret_cast<const NM_UPDOWN*>(pNMHDR);
    // The up arrow proposes a negative change and adds one, whatever the arrows' position.
    const std::uint64_t step = pNMUpDown->iDelta < 0   ? 1
                               : pNMUpDown->iDelta > 0 ? ~std::uint64_t{0}
                                                       : 0;
    // The number is stepped as a binary number. The list shows Binary while the digits are
    // read, and the members are written before they are read, so the box of a number too large
    // appears over that; hence a write and a read on each side of the step.
    const int decMode = m_nDecMode;
    SetMode(DecMode::kBinary);
    UpdateData(false);
    UpdateData(true);
    ShowDec(ReadGroup(FieldGroup::Dec) + step);
    m_nDecMode = decMode;
    UpdateData(false);
    UpdateData(true);
    const std::uint64_t value = ReadGroup(FieldGroup::Dec);
    ShowAllBut(FieldGroup::Dec, value);
    UpdateData(false);
    *pResult = 0;
}

}  // namespace tavrel::dialog
