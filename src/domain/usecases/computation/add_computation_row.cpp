#include "domain/usecases/computation/add_computation_row.h"

#include <QUuid>

QCoro::Task<ComputationRow> AddComputationRow::call(Params params) const {
    ComputationRow row{
        .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .projectId = params.projectId,
        .description = params.description,
        .category = params.category,
        .customNote = params.customNote,
        .multiplier = 1.0,
        .length = params.length,
        .width = params.width,
        .height = params.height,
        .unitPrice = params.unitPrice,
        .categoryLocked = params.categoryLocked,
        .sectionName = params.sectionName,
        .unitType = params.unitType,
        .calcMode = CalcMode::volume,
        .laborPercent = params.laborPercent,
        .materialPercent = params.materialPercent,
        .equipmentPercent = params.equipmentPercent,
        .overheadPercent = params.overheadPercent,
        .rentalType = params.rentalType,
        .isSafety = params.isSafety,
        .priceListItemId = params.priceListItemId,
    };
    // The order number is read inside the insert's transaction: reading it first and inserting
    // after would let two quick additions take the same number.
    auto stored = m_repository->insertAtNextOrderNumber(std::move(row));
    co_return co_await stored;
}
