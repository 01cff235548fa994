#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "convert/cstring.h"
#include "convert/decimal.h"
#include "dialog/field_table.h"
#include "platform/cdialog.h"

namespace tavrel::dialog {

class CInspectorDlg;

// The main window: every notation of one 64-bit value, converted live while the user types.
// Its state is the text of its fields; a value exists only while a handler runs.
class CConverterDlg : public platform::CDialog {
  public:
    using FieldGroup = tavrel::dialog::FieldGroup;

    explicit CConverterDlg(platform::CDialog* pParent = nullptr);
    ~CConverterDlg() override;

    platform::BOOL OnInitDialog() override;
    // Enter moves the focus on, as a full field does; the dialog never closes on it.
    void OnOK() override;
    // Escape and the close box end the dialog, and the inspector goes with the window it reads.
    void OnCancel() override;

    convert::CString m_strBin0;
    convert::CString m_strBin1;
    convert::CString m_strBin2;
    convert::CString m_strBin3;
    convert::CString m_strDec0;
    convert::CString m_strHex0;
    convert::CString m_strDec1;
    convert::CString m_strHex1;
    convert::CString m_strBin4;
    convert::CString m_strBin5;
    convert::CString m_strBin6;
    convert::CString m_strBin7;
    convert::CString m_strDec2;
    convert::CString m_strDec3;
    int m_nSign;  // the sign list's index, exchanged with the list
    convert::CString m_strOct0;
    convert::CString m_strOct1;
    convert::CString m_strOct2;
    convert::CString m_strAnsi;
    convert::CString m_strOem;
    convert::CString m_strOctByte0;
    convert::CString m_strOctByte1;
    convert::CString m_strOctByte2;
    convert::CString m_strOctByte3;
    convert::CString m_strOctByte4;
    convert::CString m_strOctByte5;
    convert::CString m_strOctByte6;
    convert::CString m_strOctByte7;
    convert::CString m_strAnsiInfo;
    convert::CString m_strEbcdic;
    convert::CString m_strEbcdicInfo;
    int m_nDecMode;  // the decimal-mode list's index, exchanged with the list
    platform::HICON m_hIcon;

    // Read: the group's filtered members to the value; a correction is reported in a box.
    // Show: the value to the group's members. The field table names them per group.
    std::uint64_t ReadBin();
    void ShowBin(std::uint64_t value);
    std::uint64_t ReadHex();
    void ShowHex(std::uint64_t value);
    std::uint64_t ReadOct();
    void ShowOct(std::uint64_t value);
    std::uint64_t ReadOctBytes();
    void ShowOctBytes(std::uint64_t value);
    void TakeSign();
    std::uint64_t ReadDec();
    void ShowDec(std::uint64_t value);
    std::uint64_t ReadAnsi();
    void ShowAnsi(std::uint64_t value);
    std::uint64_t ReadOem();
    void ShowOem(std::uint64_t value);
    std::uint64_t ReadEbcdic();
    void ShowEbcdic(std::uint64_t value);

    // Change handlers: read the group, show the value in every other group.
    void OnChangeBin() { OnChange(FieldGroup::Bin); }
    void OnChangeHex() { OnChange(FieldGroup::Hex); }
    void OnChangeOct() { OnChange(FieldGroup::Oct); }
    void OnChangeOctBytes() { OnChange(FieldGroup::OctBytes); }
    void OnChangeDec() { OnChange(FieldGroup::Dec); }
    void OnChangeAnsi() { OnChange(FieldGroup::Ansi); }
    void OnChangeOem() { OnChange(FieldGroup::Oem); }
    void OnChangeEbcdic() { OnChange(FieldGroup::Ebcdic); }

    // Focus-loss handlers: pad every field of the group to its full width.
    void OnKillfocusBin() { OnKillfocus(FieldGroup::Bin); }
    void OnKillfocusOct() { OnKillfocus(FieldGroup::Oct); }
    void OnKillfocusOctBytes() { OnKillfocus(FieldGroup::OctBytes); }
    void OnKillfocusDec() { OnKillfocus(FieldGroup::Dec); }
    void OnKillfocusHex() { OnKillfocus(FieldGroup::Hex); }
    void OnKillfocusAnsi() { OnKillfocus(FieldGroup::Ansi); }
    void OnKillfocusOem() { OnKillfocus(FieldGroup::Oem); }
    void OnKillfocusEbcdic() { OnKillfocus(FieldGroup::Ebcdic); }

    // A full field hands the focus on to the next one.
    void OnMaxtext();

    // Bit operations on the value of the binary group.
    void OnShiftLeft0();
    void OnShiftRight0();
    void OnShiftLeft1();
    void OnShiftRight1();
    void OnRotateLeft();
    void OnRotateRight();

    // The up-down arrows step the decimal number by one.
    void OnDeltaposSpin(platform::NMHDR* pNMHDR, platform::LRESULT* pResult);

    // Ctrl+I and the window menu's item: opens the inspector, or closes it when it is open.
    void OnInspector();
    // The inspector, once opened; nullptr before.
    CInspectorDlg* Inspector() const { return m_inspector.get(); }
    // A value written in the inspector, shown as if typed into the hex fields.
    void TakeValue(std::uint64_t value);
    // The value the fields show.
    std::uint64_t CurrentValue();

    // The window commands and the About box.
    void OnSysCommand(platform::UINT nID, platform::LPARAM lParam);
    void OnInfo();
    void OnPaint();
    platform::HICON OnQueryDragIcon();

  protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
    const platform::CMessageMap& GetMessageMap() const override;

  private:
    std::array<convert::CString*, 8> BinMembers();
    std::array<convert::CString*, 2> HexMembers();
    std::array<convert::CString*, 3> OctMembers();
    std::array<convert::CString*, 8> OctByteMembers();
    std::array<convert::CString*, 4> DecMembers();
    // One keystroke or list choice in the group: a read of the controls, the group read and
    // every other group shown, a write of the controls.
    void OnChange(FieldGroup group);
    void OnKillfocus(FieldGroup group);
    // The group's fields to the value: the step before the filter, the filter, the reading.
    std::uint64_t ReadGroup(FieldGroup group);
    // Shows the value in every group but the one read.
    void ShowAllBut(FieldGroup read, std::uint64_t value);
    // The controls show the corrected fields while the box reports the correction.
    void Report(const convert::CString& text, const convert::CString& caption);
    // The bit buttons' read of the binary group and show of the result in every group.
    std::uint64_t ReadBinAsItStands();
    void ShowAll(std::uint64_t value);
    // The selections of the sign and decimal-mode lists, the one place where their indexes
    // become a sign or a mode and back.
    convert::DecSign Sign() const { return convert::SignOfIndex(m_nSign); }
    void SetSign(convert::DecSign sign) { m_nSign = convert::SignIndex(sign); }
    convert::DecMode Mode() const { return convert::ModeOfIndex(m_nDecMode); }
    void SetMode(convert::DecMode mode) { m_nDecMode = convert::ModeIndex(mode); }
    // Tells an open inspector the value every group now shows.
    void FollowInInspector(std::uint64_t value);

    std::unique_ptr<CInspectorDlg> m_inspector;
};

// Where a minimised window draws its icon: centred, the division truncating toward zero.
platform::CPoint IconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

}  // namespace tavrel::dialog
