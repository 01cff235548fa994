#include "convert/bit_ops.h"
#include "dialog/converter_dlg.h"

// Every button works on the binary group as it stands, whatever was edited last.
void CConverterDlg::OnShiftLeft0() {
    ShowAll(ShiftLeft0(ReadBin()));
}
void CConverterDlg::OnShiftRight0() {
    ShowAll(ShiftRight0(ReadBin()));
}
void CConverterDlg::OnShiftLeft1() {
    ShowAll(ShiftLeft1(ReadBin()));
}
void CConverterDlg::OnShiftRight1() {
    ShowAll(ShiftRight1(ReadBin()));
}
void CConverterDlg::OnRotateLeft() {
    ShowAll(RotateLeft(ReadBin()));
}
void CConverterDlg::OnRotateRight() {
    ShowAll(RotateRight(ReadBin()));
}
