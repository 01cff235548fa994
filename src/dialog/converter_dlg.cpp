#include "dialog/converter_dlg.h"

#include "dialog/about_dlg.h"
#include "platform/paint_dc.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/templates.h"

CConverterDlg::CConverterDlg(CDialog* pParent) : CDialog(ConverterTemplate(), pParent) {
    m_nSign = 0;
    m_nDecMode = 0;
    m_hIcon = LoadIconResource(IDR_MAINFRAME);
}

CConverterDlg::~CConverterDlg() = default;

void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BIN0, m_strBin0);
    DDV_MaxChars(pDX, m_strBin0, 8);
    DDX_Text(pDX, IDC_BIN1, m_strBin1);
    DDV_MaxChars(pDX, m_strBin1, 8);
    DDX_Text(pDX, IDC_BIN2, m_strBin2);
    DDV_MaxChars(pDX, m_strBin2, 8);
    DDX_Text(pDX, IDC_BIN3, m_strBin3);
    DDV_MaxChars(pDX, m_strBin3, 8);
    DDX_Text(pDX, IDC_DEC0, m_strDec0);
    DDV_MaxChars(pDX, m_strDec0, 6);
    DDX_Text(pDX, IDC_HEX0, m_strHex0);
    DDV_MaxChars(pDX, m_strHex0, 8);
    DDX_Text(pDX, IDC_DEC1, m_strDec1);
    DDV_MaxChars(pDX, m_strDec1, 6);
    DDX_Text(pDX, IDC_HEX1, m_strHex1);
    DDV_MaxChars(pDX, m_strHex1, 8);
    DDX_Text(pDX, IDC_BIN4, m_strBin4);
    DDV_MaxChars(pDX, m_strBin4, 8);
    DDX_Text(pDX, IDC_BIN5, m_strBin5);
    DDV_MaxChars(pDX, m_strBin5, 8);
    DDX_Text(pDX, IDC_BIN6, m_strBin6);
    DDV_MaxChars(pDX, m_strBin6, 8);
    DDX_Text(pDX, IDC_BIN7, m_strBin7);
    DDV_MaxChars(pDX, m_strBin7, 8);
    DDX_Text(pDX, IDC_DEC2, m_strDec2);
    DDV_MaxChars(pDX, m_strDec2, 6);
    DDX_Text(pDX, IDC_DEC3, m_strDec3);
    DDV_MaxChars(pDX, m_strDec3, 2);
    DDX_CBIndex(pDX, IDC_SIGN, m_nSign);
    DDX_Text(pDX, IDC_OCT0, m_strOct0);
    DDV_MaxChars(pDX, m_strOct0, 8);
    DDX_Text(pDX, IDC_OCT1, m_strOct1);
    DDV_MaxChars(pDX, m_strOct1, 8);
    DDX_Text(pDX, IDC_OCT2, m_strOct2);
    DDV_MaxChars(pDX, m_strOct2, 6);
    DDX_Text(pDX, IDC_ANSI, m_strAnsi);
    DDV_MaxChars(pDX, m_strAnsi, 8);
    DDX_Text(pDX, IDC_OEM, m_strOem);
    DDV_MaxChars(pDX, m_strOem, 8);
    DDX_Text(pDX, IDC_OCTBYTE0, m_strOctByte0);
    DDV_MaxChars(pDX, m_strOctByte0, 3);
    DDX_Text(pDX, IDC_OCTBYTE1, m_strOctByte1);
    DDV_MaxChars(pDX, m_strOctByte1, 3);
    DDX_Text(pDX, IDC_OCTBYTE2, m_strOctByte2);
    DDV_MaxChars(pDX, m_strOctByte2, 3);
    DDX_Text(pDX, IDC_OCTBYTE3, m_strOctByte3);
    DDV_MaxChars(pDX, m_strOctByte3, 3);
    DDX_Text(pDX, IDC_OCTBYTE4, m_strOctByte4);
    DDV_MaxChars(pDX, m_strOctByte4, 3);
    DDX_Text(pDX, IDC_OCTBYTE5, m_strOctByte5);
    DDV_MaxChars(pDX, m_strOctByte5, 3);
    DDX_Text(pDX, IDC_OCTBYTE6, m_strOctByte6);
    DDV_MaxChars(pDX, m_strOctByte6, 3);
    DDX_Text(pDX, IDC_OCTBYTE7, m_strOctByte7);
    DDV_MaxChars(pDX, m_strOctByte7, 3);
    DDX_Text(pDX, IDC_ANSI_INFO, m_strAnsiInfo);
    DDX_Text(pDX, IDC_EBCDIC, m_strEbcdic);
    DDV_MaxChars(pDX, m_strEbcdic, 8);
    DDX_Text(pDX, IDC_EBCDIC_INFO, m_strEbcdicInfo);
    DDX_CBIndex(pDX, IDC_DECMODE, m_nDecMode);
}

