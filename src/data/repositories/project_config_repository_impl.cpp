#include "data/repositories/project_config_repository_impl.h"

#include "data/database/database_helper.h"
#include "data/database/finite_value.h"
#include "data/database/run_or_raise.h"
#include "data/database/write_transaction.h"
#include "data/mappers/project_config_mapper.h"
#include "data/repositories/price_list_repository_impl.h"
#include "data/repositories/record_query.h"
#include "domain/contract/variant_bounds.h"

#include <SQLiteCpp/Statement.h>
#include <array>
#include <cmath>

namespace {

const QString saveFailed = QStringLiteral("Failed to save project config");

// The record, and the project's draft brought in step with it: the draft is what opening the
// project starts from, so it must not bring back a former currency or former coefficients.
void writeConfig(SQLite::Database& db, const ProjectConfig& config) {
    RecordQuery::insertOrReplace(db, QStringLiteral("project_config"),
                                 ProjectConfigMapper::toModel(config).toMap());
    SQLite::Statement draft(db, "UPDATE config_drafts SET currency = ?, hourly_rate = ?, "
                                "k_sg = ?, k_ui = ? WHERE draft_id = ?");
    draft.bind(1, toString(config.currency).toStdString());
    draft.bind(2, config.hourlyRate);
    draft.bind(3, config.kSg);
    draft.bind(4, config.kUi);
    draft.bind(5, config.projectId.toStdString());
    draft.exec();
}

struct RowPrice {
    std::string rowId;
    double quantity;
    double unitPrice;
};

// Every row of the project, those in the recycle bin too: a row restored later is then priced
// in the project's currency like the others.
QList<RowPrice> readRowPrices(SQLite::Database& db, const QString& projectId) {
    QList<RowPrice> rows;
    SQLite::Statement select(
        db, "SELECT row_id, quantity, unit_price FROM computation_rows WHERE project_id = ?");
    select.bind(1, projectId.toStdString());
    while (select.executeStep()) {
        rows.append({select.getColumn(0).getString(), select.getColumn(1).getDouble(),
                     select.getColumn(2).getDouble()});
    }
    return rows;
}

void writeRowPrices(SQLite::Database& db, const QList<RowPrice>& rows) {
    SQLite::Statement update(
        db, "UPDATE computation_rows SET unit_price = ?, total = ? WHERE row_id = ?");
    for (const RowPrice& row : rows) {
        update.bind(1, row.unitPrice);
        update.bind(2, row.quantity * row.unitPrice);
        update.bind(3, row.rowId);
        update.exec();
        update.reset();
    }
}

// A variant line keeps no currency of its own either: its price follows the rows' prices. The
// lines stay within the sheet's bounds in the new currency, or the switch is refused.
void convertVariantPrices(SQLite::Database& db, const QString& projectId,
                          const std::function<double(double)>& convertPrice) {
    QList<VariantRecord> before;
    SQLite::Statement select(db, "SELECT id, baseline_quantity, approved_quantity, unit_price "
                                 "FROM variant_records WHERE project_id = ?");
    select.bind(1, projectId.toStdString());
    while (select.executeStep()) {
        VariantRecord record;
        record.id = QString::fromStdString(select.getColumn(0).getString());
        record.baselineQuantity = select.getColumn(1).getDouble();
        record.approvedQuantity = select.getColumn(2).getDouble();
        record.unitPrice = select.getColumn(3).getDouble();
        before.append(record);
    }
    QList<VariantRecord> after = before;
    for (VariantRecord& record : after) {
        record.unitPrice = convertPrice(record.unitPrice);
    }
    requireFinite(VariantBounds::admitsConversion(before, after));
    SQLite::Statement update(db, "UPDATE variant_records SET unit_price = ? WHERE id = ?");
    for (const VariantRecord& record : after) {
        update.bind(1, record.unitPrice);
        update.bind(2, record.id.toStdString());
        update.exec();
        update.reset();
    }
}

// A certificate keeps no currency of its own: its amounts are the project's, converted with
// its rows' prices.
void convertCertificates(SQLite::Database& db, const QString& projectId,
                         const std::function<double(double)>& convertPrice) {
    struct Amounts {
        int64_t id = 0;
        std::array<double, 5> values{};
    };
    QList<Amounts> certificates;
    SQLite::Statement select(db, "SELECT id, previous_amount, current_amount, total_amount, "
                                 "withholding_amount, net_payable FROM sal_records "
                                 "WHERE project_id = ?");
    select.bind(1, projectId.toStdString());
    while (select.executeStep()) {
        Amounts amounts{.id = select.getColumn(0).getInt64()};
        for (int i = 0; i < 5; ++i) {
            amounts.values[i] = convertPrice(select.getColumn(i + 1).getDouble());
            requireFinite(std::isfinite(amounts.values[i]));
        }
        certificates.append(amounts);
    }
    SQLite::Statement update(db, "UPDATE sal_records SET previous_amount = ?, current_amount = ?, "
                                 "total_amount = ?, withholding_amount = ?, net_payable = ? "
                                 "WHERE id = ?");
    for (const Amounts& amounts : certificates) {
        for (int i = 0; i < 5; ++i) {
            update.bind(i + 1, amounts.values[i]);
        }
        update.bind(6, amounts.id);
        update.exec();
        update.reset();
    }
}

} // namespace

