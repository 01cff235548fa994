#include "platform/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOption>

#include "platform/ansi_text.h"
#include "platform/panel_cache_style.h"

using namespace tavrel::convert;

namespace tavrel::platform {

CAnsiValidator::CAnsiValidator(bool upper, QObject* parent) : QValidator(parent), m_upper(upper) {}

QString CAnsiValidator::Normalized(const QString& text) const {
    QString fitted = m_ansi ? FitToAnsi(text) : text;
    if (m_upper) {
        // Character by character, so that a letter like 'ß' stays one character.
        for (QChar& c : fitted) {
            const QChar upper = c.toUpper();
            if (upper != c && FitToAnsi(QString(upper)) == QString(upper)) {
                c = upper;
            }
        }
    }
    return fitted;
}

QValidator::State CAnsiValidator::validate(QString& input, int& pos) const {
    QString normalized = Normalized(input);
    if (normalized != input) {
        // The fitted text can be shorter (a pair of surrogates becomes one character).
        pos = static_cast<int>(Normalized(input.left(pos)).size());
        input = std::move(normalized);
    }
    return Acceptable;
}

CEdit::CEdit(bool upper, QWidget* parent) : QLineEdit(parent), m_validator(upper, this) {
    setValidator(&m_validator);
    // Dropped text would bypass the fitting of pasted text.
    setAcceptDrops(false);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A validator never rejects here, so a rejection means the field is full. The edit
        // reports it in the middle of an insertion whose change it has not announced yet; the
        // notification waits until the insertion is complete, so that its change handler runs
        // first and never inside the handler of the full field.
        if (text().size() < maxLength()) {
            return;
        }
        if (m_eventDepth > 0) {
            m_fullPending = true;
        } else if (text() != m_announced) {
            // Inserted by a call, not by an event: right after the change has been handled.
            connect(this, &QLineEdit::textChanged, this, &CEdit::ReportFull,
                    Qt::SingleShotConnection);
        } else {
            ReportFull();
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { m_announced = now; });
}

bool CEdit::event(QEvent* event) {
    ++m_eventDepth;
    const bool handled = QLineEdit::event(event);
    --m_eventDepth;
    if (m_eventDepth == 0 && m_fullPending) {
        m_fullPending = false;
        ReportFull();
    }
    return handled;
}

void CEdit::ReportFull() {
    emit fieldFull();
}

bool CEdit::SetTextIfChanged(const QString& text) {
    const QString shown = m_validator.Normalized(text).left(maxLength());
    if (this->text() == shown) {
        return false;
    }
    setText(shown);
    return true;
}

void CEdit::PasteFitted(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // A character takes at most a few code units (a pair, a letter with accents), so a short
    // head of a long clipboard holds everything that can fit.
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const QString head = clip.left(4 * static_cast<qsizetype>(maxLength()) + 8);
    insert(m_validator.Ansi() ? FitToAnsi(head) : head);
}

void CEdit::SetUpDown(CUpDown* upDown) {
    m_upDown = upDown;
}

void CEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFitted();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Left to the dialog, these keys would open its window menu instead of the edit's menu.
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        ShowContextMenu();
        event->accept();
        return;
    }
    if (m_upDown != nullptr && (key == Qt::Key_Up || key == Qt::Key_Down) &&
        modifiers == Qt::NoModifier) {
        if (m_upDown->isEnabled()) {
            m_upDown->Step(key == Qt::Key_Up ? 1 : -1);
            // Screen readers do not speak a program's change of the focused field's text,
            // but they speak text that becomes selected. As in a spin box, the next digit
            // typed then replaces the stepped value.
            if (hasFocus()) {
                if (hasSelectedText()) {
                    deselect();
                }
                selectAll();
            }
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEdit::ShowContextMenu() {
    const QPoint at = cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    contextMenuEvent(&event);
}

void CEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        PasteFitted(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Qt 6.4 names none of the menu's actions; its Paste is known by its (translated) text.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().startsWith(pasteText)) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { PasteFitted(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QRect CEdit::CharacterRect(int offset) const {
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins());
    // The toolkit keeps two pixels free on either side of the text; our fields never scroll.
    constexpr int kSideMargin = 2;
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int left = area.left() + kSideMargin;
    if (align & Qt::AlignRight) {
        left = area.right() + 1 - kSideMargin - width;
    } else if (align & Qt::AlignHCenter) {
        left = area.left() + (area.width() - width) / 2;
    }
    const int x = left + metrics.horizontalAdvance(shown.left(offset));
    const int y = area.top() + (area.height() - metrics.height()) / 2;
    return {x, y, metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()};
}

void CEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu over the edit leaves the user in the field.
    if (event->reason() != Qt::PopupFocusReason) {
        emit focusLost();
    }
}

void CEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (DrawsFieldOutline(style()) || !NeedsFieldOutline(palette(), hasFrame(), hasFocus())) {
        return;
    }
    QPainter painter(this);
    FieldOutline(painter, rect(), palette());
}

CStatic::CStatic(QWidget* parent) : QLabel(parent) {}

void CStatic::SetText(const QString& text) {
    if (this->text() == text) {
        return;
    }
    setText(text);
    emit textChanged(text);
}

CDropList::CDropList(QWidget* parent) : QComboBox(parent) {}

void CDropList::keyPressEvent(QKeyEvent* event) {
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    AnnounceChoice(before);
}

void CDropList::wheelEvent(QWheelEvent* event) {
    const int before = currentIndex();
    QComboBox::wheelEvent(event);
    AnnounceChoice(before);
}

void CDropList::AnnounceChoice(int before) {
    // The open list announces its items itself; a change the program makes is no choice.
    if (currentIndex() == before || currentIndex() < 0 || !hasFocus() || view()->isVisible() ||
        !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface* item = list != nullptr ? list->child(currentIndex()) : nullptr) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

namespace {
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;
}  // namespace

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        m_repeat.setInterval(kRepeatIntervalMs);
        if (m_pressed != 0) {
            Step(m_pressed);
        }
    });
}

QSize CUpDown::sizeHint() const {
    return {16, 22};
}

void CUpDown::Step(int direction) {
    // The handler may open a modal box; no repeat may fire inside it, and none after it
    // once the button has been let go there.
    const bool repeating = m_repeat.isActive();
    m_repeat.stop();
    emit deltaPos(direction > 0 ? -1 : 1);
    if (repeating && m_pressed != 0 && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_repeat.start();
    } else if (repeating) {
        m_pressed = 0;
        update();
    }
}

void CUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    Step(m_pressed);
    if (m_pressed != 0 && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_repeat.start(kRepeatDelayMs);
    } else {
        m_pressed = 0;
        update();
    }
}

void CUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = 0;
    m_repeat.stop();
    update();
}

void CUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = halves[i];
        const bool down = (i == 0 && m_pressed == 1) || (i == 1 && m_pressed == -1);
        bevel.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &bevel, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

CButton::CButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

bool CButton::event(QEvent* event) {
    // A button receives only the shortcut of its own mnemonic. An ambiguous one moves the
    // focus, as the toolkit does.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

}  // namespace tavrel::platform
