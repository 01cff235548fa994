#include "convert/bit_ops.h"
#include "convert/digit_filter.h"
#include "dialog/converter_dlg.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace tavrel::dialog {

// The buttons exchange as they always have: a write after each binary field that keeps a digit,
// and one after each group shown. Nothing on the screen depends on it, but the count of
// exchanges of a click is checked as it stands.
std::uint64_t CConverterDlg::ReadBinAsItStands() {
    UpdateData(true);
    for (const ExchangeRow* field : FieldsOf(FieldGroup::Bin)) {
        if (FilterDigits(this->*field->text, RowOf(FieldGroup::Bin).radix)) {
            UpdateData(false);
        }
    }
    return ReadBin();
}

void CConverterDlg::ShowAll(std::uint64_t value) {
    for (const GroupRow& row : GroupRows()) {
        (this->*row.show)(value);
        UpdateData(false);
    }
    FollowInInspector(value);
}

// Every button works on the binary group as it stands, whatever was edited last.
void CConverterDlg::OnShiftLeft0() {
    ShowAll(ShiftLeft0(ReadBinAsItStands()));
}
void CConverterDlg::OnShiftRight0() {
    ShowAll(ShiftRight0(ReadBinAsItStands()));
}
void CConverterDlg::OnShiftLeft1() {
    ShowAll(ShiftLeft1(ReadBinAsItStands()));
}
void CConverterDlg::OnShiftRight1() {
    ShowAll(ShiftRight1(ReadBinAsItStands()));
}
void CConverterDlg::OnRotateLeft() {
    ShowAll(RotateLeft(ReadBinAsItStands()));
}
void CConverterDlg::OnRotateRight() {
    ShowAll(RotateRight(ReadBinAsItStands()));
}

}  // namespace tavrel::dialog
