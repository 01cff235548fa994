#include "convert/char_views.h"

#include "convert/decimal.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"

std::uint64_t CConverterDlg::ReadChars(bool oem) {
    UpdateData(true);
    if (!oem) {
        return CharsValue(m_strAnsi);
    }
    return OemCharsValue(m_strOem);
}

void CConverterDlg::ShowCharField(std::uint64_t value, bool oem) {
    m_strAnsiInfo = AnsiInfo(static_cast<std::uint8_t>(value & 0xFF));
    (oem ? m_strOem : m_strAnsi) = CharField(value, oem);
    UpdateData(false);
}

void CConverterDlg::ShowChars(std::uint64_t value) {
    ShowCharField(value, false);
    ShowCharField(value, true);
}

void CConverterDlg::OnChangeAnsi() {
    UpdateData(true);
    m_nDecMode = kModeBinary;
    UpdateData(false);
    const std::uint64_t value = ReadChars(false);
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowCharField(value, true);
    ShowEbcdic(value);
}

void CConverterDlg::OnChangeOem() {
    UpdateData(true);
    m_nDecMode = kModeBinary;
    UpdateData(false);
    const std::uint64_t value = ReadChars(true);
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowCharField(value, false);
    ShowEbcdic(value);
}

void CConverterDlg::OnKillfocusAnsi() {
    m_strAnsi = Padded(kPadChars, 8, m_strAnsi);
    UpdateData(false);
}

void CConverterDlg::OnKillfocusOem() {
    m_strOem = Padded(kPadChars, 8, m_strOem);
    UpdateData(false);
}
