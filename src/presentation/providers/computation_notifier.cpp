#include "presentation/providers/computation_notifier.h"

#include "core/errors/app_exceptions.h"
#include "presentation/app/app_container.h"

#include <QMetaObject>
#include <QSet>

#include <algorithm>

namespace {

void renumber(QList<ComputationRow>& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].orderNumber = static_cast<int>(i + 1);
    }
}

/// The stored form of a just-added row out of the reload (the reload's copy wins: it is what the
/// store holds), and the reload without it.
ComputationRow takeAdded(QList<ComputationRow>& reload, const ComputationRow& added) {
    const auto found = std::find_if(reload.begin(), reload.end(),
                                    [&](const ComputationRow& row) { return row.id == added.id; });
    if (found == reload.end()) {
        return added;
    }
    ComputationRow stored = *found;
    reload.erase(found);
    return stored;
}

qsizetype indexOfRow(const QList<ComputationRow>& rows, const QString& rowId) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id == rowId) {
            return i;
        }
    }
    return -1;
}

} // namespace

ComputationNotifier::ComputationNotifier(AppContainer& container, QString projectId,
                                         QObject* parent)
    : StateNotifier<ComputationState>(ComputationState::initial(), parent)
    , m_container(container)
    , m_projectId(std::move(projectId))
    , m_crud(container, m_projectId)
    , m_undoRedo(container) {
    // The first frame shows an empty sheet; the rows are read right after.
    QMetaObject::invokeMethod(
        this, [this] { loadRows(); }, Qt::QueuedConnection);
}

void ComputationNotifier::writeState(ComputationState next) {
    next.canUndo = m_undoRedo.canUndo();
    next.canRedo = m_undoRedo.canRedo();
    setState(std::move(next));
}

void ComputationNotifier::pushUndo() {
    m_undoRedo.pushState(state().rows);
}

void ComputationNotifier::fail(const std::exception_ptr& failure) {
    writeState(state().copyWith({.error = describeException(failure)}));
}

QCoro::Task<> ComputationNotifier::reloadNow() {
    writeState(state().copyWith({.isLoading = true}));
    try {
        auto loading = m_crud.loadAll();
        QList<ComputationRow> rows = co_await loading;
        writeState(ComputationState{.rows = std::move(rows)});
    } catch (...) {
        writeState(state().copyWith(
            {.isLoading = false, .error = describeException(std::current_exception())}));
    }
}

QCoro::Task<bool> ComputationNotifier::loadRows() {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    auto reloading = reloadNow();
    co_await reloading;
    co_return !state().error.has_value();
}

QCoro::Task<bool> ComputationNotifier::reloadAfterCurrencySwitch() {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    m_undoRedo.clear();
    auto reloading = reloadNow();
    co_await reloading;
    co_return !state().error.has_value();
}

