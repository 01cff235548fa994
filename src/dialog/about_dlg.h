#pragma once

#include "platform/cdialog.h"

// The About box: icon, product name and version, notice and contact lines, OK.
class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;
};
