#include "dialog/about_dlg.h"

#include "res/templates.h"

CAboutDlg::CAboutDlg() : CDialog(AboutTemplate()) {}

CAboutDlg::~CAboutDlg() = default;
