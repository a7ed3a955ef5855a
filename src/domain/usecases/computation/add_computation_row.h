#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// Appends a new row to a project's sheet with the defaults of a new row (volume mode, no zone)
/// for what is not given and the given values, in one write: the row is stored whole or not
/// at all.
class AddComputationRow {
public:
    struct Params {
        QString projectId;
        QString description;
        CategoryType category = CategoryType::newConstruction;
        double unitPrice = 0.0;
        std::optional<QString> customNote = std::nullopt;
        std::optional<double> length = std::nullopt;
        std::optional<double> width = std::nullopt;
        std::optional<double> height = std::nullopt;
        bool categoryLocked = false;
        UnitType unitType = UnitType::m2;
        QString sectionName{};
        double laborPercent = 0.0;
        double materialPercent = 0.0;
        double equipmentPercent = 0.0;
        double overheadPercent = 0.0;
        RentalType rentalType = RentalType::none;
        bool isSafety = false;
        std::optional<QString> priceListItemId = std::nullopt;
        std::optional<double> manualQuantity = std::nullopt;
        QString notes{};
        double multiplier = 1.0;
        CalcMode calcMode = CalcMode::volume;
        QString zoneId{};
        QString zoneName{};
        bool isAccounting = false;
        std::optional<QDateTime> measurementDate = std::nullopt;
    };

    explicit AddComputationRow(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    /// The row as stored, with a new identifier and the next free order number.
    QCoro::Task<ComputationRow> call(Params params) const;
    /// The row as stored at `orderNumber`, the project's live rows numbered that or more moved
    /// one number on, in one transaction.
    QCoro::Task<ComputationRow> callAt(Params params, int orderNumber) const;
    /// Adds every row in list order in one transaction, all or none; gives them as stored.
    QCoro::Task<QList<ComputationRow>> callAll(QList<Params> params) const;

    /// The new row the parameters describe, not yet stored (order number 0).
    static ComputationRow newRow(const Params& params);

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