QCoro::Task<std::optional<ProjectConfig>> ProjectConfigRepositoryImpl::load() {
    const auto work = [](SQLite::Database& db) {
        const QList<ColumnMap> records =
            RecordQuery::select(db, {.table = QStringLiteral("project_config"),
                                     .where = QStringLiteral("is_deleted = 0"),
                                     .limit = 1});
        if (records.isEmpty()) {
            return std::optional<ProjectConfig>();
        }
        return std::optional<ProjectConfig>(
            ProjectConfigMapper::toEntity(ProjectConfigModel::fromMap(records.first())));
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load project config"), work);
    co_return co_await task;
}

QCoro::Task<> ProjectConfigRepositoryImpl::save(ProjectConfig config) {
    const auto work = [config](SQLite::Database& db) {
        WriteTransaction transaction(db);
        writeConfig(db, config);
        transaction.commit();
    };
    auto task = runOrRaise(m_db, saveFailed, work);
    co_await task;
}

QCoro::Task<>
ProjectConfigRepositoryImpl::saveWithConvertedPrices(ProjectConfig config,
                                                     std::function<double(double)> convertPrice) {
    // Each step reports its own failure; the transaction is rolled back on any of them, so a
    // retry starts from the prices as they were and can never convert twice.
    const auto work = [config, convertPrice](SQLite::Database& db) {
        WriteTransaction transaction(db);
        QList<PriceListItem> items = stepOrRaise(QStringLiteral("Failed to load price list"), [&] {
            return PriceListRepositoryImpl::readAll(db);
        });
        // A price the new currency cannot hold refuses the whole switch.
        for (PriceListItem& item : items) {
            item = item.copyWith(convertPrice(item.unitPrice));
            requireFinite(std::isfinite(item.unitPrice));
        }
        stepOrRaise(QStringLiteral("Failed to batch-update price list prices"),
                    [&] { PriceListRepositoryImpl::writeAll(db, items); });
        QList<RowPrice> rows = stepOrRaise(QStringLiteral("Failed to load computation rows"),
                                           [&] { return readRowPrices(db, config.projectId); });
        // Rows whose amounts are each finite can still pass the largest number together: the
        // sum of the amounts' sizes bounds every total the sheet and its documents add up. A
        // sheet an older file already made too large is not held to it.
        double amountsBefore = 0.0;
        double amountsAfter = 0.0;
        for (RowPrice& row : rows) {
            amountsBefore += std::abs(row.quantity * row.unitPrice);
            row.unitPrice = convertPrice(row.unitPrice);
            requireFinite(std::isfinite(row.quantity * row.unitPrice));
            amountsAfter += std::abs(row.quantity * row.unitPrice);
        }
        requireFinite(std::isfinite(amountsAfter) || !std::isfinite(amountsBefore));
        stepOrRaise(QStringLiteral("Failed to batch-update computation rows"),
                    [&] { writeRowPrices(db, rows); });
        stepOrRaise(QStringLiteral("Failed to convert progress payment certificates"),
                    [&] { convertCertificates(db, config.projectId, convertPrice); });
        stepOrRaise(QStringLiteral("Failed to convert variant prices"),
                    [&] { convertVariantPrices(db, config.projectId, convertPrice); });
        stepOrRaise(saveFailed, [&] {
            writeConfig(db, config);
            transaction.commit();
        });
    };
    co_await m_db.run(work);
}
