/*
 * Turns the sheet's row operations into calls on objects fetched from the container at the time of
 * each call. The values for a new row go through paramsOf, whether add, addAt or addAll stores
 * them or rowsOf only builds the rows, so a row checked beforehand is described just like the one
 * sent to the store. Nothing is cached or caught here: results are passed on as awaited, and an
 * exception reaches the awaiting caller.
 */
#include "presentation/providers/computation/row_crud_service.h"

#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/computation/add_computation_row.h"
#include "domain/usecases/computation/delete_computation_row.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "domain/usecases/computation/update_computation_row.h"
#include "presentation/app/app_container.h"

namespace {
// A share of 0, below 0 or not a number stays unset (0): `share > 0` is false for NaN.
double positiveShare(double share) {
    // 12.5 stays 12.5 and -5 becomes 0; there is no upper limit, so 150 stays 150.
    return share > 0.0 ? share : 0.0;
}
} // namespace

// The container is held by reference and must outlive the service.
RowCrudService::RowCrudService(AppContainer& container, QString projectId)
    : m_container(container)
    , m_projectId(std::move(projectId)) {}

QCoro::Task<QList<ComputationRow>> RowCrudService::loadAll() {
    const auto useCase = m_container.getAllComputationRowsProvider();
    QString projectId = m_projectId;
    auto rows = useCase->call(projectId);
    co_return co_await rows;
}

AddComputationRow::Params RowCrudService::paramsOf(const NewRowValues& values) const {
    // A field added to NewRowValues must be copied here too, or its value is silently left out of
    // the new row. Only the four percentages are adjusted; the rest, manualQuantity and multiplier
    // included, pass as given.
    return AddComputationRow::Params{
        .projectId = m_projectId,
        .description = values.description,
        .category = values.category,
        .unitPrice = values.unitPrice,
        .customNote = values.customNote,
        .length = values.length,
        .width = values.width,
        .height = values.height,
        .categoryLocked = values.categoryLocked,
        .unitType = values.unitType,
        .sectionName = values.sectionName,
        .laborPercent = positiveShare(values.laborPercent),
        .materialPercent = positiveShare(values.materialPercent),
        .equipmentPercent = positiveShare(values.equipmentPercent),
        .overheadPercent = positiveShare(values.overheadPercent),
        .rentalType = values.rentalType,
        .isSafety = values.isSafety,
        .priceListItemId = values.priceListItemId,
        .manualQuantity = values.manualQuantity,
        .notes = values.notes,
        .multiplier = values.multiplier,
        .calcMode = values.calcMode,
        .zoneId = values.zoneId,
        .zoneName = values.zoneName,
        .isAccounting = values.isAccounting,
        .measurementDate = values.measurementDate,
    };
}

QList<ComputationRow> RowCrudService::rowsOf(const QList<NewRowValues>& values) const {
    QList<ComputationRow> rows;
    rows.reserve(values.size());
    for (const NewRowValues& each : values) {
        // newRow is called on the class, without a use case from the container; each value gives
        // one row at the same position.
        rows.append(AddComputationRow::newRow(paramsOf(each)));
    }
    return rows;
}

QCoro::Task<ComputationRow> RowCrudService::add(NewRowValues values) {
    const auto useCase = m_container.addComputationRowProvider();
    auto stored = useCase->call(paramsOf(values));
    co_return co_await stored;
}

QCoro::Task<ComputationRow> RowCrudService::addAt(NewRowValues values, int orderNumber) {
    const auto useCase = m_container.addComputationRowProvider();
    auto stored = useCase->callAt(paramsOf(values), orderNumber);
    co_return co_await stored;
}

QCoro::Task<QList<ComputationRow>> RowCrudService::addAll(QList<NewRowValues> values) {
    const auto useCase = m_container.addComputationRowProvider();
    // All values are converted before the one callAll, which gets the whole list so that the rows
    // can be stored together.
    QList<AddComputationRow::Params> all;
    all.reserve(values.size());
    for (const NewRowValues& each : values) {
        all.append(paramsOf(each));
    }
    auto stored = useCase->callAll(std::move(all));
    co_return co_await stored;
}

QCoro::Task<> RowCrudService::update(ComputationRow row) {
    const auto useCase = m_container.updateComputationRowProvider();
    auto stored = useCase->call(row);
    co_await stored;
}

QCoro::Task<> RowCrudService::deleteRow(QString rowId) {
    const auto useCase = m_container.deleteComputationRowProvider();
    auto deleted = useCase->call(rowId);
    co_await deleted;
}

QCoro::Task<> RowCrudService::bulkDeleteIds(QStringList rowIds) {
    // Unlike deleteRow, this goes straight to the repository, with the whole list in one call.
    const auto repository = m_container.computationRowRepositoryProvider();
    auto deleted = repository->batchDeleteIds(rowIds);
    co_await deleted;
}
