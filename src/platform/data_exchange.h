#pragma once

#include "convert/cstring.h"

class CDialog;

// One run of the exchange between a dialog's controls and its members.
class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Stops the exchange: the members after the failing one stay as they were.
    void Fail() { m_bFailed = true; }

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;  // true: controls to members; false: members to controls
    bool m_bFailed = false;
    int m_idLastControl = 0;
};

// The whole text of a control and a string member.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// The selected index of a drop-down list and an int member.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// The length limit of the edit exchanged last: checked on save, set on load.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
