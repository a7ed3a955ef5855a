#pragma once

#include "core/utils/undo_redo_stack.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// The sheet's two histories and the bringing of the store into line with a restored list.
class UndoRedoService {
public:
    // Snapshots share their unchanged rows with the state and with one another.
    using Snapshot = SharedRowList;

    explicit UndoRedoService(AppContainer& container);

    void pushState(Snapshot rows) { m_stack.pushState(std::move(rows)); }
    std::optional<Snapshot> undo(Snapshot currentRows) {
        return m_stack.undo(std::move(currentRows));
    }
    std::optional<Snapshot> redo(Snapshot currentRows) {
        return m_stack.redo(std::move(currentRows));
    }
    using Histories = UndoRedoStack<Snapshot>::Histories;
    Histories histories() const { return m_stack.histories(); }
    void putBack(Histories histories) { m_stack.putBack(std::move(histories)); }
    void clear() { m_stack.clear(); }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    const UndoRedoStack<Snapshot>& stack() const { return m_stack; }

    /// Makes the store hold exactly `rows` as the project's live rows, in one transaction; a
    /// failure leaves the store as it was and passes to the caller.
    QCoro::Task<> syncToDb(Snapshot rows, QString projectId);

private:
    AppContainer& m_container;
    UndoRedoStack<Snapshot> m_stack;
};
