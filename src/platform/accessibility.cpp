#include "platform/accessibility.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/controls.h"

namespace {

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    // The class name is matched exactly: a subclass may want an interface of its own.
    if (className == QLatin1String(CUpDown::staticMetaObject.className())) {
        if (auto* upDown = qobject_cast<CUpDown*>(object)) {
            return new CUpDownAccessible(upDown);
        }
    } else if (className == QLatin1String(CEdit::staticMetaObject.className())) {
        if (auto* edit = qobject_cast<CEdit*>(object)) {
            return new CEditAccessible(edit);
        }
    } else if (className == QLatin1String(CDropList::staticMetaObject.className())) {
        if (auto* list = qobject_cast<CDropList*>(object)) {
            return new CDropListAccessible(list);
        }
    }
    return nullptr;
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The relations the toolkit reports for a widget, without the label's: screen readers speak a
// label in place of the control's own name.
Relations WithoutLabel(const QAccessibleWidget& widget, QAccessible::Relation match) {
    Relations relations = widget.QAccessibleWidget::relations(match);
    relations.removeIf([](const auto& relation) { return relation.second & QAccessible::Label; });
    return relations;
}

// A range of a text of the given length, clamped to it; an end of -1 is the text's end, and a
// range that ends before it starts is empty.
std::pair<int, int> Clamped(int start, int end, qsizetype length) {
    const int size = static_cast<int>(length);
    start = std::clamp(start, 0, size);
    end = std::clamp(end < 0 ? size : end, 0, size);
    return {start, std::max(start, end)};
}

}  // namespace

CUpDownAccessible::CUpDownAccessible(CUpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

QStringList CUpDownAccessible::actionNames() const {
    return {increaseAction(), decreaseAction()};
}

void CUpDownAccessible::doAction(const QString& actionName) {
    auto* upDown = static_cast<CUpDown*>(widget());
    if (!upDown->isEnabled()) {
        return;
    }
    if (actionName == increaseAction()) {
        upDown->Step(1);
    } else if (actionName == decreaseAction()) {
        upDown->Step(-1);
    }
}

QStringList CUpDownAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

CEditAccessible::CEditAccessible(CEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

CEdit* CEditAccessible::Edit() const {
    return static_cast<CEdit*>(widget());
}

void* CEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

Relations CEditAccessible::relations(QAccessible::Relation match) const {
    return WithoutLabel(*this, match);
}

QString CEditAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Edit()->displayText();
    }
    return QAccessibleWidget::text(type);
}

void CEditAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    Edit()->setText(text);
}

QAccessible::State CEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void CEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Edit()->hasSelectedText()) {
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
}

int CEditAccessible::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

void CEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void CEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void CEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const auto [start, end] = Clamped(startOffset, endOffset, Edit()->text().size());
    Edit()->setSelection(start, end - start);
}

int CEditAccessible::cursorPosition() const {
    return Edit()->cursorPosition();
}

void CEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

QString CEditAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Edit()->displayText();
    const auto [start, end] = Clamped(startOffset, endOffset, shown.size());
    return shown.mid(start, end - start);
}

int CEditAccessible::characterCount() const {
    return static_cast<int>(Edit()->displayText().size());
}

QRect CEditAccessible::characterRect(int offset) const {
    const QRect local = Edit()->CharacterRect(offset);
    return local.isNull() ? QRect() : QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int CEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
}

void CEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString CEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void CEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void CEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void CEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Edit()->isReadOnly()) {
        return;
    }
    const auto [start, end] = Clamped(startOffset, endOffset, Edit()->text().size());
    Edit()->setText(Edit()->text().replace(start, end - start, text));
}

CDropListAccessible::CDropListAccessible(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox) {}

CDropListAccessible::~CDropListAccessible() {
    for (QAccessible::Id id : m_items) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QComboBox* CDropListAccessible::List() const {
    return static_cast<QComboBox*>(widget());
}

void* CDropListAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

Relations CDropListAccessible::relations(QAccessible::Relation match) const {
    return WithoutLabel(*this, match);
}

QString CDropListAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return List()->currentText();
    }
    return QAccessibleWidget::text(type);
}

