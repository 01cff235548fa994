#pragma once

#include <memory>

#include "convert/cstring.h"
#include "platform/dialog_template.h"
#include "platform/icon.h"
#include "platform/menu.h"
#include "platform/message_map.h"
#include "platform/notify_sink.h"
#include "platform/widget_handle.h"
#include "platform/win_types.h"

namespace tavrel::platform {

class CDataExchange;

// Counters of what the dialog did; the tests and benchmarks read them.
struct CDialogStats {
    long exchanges = 0;   // UpdateData calls
    long textsSet = 0;    // control texts actually replaced by a load
    long dispatched = 0;  // notifications and commands that reached a handler
    long dropped = 0;     // notifications dropped during an exchange
};

// A dialog window built from a template, with data exchange and an event table.
class CDialog : public tavrel::platform::CNotifySink {
  public:
    explicit CDialog(const DlgTemplate& dialogTemplate, CDialog* pParentWnd = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Builds the window, initialises it and runs it until EndDialog; returns its result.
    int DoModal();
    // Builds, initialises and shows the window without a modal loop.
    bool Create();
    // Shows a built modeless window again, active, or hides it; its controls keep their state.
    void ShowWindow(bool show);
    // Whether the window is built and shown.
    bool IsWindowVisible() const;

    // Called once the controls exist: fills the lists and loads the members.
    virtual BOOL OnInitDialog();
    // Enter: saves the members and ends the dialog with IDOK.
    virtual void OnOK();
    // Escape or close: ends the dialog with IDCANCEL.
    virtual void OnCancel();

    // Copies controls to members (true) or members to controls (false).
    BOOL UpdateData(BOOL bSaveAndValidate = true);
    // Ends the dialog's run with the given result.
    void EndDialog(int result);
    // Moves the focus to the next tab stop, wrapping, and selects an edit's text.
    void NextDlgCtl();
    // A modal message box owned by this dialog; the focus returns to its control after.
    int MessageBox(const convert::CString& text, const convert::CString& caption,
                   UINT type = MB_OK);
    // The window menu, which the dialog shows on a right click, Alt+Space, Shift+F10 or the
    // Menu key.
    CMenu* GetSystemMenu(BOOL bRevert);
    // The window's icon in the task bar and the window manager's frame.
    void SetIcon(const CIcon& icon, BOOL bBigIcon);
    bool IsIconic() const;
    // The window's inside, from (0, 0); empty before the window is built.
    void GetClientRect(CRect* rect) const;
    // The platform's own handling of the message being dispatched.
    void Default();

    // The control with this ID; the handle of none if there is no such control.
    tavrel::platform::CWidget GetDlgItem(int id) const;
    // The ID of the control that has the keyboard focus in this window; 0 for none.
    int GetFocusedId() const;
    // Appends an item to a drop-down list; its selection is exchanged by index.
    void AddListItem(int id, const convert::CString& text);
    // The command Enter gives when no push button has the focus.
    int DefaultCommand() const override;
    // The window once built; the handle of none before.
    tavrel::platform::CWidget Window() const;
    const CDialogStats& Stats() const { return m_stats; }
    bool InExchange() const { return m_inExchange; }
    int Result() const { return m_result; }
    const DlgTemplate& Template() const { return m_template; }

    // Routes a notification through the event table; false if no row takes it.
    bool Dispatch(Notify code, int id, const NotifyArgs& args = {}) override;
    // Carries out a window-menu command through the event table.
    void SysCommand(UINT nID, LPARAM lParam = 0) override;

  protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual const CMessageMap& GetMessageMap() const;

  private:
    // The window, its controls and its menu: the toolkit's part, made by BuildWindow.
    struct Parts;

    bool BuildWindow();
    // Gives the first tab stop the focus unless OnInitDialog placed it.
    void FocusFirstTabStop(bool focusFirst);
    // Where DoModal puts the window: centred on its owner or the screen, or at the corner.
    void PlaceWindow();

    const DlgTemplate& m_template;
    CDialog* m_pParentWnd;
    std::unique_ptr<Parts> m_parts;
    CMenu m_systemMenu;
    CDialogStats m_stats;
    bool m_inExchange = false;
    int m_result = 0;
    struct Current {
        Notify code = Notify::Paint;
        UINT nID = 0;
        LPARAM lParam = 0;
    } m_current;
};

}  // namespace tavrel::platform
