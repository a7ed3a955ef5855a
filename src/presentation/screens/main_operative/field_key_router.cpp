/*
 * Filters the events of the scope's window and settles whether the focused text field or the
 * screen gets undo, redo and Escape. eventFilter acts while active, and only when the window's
 * focus item is a text field at or below the scope. For a ShortcutOverride it asks claimOf what
 * the keys mean and fieldHandles whether the field has typing of its own for them. On a KeyPress
 * it takes a plain Escape and lets other keys pass.
 */
#include "presentation/screens/main_operative/field_key_router.h"

#include <QKeyEvent>

void FieldKeyRouter::setScope(QQuickItem* scope) {
    if (m_scope == scope) {
        return;
    }
    m_scope = scope;
    m_window.follow(scope);
    emit scopeChanged();
}

void FieldKeyRouter::setActive(bool active) {
    if (m_active != active) {
        m_active = active;
        emit activeChanged();
    }
}

FieldKeyRouter::Claim FieldKeyRouter::claimOf(QKeyCombination keys) {
    // The keypad and layout group bits are dropped because the comparisons below are exact: Ctrl+Z
    // matches with either set, while Ctrl+Alt+Z gives none.
    const Qt::KeyboardModifiers modifiers =
        keys.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (keys.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        return Claim::undo;
    }
    if ((keys.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) ||
        (keys.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
        return Claim::redo;
    }
    return Claim::none;
}

bool FieldKeyRouter::isTextField(const QQuickItem* item) {
    return item != nullptr &&
           (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool FieldKeyRouter::fieldHandles(const QQuickItem* focused, Claim claim) {
    if (!isTextField(focused) || claim == Claim::none) {
        return false;
    }
    // A read-only field leaves the key to the screen, whatever its canUndo or canRedo says.
    if (focused->property("readOnly").toBool()) {
        return false;
    }
    return focused->property(claim == Claim::undo ? "canUndo" : "canRedo").toBool();
}

QQuickItem* FieldKeyRouter::focusedFieldInScope() const {
    if (m_window.window() == nullptr || m_scope == nullptr) {
        return nullptr;
    }
    QQuickItem* focused = m_window.window()->activeFocusItem();
    if (!isTextField(focused)) {
        return nullptr;
    }
    // The walk starts at the field itself, so a scope that is a text field counts as inside.
    for (const QQuickItem* item = focused; item != nullptr; item = item->parentItem()) {
        if (item == m_scope) {
            return focused;
        }
    }
    return nullptr;
}

bool FieldKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window.window() || !m_active ||
        (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) {
        return false;
    }
    QQuickItem* field = focusedFieldInScope();
    if (field == nullptr) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        const Claim claim = claimOf(key->keyCombination());
        if (claim == Claim::none || fieldHandles(field, claim)) {
            return false;
        }
        // Unclaimed by the field, the key goes on to the screen's shortcuts.
        event->ignore();
        // True keeps the event from the field, which would otherwise accept it and take the key
        // before any shortcut is tried.
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Clearing the focus along the chain, so the scope does not hand it straight back to
        // the field it last held.
        for (QQuickItem* item = field; item != nullptr && item != m_scope;
             item = item->parentItem()) {
            if (item->hasFocus()) {
                item->setFocus(false, Qt::OtherFocusReason);
            }
        }
        m_scope->forceActiveFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}