template <typename Work> QCoro::Task<bool> ComputationNotifier::mutate(Work work) {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    // Taken before any store call, so an undo after a failed step restores the same rows.
    pushUndo();
    std::exception_ptr failure;
    try {
        auto running = work();
        co_return co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    fail(failure);
    co_return false;
}

QCoro::Task<bool> ComputationNotifier::placeAddedRow(ComputationRow added, qsizetype position,
                                                     QString afterRowId) {
    auto reloading = m_crud.loadAll();
    QList<ComputationRow> rows = co_await reloading;
    if (rows.isEmpty()) {
        auto loading = reloadNow();
        co_await loading;
        co_return !state().error.has_value();
    }
    ComputationRow placed = takeAdded(rows, added);
    if (!afterRowId.isEmpty()) {
        const qsizetype original = indexOfRow(rows, afterRowId);
        position = original < 0 ? rows.size() : original + 1;
    }
    rows.insert(std::clamp<qsizetype>(position, 0, rows.size()), std::move(placed));
    renumber(rows);
    writeState(state().copyWith({.rows = rows}));
    auto ordering = m_crud.storeOrder(rows);
    co_await ordering;
    co_return true;
}

QCoro::Task<bool> ComputationNotifier::addRow(NewRowValues values) {
    return mutate([this, values]() -> QCoro::Task<bool> {
        auto adding = m_crud.add(values);
        ComputationRow added = co_await adding;
        QList<ComputationRow> rows = state().rows;
        rows.append(std::move(added));
        writeState(state().copyWith({.rows = std::move(rows)}));
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::updateRow(ComputationRow row) {
    return mutate([this, row]() -> QCoro::Task<bool> {
        auto storing = m_crud.update(row);
        co_await storing;
        QList<ComputationRow> rows = state().rows;
        for (ComputationRow& shown : rows) {
            if (shown.id == row.id) {
                shown = row;
            }
        }
        writeState(state().copyWith({.rows = std::move(rows)}));
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::deleteRow(QString rowId) {
    return mutate([this, rowId]() -> QCoro::Task<bool> {
        auto deleting = m_crud.deleteRow(rowId);
        co_await deleting;
        QList<ComputationRow> rows = state().rows;
        rows.removeIf([&](const ComputationRow& row) { return row.id == rowId; });
        writeState(state().copyWith({.rows = std::move(rows)}));
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::insertRowAt(int index, NewRowValues values) {
    values.category = CategoryType::newConstruction;
    return mutate([this, index, values]() -> QCoro::Task<bool> {
        auto adding = m_crud.add(values);
        ComputationRow added = co_await adding;
        auto placing = placeAddedRow(added, index, QString());
        co_return co_await placing;
    });
}

QCoro::Task<bool> ComputationNotifier::duplicateRow(ComputationRow row) {
    return mutate([this, row]() -> QCoro::Task<bool> {
        // Only what describes the work is copied; the copy starts as a new row otherwise.
        const NewRowValues copy{
            .category = row.category,
            .description = row.description,
            .unitPrice = row.unitPrice,
            .categoryLocked = row.categoryLocked,
            .customNote = row.customNote,
            .length = row.length,
            .width = row.width,
            .height = row.height,
        };
        auto adding = m_crud.add(copy);
        ComputationRow added = co_await adding;
        auto placing = placeAddedRow(added, 0, row.id);
        co_return co_await placing;
    });
}

QCoro::Task<bool> ComputationNotifier::clearAllRows() {
    return mutate([this]() -> QCoro::Task<bool> {
        auto clearing = m_crud.clearAll(state().rows);
        co_await clearing;
        writeState(ComputationState::initial());
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::bulkDelete(QStringList rowIds) {
    return mutate([this, rowIds]() -> QCoro::Task<bool> {
        auto deleting = m_crud.bulkDeleteIds(rowIds);
        co_await deleting;
        const QSet<QString> gone(rowIds.cbegin(), rowIds.cend());
        QList<ComputationRow> rows = state().rows;
        rows.removeIf([&](const ComputationRow& row) { return gone.contains(row.id); });
        renumber(rows);
        writeState(state().copyWith({.rows = rows}));
        if (!rows.isEmpty()) {
            auto ordering = m_crud.storeOrder(rows);
            co_await ordering;
        }
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::undo() {
    auto restoring = restore(History::undo);
    co_return co_await restoring;
}

QCoro::Task<bool> ComputationNotifier::redo() {
    auto restoring = restore(History::redo);
    co_return co_await restoring;
}

QCoro::Task<bool> ComputationNotifier::restore(History history) {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    const QList<ComputationRow> current = state().rows;
    const std::optional<QList<ComputationRow>> snapshot =
        history == History::undo ? m_undoRedo.undo(current) : m_undoRedo.redo(current);
    if (!snapshot) {
        co_return true;
    }
    // The sheet shows the restored rows at once; the store follows.
    writeState(state().copyWith({.rows = *snapshot}));
    std::optional<QString> failure;
    try {
        auto syncing = m_undoRedo.syncToDb(*snapshot, m_projectId);
        co_await syncing;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!failure) {
        co_return true;
    }
    // The store kept its rows: the step goes back on its history (the opposite move) and the
    // sheet shows what the store holds.
    if (history == History::undo) {
        m_undoRedo.redo(*snapshot);
    } else {
        m_undoRedo.undo(*snapshot);
    }
    auto reloading = reloadNow();
    co_await reloading;
    writeState(state().copyWith({.error = failure}));
    co_return false;
}

RowOrderService& ComputationNotifier::order() {
    if (!m_order) {
        m_order = std::make_unique<RowOrderService>(
            [container = &m_container] { return container->reorderComputationRowsProvider(); });
    }
    return *m_order;
}

QCoro::Task<bool> ComputationNotifier::rearrange(Arrange arrange) {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    pushUndo();
    try {
        const QList<ComputationRow> rows = arrange(state().rows);
        writeState(state().copyWith({.rows = rows}));
        auto storing = order().persist(rows);
        co_await storing;
        co_return true;
    } catch (...) {
        fail(std::current_exception());
    }
    co_return false;
}

// The sorts and the reorder are plain calls handing their arrangement to the one coroutine, so
// no temporary lives across a suspension.
QCoro::Task<bool> ComputationNotifier::reorderRows(QList<ComputationRow> rows) {
    // The given order replaces whatever the sheet shows when this operation's turn comes.
    return rearrange([rows = std::move(rows)](QList<ComputationRow>) {
        return RowOrderService::renumber(rows);
    });
}

QCoro::Task<bool> ComputationNotifier::sortBySection() {
    return rearrange(&RowOrderService::sortBySection);
}

QCoro::Task<bool> ComputationNotifier::sortByZone() {
    return rearrange(&RowOrderService::sortByZone);
}

QCoro::Task<bool> ComputationNotifier::sortByTotal() {
    return rearrange(&RowOrderService::sortByTotal);
}

QCoro::Task<bool> ComputationNotifier::sortByDescription() {
    return rearrange(&RowOrderService::sortByDescription);
}

QCoro::Task<bool> ComputationNotifier::sortByCategory() {
    return rearrange(&RowOrderService::sortByCategory);
}

TemplateOpsService& ComputationNotifier::templates() {
    if (!m_templates) {
        m_templates = std::make_unique<TemplateOpsService>(TemplateOpsService::Sources{
            .templates = [container =
                              &m_container] { return container->templateServiceProvider(); },
            .addRow = [container = &m_container] { return container->addComputationRowProvider(); },
            .activeProjectId = [this] { return m_projectId; },
        });
    }
    return *m_templates;
}

QCoro::Task<bool> ComputationNotifier::saveAsTemplate(QString name) {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    try {
        const QList<ComputationRow> rows = state().rows;
        auto saving = templates().saveAsTemplate(std::move(name), rows);
        co_await saving;
        co_return true;
    } catch (...) {
        fail(std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> ComputationNotifier::loadFromTemplate(QString templateId) {
    if (m_retired) {
        co_return false;
    }
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    pushUndo();
    std::exception_ptr failure;
    try {
        auto adding = templates().loadFromTemplate(std::move(templateId));
        co_await adding;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        fail(failure);
        co_return false;
    }
    auto reloading = reloadNow();
    co_await reloading;
    co_return !state().error.has_value();
}

void ComputationNotifier::retire() {
    if (m_retired) {
        return;
    }
    m_retired = true;
    connect(&m_queue, &TaskQueue::idle, this, &ComputationNotifier::scheduleDisposal);
    scheduleDisposal();
}

void ComputationNotifier::scheduleDisposal() {
    // Checked again from the event loop: the turn that just ended may still be unwinding.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_queue.isBusy()) {
                deleteLater();
            }
        },
        Qt::QueuedConnection);
}
