/*
 * Writes a restored snapshot back to the store as the project's live rows.
 */
#include "presentation/providers/computation/undo_redo_service.h"

#include "domain/repositories/computation_row_repository.h"
#include "presentation/app/app_container.h"

UndoRedoService::UndoRedoService(AppContainer& container)
    : m_container(container) {}

QCoro::Task<> UndoRedoService::syncToDb(Snapshot rows, QString projectId) {
    const auto repository = m_container.computationRowRepositoryProvider();
    // The repository takes plain rows, so the shared ones are copied out with their order numbers.
    QList<ComputationRow> live = rows.toList();
    auto replaced = repository->replaceLiveRows(std::move(projectId), std::move(live));
    co_await replaced;
}
