#include "dialog/inspector_dlg.h"

#include <string_view>
#include <vector>

#include "convert/named_pages.h"
#include "dialog/converter_dlg.h"
#include "dialog/inspector_rows.h"
#include "platform/data_exchange.h"
#include "records/copybook.h"
#include "res/resource.h"
#include "res/templates.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;

namespace tavrel::dialog {

namespace {

// The real EBCDIC pages, as the command names them; the dialog's own table is no page.
std::vector<const CodePage*> EbcdicPages() {
    std::vector<const CodePage*> pages;
    for (const std::string_view name : PageNames(PageFamily::ebcdic)) {
        if (const PageChoice choice = FindCodePage(PageFamily::ebcdic, name); choice.page) {
            pages.push_back(choice.page);
        }
    }
    return pages;
}

const std::vector<const CodePage*>& Pages() {
    static const std::vector<const CodePage*> kPages = EbcdicPages();
    return kPages;
}

std::vector<int> RowEditIds() {
    std::vector<int> ids;
    for (const InspectorRow& row : InspectorRows()) {
        ids.push_back(row.editId);
    }
    return ids;
}

std::size_t IndexOf(const InspectorRow& row) {
    return static_cast<std::size_t>(row.reading);
}

}  // namespace

CInspectorDlg::CInspectorDlg(CConverterDlg& owner)
    : CDialog(InspectorTemplate(), &owner), m_owner(owner) {}

CInspectorDlg::~CInspectorDlg() = default;

void CInspectorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_INSP_ORDER, m_nOrder);
    DDX_CBIndex(pDX, IDC_INSP_SCALE, m_nScale);
    DDX_CBIndex(pDX, IDC_INSP_PAGE, m_nPage);
    DDX_Text(pDX, IDC_INSP_CLAUSES, m_strClauses);
    DDX_Utf8Text(pDX, IDC_INSP_CLAUSES_WHY, m_strClausesWhy);
    for (const InspectorRow& row : InspectorRows()) {
        // Following a keystroke, the rows whose text stayed as it was are not visited: most of
        // an exchange's cost is in the rows, and a new last byte leaves a third of them alone.
        if (m_followOnly && !pDX->Saving() && !m_stale[IndexOf(row)]) {
            continue;
        }
        DDX_Utf8Text(pDX, row.editId, m_strRows[IndexOf(row)]);
        DDX_Utf8Text(pDX, row.whyId, m_strWhys[IndexOf(row)]);
    }
}

const CMessageMap& CInspectorDlg::GetMessageMap() const {
    using D = CInspectorDlg;
    static const CMessageMap map{
        &CDialog::GetMessageMap(),
        {
            ON<&D::OnChangeRow>(Notify::Change, RowEditIds()),
            ON<&D::OnKillfocusRow>(Notify::KillFocus, RowEditIds()),
            ON<&D::OnChangeChoice>(Notify::SelChange,
                                   {IDC_INSP_ORDER, IDC_INSP_SCALE, IDC_INSP_PAGE}),
            ON<&D::OnChangeClauses>(Notify::Change, {IDC_INSP_CLAUSES}),
        }};
    return map;
}

BOOL CInspectorDlg::OnInitDialog() {
    for (std::size_t i = 0; i < Pages().size(); ++i) {
        AddListItem(IDC_INSP_PAGE, CString(Pages()[i]->name));
        if (Pages()[i]->name == "037") {
            m_nPage = static_cast<int>(i);
        }
    }
    CDialog::OnInitDialog();
    return true;
}

ReadingChoices CInspectorDlg::Choices() const {
    ReadingChoices choices;
    choices.order = m_nOrder == 1 ? ByteOrder::kLittle : ByteOrder::kBig;
    choices.scale = m_nScale < 0 ? 0 : m_nScale;
    const auto page = static_cast<std::size_t>(m_nPage);
    choices.page = m_nPage >= 0 && page < Pages().size() ? Pages()[page] : nullptr;
    choices.picture = m_picture.has_value() ? &*m_picture : nullptr;
    return choices;
}

void CInspectorDlg::Follow(std::uint64_t value) {
    m_value = value;
    ShowRows();
    m_followOnly = true;
    UpdateData(false);
    m_followOnly = false;
}

void CInspectorDlg::ShowRows() {
    const ReadingChoices choices = Choices();
    for (const InspectorRow& row : InspectorRows()) {
        const std::size_t i = IndexOf(row);
        std::string reading = ReadBytesAs(row.reading, m_value, choices);
        // A row typed into shows what was typed, not its member: it is shown again.
        m_stale[i] = m_edited[i] || !m_strWhys[i].empty() || reading != m_strRows[i];
        m_strRows[i] = std::move(reading);
        m_strWhys[i].clear();
    }
    m_edited.fill(false);
}

void CInspectorDlg::OnChangeRow(UINT nID, LPARAM) {
    if (const InspectorRow* row = InspectorRowOf(static_cast<int>(nID))) {
        m_edited[IndexOf(*row)] = true;
    }
}

void CInspectorDlg::OnKillfocusRow(UINT nID, LPARAM) {
    Commit(static_cast<int>(nID));
}

void CInspectorDlg::OnOK() {
    Commit(GetFocusedId());
}

void CInspectorDlg::Commit(int editId) {
    const InspectorRow* row = InspectorRowOf(editId);
    if (row == nullptr || !m_edited[IndexOf(*row)]) {
        return;
    }
    UpdateData(true);
    const ByteWrite written =
        WriteBytesAs(row->reading, m_strRows[IndexOf(*row)], m_value, Choices());
    if (!written.ok) {
        m_strWhys[IndexOf(*row)] = written.why;
        UpdateData(false);
        return;
    }
    // The main dialog shows the value and hands it back through Follow.
    m_owner.TakeValue(written.value);
}

void CInspectorDlg::OnChangeChoice() {
    UpdateData(true);
    ShowRows();
    UpdateData(false);
}

void CInspectorDlg::OnChangeClauses() {
    UpdateData(true);
    ReadClauses();
    ShowRows();
    UpdateData(false);
}

void CInspectorDlg::ReadClauses() {
    m_picture.reset();
    m_strClausesWhy.clear();
    if (m_strClauses.find_first_not_of(' ') == CString::npos) {
        return;
    }
    const records::FieldClausesResult read = records::ReadFieldClauses(m_strClauses);
    if (!read.ok) {
        m_strClausesWhy =
            "column " + std::to_string(read.error.place.column) + ": " + read.error.reason;
        return;
    }
    m_picture = read.field;
}

void CInspectorDlg::OnCancel() {
    Dismiss();
    m_owner.ShowWindow(true);
}

void CInspectorDlg::Dismiss() {
    // Leaving by Escape drops what was typed and not confirmed; hiding moves the focus, which
    // would otherwise write it.
    m_edited.fill(false);
    ShowWindow(false);
}

}  // namespace tavrel::dialog
