#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "convert/byte_readings.h"
#include "convert/cstring.h"
#include "convert/field_spec.h"
#include "platform/cdialog.h"

namespace tavrel::dialog {

class CConverterDlg;

// The inspector: the main dialog's eight bytes read as every kind of field, one row each, live
// and both ways. A modeless companion of the main dialog, which owns it and tells it every new
// value; a value typed into a row and confirmed goes back to the main dialog.
class CInspectorDlg : public platform::CDialog {
  public:
    explicit CInspectorDlg(CConverterDlg& owner);
    ~CInspectorDlg() override;

    platform::BOOL OnInitDialog() override;
    // Enter writes the focused row's value into the bytes.
    void OnOK() override;
    // Escape, Ctrl+I and the close box hide the window; the next opening shows it as it was.
    void OnCancel() override;
    // Hides the window, dropping what was typed and not confirmed, and leaves the focus where
    // it goes: for the main window's own ending.
    void Dismiss();

    // The main dialog's value: every row shows it.
    void Follow(std::uint64_t value);
    std::uint64_t Value() const { return m_value; }
    // The choices the rows are read with, as the lists and the picture stand.
    convert::ReadingChoices Choices() const;

    int m_nOrder = 0;  // index of the byte-order list: 0 big-endian, 1 little-endian
    int m_nScale = 0;  // index of the scale list, which is the scale
    int m_nPage = 0;   // index of the code-page list
    convert::CString m_strClauses;
    std::string m_strClausesWhy;
    std::array<std::string, convert::kByteReadingCount> m_strRows;
    std::array<std::string, convert::kByteReadingCount> m_strWhys;

    // Handlers.
    void OnChangeRow(platform::UINT nID, platform::LPARAM);
    void OnKillfocusRow(platform::UINT nID, platform::LPARAM);
    void OnChangeChoice();
    void OnChangeClauses();

  protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
    const platform::CMessageMap& GetMessageMap() const override;

  private:
    // Every row's text for the value; the refusals cleared.
    void ShowRows();
    // Writes the row's typed value into the bytes, or says why beside it.
    void Commit(int editId);
    void ReadClauses();

    CConverterDlg& m_owner;
    std::uint64_t m_value = 0;
    std::optional<convert::FieldSpec> m_picture;
    // Rows typed into since they were last shown: only these are written on Enter or focus loss.
    std::array<bool, convert::kByteReadingCount> m_edited{};
    // Rows whose shown text may differ from their members since the last exchange.
    std::array<bool, convert::kByteReadingCount> m_stale{};
    // The exchange of Follow: members to controls, the stale rows only.
    bool m_followOnly = false;
};

}  // namespace tavrel::dialog
