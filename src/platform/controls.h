#pragma once

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QWidget>

namespace tavrel::platform {

// The controls a dialog template can hold. Each reports the user's actions through
// plain signals; the dialog turns them into notifications of its event table.

// Keeps an edit's text within what an 8-bit ANSI control can hold, optionally upper-cased.
class CAnsiValidator : public QValidator {
  public:
    CAnsiValidator(bool upper, QObject* parent);
    State validate(QString& input, int& pos) const override;
    // The text the control ends up holding for the given text.
    QString Normalized(const QString& text) const;
    // Lets the control hold any Unicode text, for members kept in UTF-8.
    void SetUnicode() { m_ansi = false; }
    bool Ansi() const { return m_ansi; }

  private:
    bool m_upper;
    bool m_ansi = true;
};

class CUpDown;

// Single-line edit: reports focus loss and a refused insertion into a full field.
class CEdit : public QLineEdit {
    Q_OBJECT
  public:
    CEdit(bool upper, QWidget* parent);

    // Sets the text only if the control would show something else (keeps caret and undo).
    // Returns whether the text was set.
    bool SetTextIfChanged(const QString& text);

    // Pastes text from the clipboard as the control will hold it, so that the length limit
    // counts the characters the field keeps, not what the clipboard had.
    void PasteFitted(QClipboard::Mode mode = QClipboard::Clipboard);

    // The edit holds any Unicode text instead of the ANSI code page's.
    void SetUnicode() { m_validator.SetUnicode(); }

    // Up and Down in the edit step these arrows, as their clicks would.
    void SetUpDown(CUpDown* upDown);
    CUpDown* UpDown() const { return m_upDown; }

    // Opens the edit's own menu at the caret, as Shift+F10 or the Menu key does.
    void ShowContextMenu();

    // Where the character at offset is drawn, in the edit's coordinates; empty past the text.
    QRect CharacterRect(int offset) const;

  signals:
    void focusLost();
    void fieldFull();

  protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Raises fieldFull once the insertion that overflowed is complete.
    void ReportFull();

    CAnsiValidator m_validator;
    QPointer<CUpDown> m_upDown;
    int m_eventDepth = 0;
    bool m_fullPending = false;
    QString m_announced;  // the text of the last textChanged
};

// Static text whose changes others can follow.
class CStatic : public QLabel {
    Q_OBJECT
  public:
    explicit CStatic(QWidget* parent);

    // Sets the text and reports it if it changed.
    void SetText(const QString& text);

  signals:
    void textChanged(const QString& text);
};

// Drop-down list the user can only choose from. A choice made from the keyboard while the list
// is closed is reported to assistive technology as the focus moving to the chosen item, which
// screen readers speak; the toolkit's own change notification they ignore for lists.
class CDropList : public QComboBox {
    Q_OBJECT
  public:
    explicit CDropList(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void AnnounceChoice(int before);
};

// Two arrow buttons stacked; a press steps once, holding repeats.
class CUpDown : public QWidget {
    Q_OBJECT
  public:
    explicit CUpDown(QWidget* parent);
    QSize sizeHint() const override;

    // Steps as a click on the arrow would: +1 up, -1 down.
    void Step(int direction);

  signals:
    // The proposed position change: negative for the up arrow, positive for the down arrow.
    void deltaPos(int delta);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_pressed = 0;  // +1 up arrow held, -1 down arrow held, 0 none
    QTimer m_repeat;
};

// Push button whose mnemonic clicks it at once, on every press: the toolkit's animated click
// merges presses that follow one another within its animation.
class CButton : public QPushButton {
    Q_OBJECT
  public:
    CButton(const QString& text, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
};

}  // namespace tavrel::platform
