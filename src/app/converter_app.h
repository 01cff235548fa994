#pragma once

#include "platform/win_app.h"

// The application: runs the converter dialog and ends when it closes.
class CConverterApp : public CWinApp {
  public:
    CConverterApp();
    ~CConverterApp() override;

    BOOL InitInstance() override;
    void OnHelp() override;
};