const CMessageMap& CConverterDlg::GetMessageMap() const {
    using D = CConverterDlg;
    static const CMessageMap map{
        &CDialog::GetMessageMap(),
        {
            ON<&D::OnSysCommand>(Notify::SysCommand),
            ON<&D::OnPaint>(Notify::Paint),
            ON<&D::OnQueryDragIcon>(Notify::QueryDragIcon),
            ON<&D::OnChangeBin>(Notify::Change, {IDC_BIN0, IDC_BIN1, IDC_BIN2, IDC_BIN3, IDC_BIN4,
                                                 IDC_BIN5, IDC_BIN6, IDC_BIN7}),
            ON<&D::OnChangeOct>(Notify::Change, {IDC_OCT0, IDC_OCT1, IDC_OCT2}),
            ON<&D::OnChangeOctBytes>(Notify::Change,
                                     {IDC_OCTBYTE0, IDC_OCTBYTE1, IDC_OCTBYTE2, IDC_OCTBYTE3,
                                      IDC_OCTBYTE4, IDC_OCTBYTE5, IDC_OCTBYTE6, IDC_OCTBYTE7}),
            ON<&D::OnChangeDec>(Notify::Change, {IDC_DEC0, IDC_DEC1, IDC_DEC2, IDC_DEC3}),
            ON<&D::OnChangeDec>(Notify::SelChange, {IDC_SIGN, IDC_DECMODE}),
            ON<&D::OnChangeHex>(Notify::Change, {IDC_HEX0, IDC_HEX1}),
            ON<&D::OnChangeAnsi>(Notify::Change, {IDC_ANSI}),
            ON<&D::OnChangeOem>(Notify::Change, {IDC_OEM}),
            ON<&D::OnChangeEbcdic>(Notify::Change, {IDC_EBCDIC}),
            ON<&D::OnKillfocusBin>(Notify::KillFocus, {IDC_BIN0, IDC_BIN1, IDC_BIN2, IDC_BIN3,
                                                       IDC_BIN4, IDC_BIN5, IDC_BIN6, IDC_BIN7}),
            ON<&D::OnKillfocusOct>(Notify::KillFocus, {IDC_OCT0, IDC_OCT1, IDC_OCT2}),
            ON<&D::OnKillfocusOctBytes>(Notify::KillFocus,
                                        {IDC_OCTBYTE0, IDC_OCTBYTE1, IDC_OCTBYTE2, IDC_OCTBYTE3,
                                         IDC_OCTBYTE4, IDC_OCTBYTE5, IDC_OCTBYTE6, IDC_OCTBYTE7}),
            ON<&D::OnKillfocusDec>(Notify::KillFocus, {IDC_DEC0, IDC_DEC1, IDC_DEC2, IDC_DEC3}),
            ON<&D::OnKillfocusHex>(Notify::KillFocus, {IDC_HEX0, IDC_HEX1}),
            ON<&D::OnKillfocusAnsi>(Notify::KillFocus, {IDC_ANSI}),
            ON<&D::OnKillfocusOem>(Notify::KillFocus, {IDC_OEM}),
            ON<&D::OnKillfocusEbcdic>(Notify::KillFocus, {IDC_EBCDIC}),
            // The last field of each row keeps the focus when full; octal byte 0 hands it on.
            ON<&D::OnMaxtext>(
                Notify::MaxText,
                {IDC_DEC3,     IDC_DEC2,     IDC_DEC1,     IDC_HEX1,     IDC_BIN7,     IDC_BIN6,
                 IDC_BIN5,     IDC_BIN4,     IDC_BIN3,     IDC_BIN2,     IDC_BIN1,     IDC_OCT1,
                 IDC_OCT2,     IDC_OCTBYTE0, IDC_OCTBYTE1, IDC_OCTBYTE2, IDC_OCTBYTE3, IDC_OCTBYTE4,
                 IDC_OCTBYTE5, IDC_OCTBYTE6, IDC_OCTBYTE7}),
            ON<&D::OnInfo>(Notify::Clicked, {IDC_INFO}),
            ON<&D::OnDeltaposSpin>(Notify::DeltaPos, {IDC_SPIN}),
            ON<&D::OnShiftRight0>(Notify::Clicked, {IDC_SHIFT_RIGHT0}),
            ON<&D::OnShiftLeft0>(Notify::Clicked, {IDC_SHIFT_LEFT0}),
            ON<&D::OnShiftLeft1>(Notify::Clicked, {IDC_SHIFT_LEFT1}),
            ON<&D::OnShiftRight1>(Notify::Clicked, {IDC_SHIFT_RIGHT1}),
            ON<&D::OnRotateLeft>(Notify::Clicked, {IDC_ROTATE_LEFT}),
            ON<&D::OnRotateRight>(Notify::Clicked, {IDC_ROTATE_RIGHT}),
        }};
    return map;
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(false)) {
        const CString strAboutMenu = LoadStringResource(IDS_ABOUTBOX);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu.c_str());
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    ShowAll(0);
    return true;
}

void CConverterDlg::OnOK() {
    NextDlgCtl();
}

void CConverterDlg::OnMaxtext() {
    NextDlgCtl();
}

void CConverterDlg::OnSysCommand(UINT nID, LPARAM) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if (nID == SC_MAXIMIZE) {
        // The window has one size only.
    } else {
        Default();
    }
}

void CConverterDlg::OnInfo() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

CPoint IconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

void CConverterDlg::OnPaint() {
    // Window managers draw minimised windows themselves; this paints only where one does not.
    if (!IsIconic()) {
        Default();
        return;
    }
    constexpr int kIconSize = 32;
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    const CPoint at = IconOrigin(rect.Width(), rect.Height(), kIconSize, kIconSize);
    dc.DrawIcon(at.x, at.y, m_hIcon);
}

HICON CConverterDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CConverterDlg::ShowAll(std::uint64_t value) {
    ShowBin(value);
    ShowOct(value);
    ShowOctBytes(value);
    ShowDec(value);
    ShowHex(value);
    ShowChars(value);
    ShowEbcdic(value);
}
