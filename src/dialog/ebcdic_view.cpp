#include "convert/char_views.h"
#include "convert/decimal.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"

std::uint64_t CConverterDlg::ReadEbcdic() {
    UpdateData(true);
    return EbcdicValue(m_strEbcdic, m_strEbcdicInfo);
}

void CConverterDlg::ShowEbcdic(std::uint64_t value) {
    EbcdicView view = EbcdicFromValue(value, m_nDecMode);
    m_strEbcdic = std::move(view.text);
    m_strEbcdicInfo = std::move(view.info);
    UpdateData(false);
}

void CConverterDlg::OnChangeEbcdic() {
    UpdateData(true);
    m_nDecMode = kModeBinary;
    UpdateData(false);
    const std::uint64_t value = ReadEbcdic();
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowChars(value);
}

void CConverterDlg::OnKillfocusEbcdic() {
    m_strEbcdic = Padded(kPadChars, 8, m_strEbcdic);
    UpdateData(false);
}
