#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"
#include "dialog/members.h"

std::array<CString*, 3> CConverterDlg::OctMembers() {
    return {&m_strOct0, &m_strOct1, &m_strOct2};
}

std::array<CString*, 8> CConverterDlg::OctByteMembers() {
    return {&m_strOctByte0, &m_strOctByte1, &m_strOctByte2, &m_strOctByte3,
            &m_strOctByte4, &m_strOctByte5, &m_strOctByte6, &m_strOctByte7};
}

std::uint64_t CConverterDlg::ReadOct() {
    UpdateData(true);
    for (CString* field : {&m_strOct2, &m_strOct1, &m_strOct0}) {
        if (FilterDigits(*field, 8)) {
            UpdateData(false);
        }
    }
    if (CorrectOctTop(m_strOct2)) {
        UpdateData(false);
        MessageBox(OctalOverflowText(kOctal64Limit), kOctalCaption, MB_ICONERROR);
    }
    return OctValue(Values(OctMembers()));
}

void CConverterDlg::ShowOct(std::uint64_t value) {
    Assign(OctMembers(), OctFields(value));
    UpdateData(false);
}

std::uint64_t CConverterDlg::ReadOctBytes() {
    UpdateData(true);
    const auto members = OctByteMembers();
    for (auto field = members.rbegin(); field != members.rend(); ++field) {
        if (FilterDigits(**field, 8)) {
            UpdateData(false);
        }
    }
    for (CString* field : members) {
        if (CorrectOctByte(*field)) {
            UpdateData(false);
            MessageBox(OctalOverflowText(kOctal8Limit), kOctalCaption, MB_ICONERROR);
        }
    }
    return OctBytesValue(Values(members));
}

void CConverterDlg::ShowOctBytes(std::uint64_t value) {
    Assign(OctByteMembers(), OctByteFields(value));
    UpdateData(false);
}

void CConverterDlg::OnChangeOct() {
    const std::uint64_t value = ReadOct();
    ShowBin(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
}

void CConverterDlg::OnChangeOctBytes() {
    const std::uint64_t value = ReadOctBytes();
    ShowBin(value);
    ShowOct(value);
    ShowDec(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
}

void CConverterDlg::OnKillfocusOct() {
    m_strOct0 = Padded(kPad8, 8, m_strOct0);
    m_strOct1 = Padded(kPad8, 8, m_strOct1);
    m_strOct2 = Padded(kPad6, 6, m_strOct2);
    UpdateData(false);
}

void CConverterDlg::OnKillfocusOctBytes() {
    for (CString* field : OctByteMembers()) {
        *field = Padded(kPad3, 3, *field);
    }
    UpdateData(false);
}