QAccessible::State CDropListAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

int CDropListAccessible::childCount() const {
    return List()->count();
}

QAccessibleInterface* CDropListAccessible::child(int index) const {
    if (index < 0 || index >= List()->count()) {
        return nullptr;
    }
    while (m_items.size() <= static_cast<std::size_t>(index)) {
        auto* item = new CDropListItemAccessible(List(), static_cast<int>(m_items.size()));
        m_items.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
}

int CDropListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto at = std::find_if(m_items.begin(), m_items.end(), [child](QAccessible::Id id) {
        return QAccessible::accessibleInterface(id) == child;
    });
    const int index = at == m_items.end() ? -1 : static_cast<int>(at - m_items.begin());
    return index < List()->count() ? index : -1;
}

QAccessibleInterface* CDropListAccessible::childAt(int, int) const {
    // The items are drawn only while the list is open, in a window of its own.
    return nullptr;
}

QStringList CDropListAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void CDropListAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
    } else if (List()->view()->isVisible()) {
        List()->hidePopup();
    } else {
        List()->showPopup();
    }
}

QStringList CDropListAccessible::keyBindingsForAction(const QString& actionName) const {
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void CDropListAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int CDropListAccessible::selectionCount() const {
    return 0;
}

void CDropListAccessible::addSelection(int, int) {}

void CDropListAccessible::removeSelection(int) {}

void CDropListAccessible::setSelection(int, int, int) {}

int CDropListAccessible::cursorPosition() const {
    return 0;
}

void CDropListAccessible::setCursorPosition(int) {}

QString CDropListAccessible::text(int startOffset, int endOffset) const {
    const QString shown = List()->currentText();
    const auto [start, end] = Clamped(startOffset, endOffset, shown.size());
    return shown.mid(start, end - start);
}

int CDropListAccessible::characterCount() const {
    return static_cast<int>(List()->currentText().size());
}

QRect CDropListAccessible::characterRect(int offset) const {
    const QString shown = List()->currentText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    QStyleOptionComboBox option;
    option.initFrom(List());
    const QRect field = List()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, List());
    const QFontMetrics metrics(List()->font());
    const QRect local(field.left() + metrics.horizontalAdvance(shown.left(offset)),
                      field.top() + (field.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return {List()->mapToGlobal(local.topLeft()), local.size()};
}

int CDropListAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void CDropListAccessible::scrollToSubstring(int, int) {}

QString CDropListAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

CDropListItemAccessible::CDropListItemAccessible(QComboBox* list, int index)
    : m_list(list), m_index(index) {}

bool CDropListItemAccessible::isValid() const {
    return m_list != nullptr && m_index < m_list->count();
}

QObject* CDropListItemAccessible::object() const {
    return nullptr;
}

QWindow* CDropListItemAccessible::window() const {
    return m_list != nullptr ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CDropListItemAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* CDropListItemAccessible::parent() const {
    return m_list != nullptr ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
}

QAccessibleInterface* CDropListItemAccessible::child(int) const {
    return nullptr;
}

int CDropListItemAccessible::childCount() const {
    return 0;
}

int CDropListItemAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString CDropListItemAccessible::text(QAccessible::Text type) const {
    if (!isValid() || (type != QAccessible::Name && type != QAccessible::Value)) {
        return {};
    }
    return m_list->itemText(m_index);
}

void CDropListItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect CDropListItemAccessible::rect() const {
    // Closed, the list shows its current item in its own box.
    if (m_list == nullptr) {
        return {};
    }
    return {m_list->mapToGlobal(QPoint(0, 0)), m_list->size()};
}

QAccessible::Role CDropListItemAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State CDropListItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool current = m_list->currentIndex() == m_index;
    state.selectable = true;
    state.selected = current;
    state.focusable = true;
    state.focused = current && m_list->hasFocus() && !m_list->view()->isVisible();
    state.invisible = !current || !m_list->isVisible();
    state.offscreen = state.invisible;
    return state;
}

void InstallAccessibleFactories() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&CreateAccessible);
}
