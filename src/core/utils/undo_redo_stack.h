#pragma once

#include <QList>

#include <optional>

/// The undo and redo histories of one editing session. A snapshot is a value of its own; for an
/// implicitly shared list a push copies no element.
template <typename Snapshot> class UndoRedoStack {
public:
    /// The most snapshots the two histories hold together.
    static constexpr qsizetype capacity = 100;

    /// Records the state before a change; the oldest snapshot goes past the capacity, and a new
    /// change makes the undone ones unreachable.
    void pushState(Snapshot snapshot) {
        m_undoStack.append(std::move(snapshot));
        if (m_undoStack.size() > capacity) {
            m_undoStack.removeFirst();
        }
        m_redoStack.clear();
    }

    /// The snapshot to restore, none with nothing to undo; `current` becomes redoable.
    std::optional<Snapshot> undo(Snapshot current) {
        return swap(m_undoStack, m_redoStack, current);
    }
    /// The mirror of undo().
    std::optional<Snapshot> redo(Snapshot current) {
        return swap(m_redoStack, m_undoStack, current);
    }

    /// Forgets both histories.
    void clear() {
        m_undoStack.clear();
        m_redoStack.clear();
    }

    /// Both histories as they stand, for putting back.
    struct Histories {
        QList<Snapshot> undoStack;
        QList<Snapshot> redoStack;
    };
    Histories histories() const { return {m_undoStack, m_redoStack}; }
    /// Puts back histories taken before: a change that ended recording nothing leaves both as
    /// they were, the redo history included.
    void putBack(Histories histories) {
        m_undoStack = std::move(histories.undoStack);
        m_redoStack = std::move(histories.redoStack);
    }

    bool canUndo() const { return !m_undoStack.isEmpty(); }
    bool canRedo() const { return !m_redoStack.isEmpty(); }
    const QList<Snapshot>& undoStack() const { return m_undoStack; }
    const QList<Snapshot>& redoStack() const { return m_redoStack; }

private:
    // Moving one snapshot across keeps the two histories together within the capacity.
    static std::optional<Snapshot> swap(QList<Snapshot>& from, QList<Snapshot>& to,
                                        Snapshot& current) {
        if (from.isEmpty()) {
            return std::nullopt;
        }
        to.append(std::move(current));
        return from.takeLast();
    }

    QList<Snapshot> m_undoStack;
    QList<Snapshot> m_redoStack;
};
