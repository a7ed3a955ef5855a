/*
 * Turns the parameters of a new row into a full row value and hands it to the row repository: at
 * the next free number, at a given number, or as a batch. newRow touches no store, and the three
 * coroutines run it before their single repository call. Each of them awaits that call, so a
 * failure there reaches whoever awaits the coroutine.
 */
#include "domain/usecases/computation/add_computation_row.h"

#include <QUuid>

// Each call draws a fresh UUID, so the same parameters given twice make two distinct rows. A field
// added to Params has to be copied here too, or its value is lost without an error.
ComputationRow AddComputationRow::newRow(const Params& params) {
    return ComputationRow{
        .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .projectId = params.projectId,
        .description = params.description,
        .category = params.category,
        .customNote = params.customNote,
        .multiplier = params.multiplier,
        .length = params.length,
        .width = params.width,
        .height = params.height,
        .unitPrice = params.unitPrice,
        .categoryLocked = params.categoryLocked,
        .sectionName = params.sectionName,
        .manualQuantity = params.manualQuantity,
        .unitType = params.unitType,
        .zoneId = params.zoneId,
        .zoneName = params.zoneName,
        .calcMode = params.calcMode,
        .notes = params.notes,
        .isAccounting = params.isAccounting,
        .measurementDate = params.measurementDate,
        .laborPercent = params.laborPercent,
        .materialPercent = params.materialPercent,
        .equipmentPercent = params.equipmentPercent,
        .overheadPercent = params.overheadPercent,
        .rentalType = params.rentalType,
        .isSafety = params.isSafety,
        .priceListItemId = params.priceListItemId,
    };
}

QCoro::Task<ComputationRow> AddComputationRow::call(Params params) const {
    ComputationRow row = newRow(params);
    // The order number is read inside the insert's transaction: reading it first and inserting
    // after would let two quick additions take the same number.
    auto stored = m_repository->insertAtNextOrderNumber(std::move(row));
    co_return co_await stored;
}

QCoro::Task<ComputationRow> AddComputationRow::callAt(Params params, int orderNumber) const {
    ComputationRow row = newRow(params);
    row.orderNumber = orderNumber;
    // Passed without a move because the same row is the result below, once the store has
    // succeeded.
    auto stored = m_repository->insertAtOrderNumber(row);
    co_await stored;
    co_return row;
}

QCoro::Task<QList<ComputationRow>> AddComputationRow::callAll(QList<Params> params) const {
    QList<ComputationRow> rows;
    rows.reserve(params.size());
    for (const Params& each : params) {
        rows.append(newRow(each));
    }
    auto stored = m_repository->insertAllAtNextOrderNumber(std::move(rows));
    co_return co_await stored;
}
