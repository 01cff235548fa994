#include "convert/decimal.h"
#include "convert/digit_filter.h"
#include "convert/padding.h"
#include "dialog/converter_dlg.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace tavrel::dialog {

// A change runs two exchanges: the controls are read once, every member the change touches is
// set, and the controls are written once. Only a box comes between, and it is preceded by a
// write of its own (Report).
void CConverterDlg::OnChange(FieldGroup group) {
    UpdateData(true);
    if (RowOf(group).resetsDecMode) {
        SetMode(DecMode::kBinary);
    }
    const std::uint64_t value = ReadGroup(group);
    ShowAllBut(group, value);
    UpdateData(false);
}

void CConverterDlg::OnKillfocus(FieldGroup group) {
    const GroupRow& row = RowOf(group);
    for (const ExchangeRow* field : FieldsOf(group)) {
        CString& text = this->*field->text;
        text = Padded(row.pad, static_cast<std::size_t>(field->width), text);
    }
    UpdateData(false);
}

std::uint64_t CConverterDlg::ReadGroup(FieldGroup group) {
    const GroupRow& row = RowOf(group);
    if (row.beforeFilter != nullptr) {
        (this->*row.beforeFilter)();
    }
    if (row.radix != 0) {
        for (const ExchangeRow* field : FieldsOf(group)) {
            FilterDigits(this->*field->text, row.radix);
        }
    }
    return (this->*row.read)();
}

void CConverterDlg::ShowAllBut(FieldGroup read, std::uint64_t value) {
    for (const GroupRow& row : GroupRows()) {
        if (row.group != read) {
            (this->*row.show)(value);
        }
    }
    FollowInInspector(value);
}

void CConverterDlg::Report(const CString& text, const CString& caption) {
    UpdateData(false);
    MessageBox(text, caption, MB_ICONERROR);
}

}  // namespace tavrel::dialog
