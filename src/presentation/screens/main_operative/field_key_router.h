#pragma once

#include "presentation/widgets/common/window_event_watch.h"

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

/// Shares the undo and redo keys between the text fields of a screen and the screen's own
/// shortcuts, and lets Escape end a field's editing.
///
/// A text field claims Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z for itself whether or not it has
/// anything to take back, so a field that was just tabbed into would swallow the screen's undo.
/// While `active`, a field inside `scope` keeps such a key only while it has typing of its own
/// to undo or redo; otherwise the key goes on to the screen's shortcuts. Escape in such a field
/// hands the focus back to the scope.
class FieldKeyRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    enum class Claim { undo, redo, none };

    explicit FieldKeyRouter(QObject* parent = nullptr)
        : QObject(parent) {}

    QQuickItem* scope() const { return m_scope; }
    void setScope(QQuickItem* scope);
    bool active() const { return m_active; }
    void setActive(bool active);

    /// Which of the screen's keys the combination is.
    static Claim claimOf(QKeyCombination keys);
    /// Whether the focused item is a text field with typing of its own to take back (undo) or
    /// bring again (redo).
    static bool fieldHandles(const QQuickItem* focused, Claim claim);
    /// Whether the item is a text field: a line or a block of editable text.
    static bool isTextField(const QQuickItem* item);

signals:
    void scopeChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickItem* focusedFieldInScope() const;

    QPointer<QQuickItem> m_scope;
    WindowEventWatch m_window{this};
    bool m_active = false;
};
