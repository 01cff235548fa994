#pragma once

#include <QDialog>
#include <QIcon>

class CDialog;

// The dialog's window: turns keys, the close box and right clicks into commands.
class CDialogWindow : public QDialog {
  public:
    CDialogWindow(CDialog& owner, QWidget* parent, Qt::WindowFlags flags);

    // Ends the window's run; the close it causes is no close command.
    void done(int result) override;
    // Handing every size of an icon to the window system, and the window manager reading
    // them, can wait until the window has been painted on the screen.
    void SetIconWhenShown(const QIcon& icon);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ApplyPendingIcon();

    CDialog& m_owner;
    bool m_ending = false;
    bool m_iconPending = false;
    QIcon m_pendingIcon;
};
