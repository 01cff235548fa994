#include "dialog/converter_dlg.h"

#include "dialog/about_dlg.h"
#include "dialog/inspector_dlg.h"
#include "platform/data_exchange.h"
#include "platform/paint_dc.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/templates.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;

namespace tavrel::dialog {

CConverterDlg::CConverterDlg(CDialog* pParent) : CDialog(ConverterTemplate(), pParent) {
    m_nSign = 0;
    m_nDecMode = 0;
    m_hIcon = LoadIconResource(IDR_MAINFRAME);
}

CConverterDlg::~CConverterDlg() = default;

void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (const ExchangeRow& row : ExchangeRows()) {
        if (row.index != nullptr) {
            DDX_CBIndex(pDX, row.id, this->*row.index);
            continue;
        }
        DDX_Text(pDX, row.id, this->*row.text);
        if (row.width != 0) {
            DDV_MaxChars(pDX, this->*row.text, row.width);
        }
    }
}

const CMessageMap& CConverterDlg::GetMessageMap() const {
    using D = CConverterDlg;
    using G = FieldGroup;
    static const CMessageMap map{
        &CDialog::GetMessageMap(),
        {
            ON<&D::OnSysCommand>(Notify::SysCommand),
            ON<&D::OnPaint>(Notify::Paint),
            ON<&D::OnQueryDragIcon>(Notify::QueryDragIcon),
            ON<&D::OnChangeBin>(Notify::Change, IdsOf(G::Bin)),
            ON<&D::OnChangeOct>(Notify::Change, IdsOf(G::Oct)),
            ON<&D::OnChangeOctBytes>(Notify::Change, IdsOf(G::OctBytes)),
            ON<&D::OnChangeDec>(Notify::Change, IdsOf(G::Dec)),
            ON<&D::OnChangeDec>(Notify::SelChange, {IDC_SIGN, IDC_DECMODE}),
            ON<&D::OnChangeHex>(Notify::Change, IdsOf(G::Hex)),
            ON<&D::OnChangeAnsi>(Notify::Change, IdsOf(G::Ansi)),
            ON<&D::OnChangeOem>(Notify::Change, IdsOf(G::Oem)),
            ON<&D::OnChangeEbcdic>(Notify::Change, IdsOf(G::Ebcdic)),
            ON<&D::OnKillfocusBin>(Notify::KillFocus, IdsOf(G::Bin)),
            ON<&D::OnKillfocusOct>(Notify::KillFocus, IdsOf(G::Oct)),
            ON<&D::OnKillfocusOctBytes>(Notify::KillFocus, IdsOf(G::OctBytes)),
            ON<&D::OnKillfocusDec>(Notify::KillFocus, IdsOf(G::Dec)),
            ON<&D::OnKillfocusHex>(Notify::KillFocus, IdsOf(G::Hex)),
            ON<&D::OnKillfocusAnsi>(Notify::KillFocus, IdsOf(G::Ansi)),
            ON<&D::OnKillfocusOem>(Notify::KillFocus, IdsOf(G::Oem)),
            ON<&D::OnKillfocusEbcdic>(Notify::KillFocus, IdsOf(G::Ebcdic)),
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
            ON<&D::OnInspector>(Notify::Command, {static_cast<int>(IDM_INSPECTOR)}),
        }};
    return map;
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(false)) {
        const CString strAboutMenu = LoadStringResource(IDS_ABOUTBOX);
        pSysMenu->AppendMenu(MF_STRING, IDM_INSPECTOR, "&Inspector\tCtrl+I");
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

void CConverterDlg::OnCancel() {
    if (m_inspector != nullptr) {
        m_inspector->Dismiss();
    }
    CDialog::OnCancel();
}

void CConverterDlg::OnMaxtext() {
    NextDlgCtl();
}

void CConverterDlg::OnSysCommand(UINT nID, LPARAM) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_INSPECTOR) {
        OnInspector();
    } else if (nID == SC_MAXIMIZE) {
        // The window has one size only.
    } else {
        Default();
    }
}

void CConverterDlg::OnInspector() {
    if (m_inspector != nullptr && m_inspector->IsWindowVisible()) {
        m_inspector->OnCancel();
        return;
    }
    // Made on first use, so that a start without it costs nothing.
    if (m_inspector == nullptr) {
        m_inspector = std::make_unique<CInspectorDlg>(*this);
        m_inspector->Create();
    }
    m_inspector->Follow(CurrentValue());
    m_inspector->ShowWindow(true);
}

std::uint64_t CConverterDlg::CurrentValue() {
    // Every change ends with the hex fields showing the value, and only their own typing leaves
    // them short; a short field reads as the digits it holds.
    return ReadHex();
}

void CConverterDlg::TakeValue(std::uint64_t value) {
    ShowHex(value);
    ShowAllBut(FieldGroup::Hex, value);
    UpdateData(false);
}

void CConverterDlg::FollowInInspector(std::uint64_t value) {
    if (m_inspector != nullptr && m_inspector->IsWindowVisible()) {
        m_inspector->Follow(value);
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

}  // namespace tavrel::dialog
