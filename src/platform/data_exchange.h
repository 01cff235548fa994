#pragma once

#include <functional>
#include <string>

#include "convert/cstring.h"
#include "platform/control_map.h"

namespace tavrel::platform {

// One run of the exchange between a dialog's controls and its members.
class CDataExchange {
  public:
    // Shows the box of a member that does not fit its control, as the dialog's boxes are shown.
    using Reporter =
        std::function<void(const convert::CString& text, const convert::CString& caption)>;

    // textsSet counts the control texts this run replaces.
    CDataExchange(const tavrel::platform::CControlMap& controls, bool saveAndValidate,
                  Reporter report, long& textsSet)
        : m_controls(controls),
          m_report(std::move(report)),
          m_textsSet(textsSet),
          m_bSaveAndValidate(saveAndValidate) {}

    // true: controls to members; false: members to controls.
    bool Saving() const { return m_bSaveAndValidate; }
    // Whether a member failed; the members after it stay as they were.
    bool Failed() const { return m_bFailed; }
    // Stops the exchange.
    void Fail() { m_bFailed = true; }
    // The control with this ID, which the next limit check refers to.
    tavrel::platform::CWidget Visit(int id) {
        m_idLastControl = id;
        return m_controls.Find(id);
    }
    // The control visited last.
    tavrel::platform::CWidget LastControl() const { return m_controls.Find(m_idLastControl); }
    void Report(const convert::CString& text, const convert::CString& caption) const {
        m_report(text, caption);
    }
    void CountTextSet() { ++m_textsSet; }

  private:
    const tavrel::platform::CControlMap& m_controls;
    Reporter m_report;
    long& m_textsSet;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
    int m_idLastControl = 0;
};

// The whole text of a control and a string member.
void DDX_Text(CDataExchange* pDX, int id, convert::CString& value);
// The whole text of a control and a member in UTF-8, for texts beyond the ANSI code page.
void DDX_Utf8Text(CDataExchange* pDX, int id, std::string& value);
// The selected index of a drop-down list and an int member.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// The length limit of the edit exchanged last: checked on save, set on load.
void DDV_MaxChars(CDataExchange* pDX, const convert::CString& value, int maxChars);

}  // namespace tavrel::platform
