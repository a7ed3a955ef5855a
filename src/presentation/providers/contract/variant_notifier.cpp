/*
 * Holds the variant records with their comparison and changes both together, one queued operation
 * at a time. A change takes its turn, writes to the store first and only then updates memory or
 * loads again, so a refused write leaves the held records alone. followConversion takes no turn
 * and can land while an operation waits; a counter tells a running load about it, and a flag makes
 * the next approval or new price read the store first. New figures are checked against the bounds
 * before they are written.
 */
#include "presentation/providers/contract/variant_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/errors/figure_refusal.h"
#include "core/utils/clock.h"
#include "core/utils/life_guard.h"
#include "domain/contract/measurement_book.h"
#include "domain/contract/variant_baseline.h"
#include "domain/contract/variant_bounds.h"
#include "domain/repositories/variant_repository.h"

#include <QUuid>

namespace {
QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

/// Refuses, before the store is asked, records the store would refuse for their figures.
void requireAdmitted(bool admitted) {
    // Thrown inside an operation, this ends it before its write and reaches whoever awaits the
    // task.
    if (!admitted) {
        throw AppException(FigureRefusal::sentence());
    }
}
} // namespace

VariantNotifier::VariantNotifier(std::shared_ptr<VariantRepository> repository, SheetRows sheetRows,
                                 std::shared_ptr<const Clock> clock, QObject* parent)
    : StateNotifier<VariantState>(VariantState{}, parent)
    , m_repository(std::move(repository))
    , m_sheetRows(std::move(sheetRows))
    , m_clock(std::move(clock)) {}

void VariantNotifier::replaceRecords(QList<VariantRecord> records) {
    // Computed before setState, so whoever reacts to the new state finds the matching comparison,
    // and before the records are moved away.
    m_quadro = QuadroComparativo::of(records);
    setState(state().copyWith({.records = std::move(records)}));
}

QCoro::Task<> VariantNotifier::loadVariants(QString projectId) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    // The turn is kept in a named local so that it lasts until the coroutine ends; an unnamed
    // result would be gone after this statement.
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    auto loading = load(projectId);
    co_await loading;
}

// The caller must already hold the turn. Taking another here would wait behind the very operation
// that awaits this load.
QCoro::Task<bool> VariantNotifier::load(QString projectId) {
    const LifeGuard alive(this);
    const std::shared_ptr<VariantRepository> repository = m_repository;
    // Must be compared before the id is overwritten below.
    const bool sameProject = projectId == m_projectId;
    const int conversions = m_conversions;
    // Set before the read, so that a conversion of the project being loaded is recognised and
    // counted while the read runs.
    m_projectId = projectId;
    setState(state().copyWith({.isLoading = true}));
    // No value means that the records held stay; an empty list means that they are cleared.
    std::optional<QList<VariantRecord>> records;
    bool read = false;
    try {
        auto reading = repository->getAllByProject(projectId);
        records = co_await reading;
        read = true;
    } catch (...) {
        // Even the failure's text is a member, so it is written only while the notifier lives.
        if (alive) {
            m_loadFailure = describeException(std::current_exception());
        }
        // The same project's records stay as they were; another project's never show as its.
        if (!sameProject) {
            records.emplace();
        }
    }
    if (!alive) {
        co_return false;
    }
    if (conversions != m_conversions) {
        // A conversion was followed while this read ran: it may hold the former prices, which
        // the records held have been converted from already.
        read = false;
        records = sameProject ? std::nullopt : std::optional(QList<VariantRecord>());
    }
    // Only a read that succeeded with no conversion in between confirms the records; a dropped
    // read leaves the flag set.
    if (read) {
        m_unconfirmed = false;
    }
    if (records) {
        m_quadro = QuadroComparativo::of(*records);
    }
    setState(state().copyWith({.records = std::move(records), .isLoading = false}));
    co_return read;
}

QCoro::Task<> VariantNotifier::confirmRecords() {
    // Confirmed records cost no extra read.
    if (!m_unconfirmed) {
        co_return;
    }
    const LifeGuard alive(this);
    auto loading = load(m_projectId);
    const bool read = co_await loading;
    // When the notifier is gone this ends quietly, and the callers stop at their own guard.
    if (alive && !read) {
        throw StaleRecordsException(QStringLiteral("The variant records could not be read again"),
                                    m_loadFailure);
    }
}

void VariantNotifier::followConversion(const QString& projectId, const PriceConversion& convert) {
    if (projectId != m_projectId) {
        return;
    }
    // The count warns a load already running, and the flag warns operations that come later.
    ++m_conversions;
    m_unconfirmed = true;
    QList<VariantRecord> records = state().records;
    for (VariantRecord& record : records) {
        record.unitPrice = convert(record.unitPrice);
    }
    replaceRecords(std::move(records));
}

QCoro::Task<> VariantNotifier::snapshotBaseline(QString projectId) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    // Read in the sheet's turn, as the store holds them: a sheet a currency switch could not
    // read again would give prices of the former currency.
    auto reading = m_sheetRows();
    SharedRowList bill = co_await reading;
    if (!alive) {
        co_return;
    }
    // Must come before the items are taken, or measurements would count towards the baseline.
    bill.removeIf(&MeasurementBook::isMeasurement);
    QList<VariantRecord> baseline;
    for (const VariantBaseline::Item& item : VariantBaseline::items(bill)) {
        // Approved as frozen; no justification, reference or approval yet.
        VariantRecord record;
        record.id = newId();
        record.projectId = projectId;
        record.description = item.description;
        // An item of 120 units enters with 120 both here and as approved, so it starts with no
        // variation.
        record.baselineQuantity = item.quantity;
        record.approvedQuantity = item.quantity;
        record.unitPrice = item.unitPrice;
        baseline.append(std::move(record));
    }
    // Rows that the sheet admits one by one can still add up past the bounds.
    requireAdmitted(VariantBounds::admits({}, baseline));
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto replacing = repository->replaceAllByProject(projectId, std::move(baseline));
    co_await replacing;
    if (!alive) {
        co_return;
    }
    // Loading also makes this the current project, which it may not have been before. A read that
    // fails here raises nothing, although the snapshot is stored.
    auto loading = load(projectId);
    co_await loading;
}

QCoro::Task<> VariantNotifier::resetBaseline() {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    const std::shared_ptr<VariantRepository> repository = m_repository;
    // The project id is read once the turn has come; read earlier, it could name the project held
    // before a queued load ran.
    auto deleting = repository->deleteAllByProject(m_projectId);
    co_await deleting;
    if (alive) {
        replaceRecords({});
    }
}

QCoro::Task<> VariantNotifier::deleteRecord(QString id) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto deleting = repository->deleteVariant(id);
    co_await deleting;
    if (!alive) {
        co_return;
    }
    // Taken after the wait: a copy made before it would bring back the former prices if a
    // conversion came during the deletion.
    QList<VariantRecord> records = state().records;
    records.removeIf([&id](const VariantRecord& record) { return record.id == id; });
    replaceRecords(std::move(records));
}

QCoro::Task<> VariantNotifier::approveVariant(QString id, double approvedQuantity) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    // Comes before the search, because the load may replace the whole list.
    auto confirming = confirmRecords();
    co_await confirming;
    if (!alive) {
        co_return;
    }
    // This reference and `found` are used only up to the next wait, during which a conversion may
    // replace the list.
    const QList<VariantRecord>& records = state().records;
    const auto found = std::find_if(records.cbegin(), records.cend(),
                                    [&id](const VariantRecord& record) { return record.id == id; });
    if (found == records.cend()) {
        co_return;
    }
    // A plain number can be carried over the wait, unlike the iterator.
    const qsizetype position = found - records.cbegin();
    requireAdmitted(VariantBounds::admits(
        records, {found->copyWith({.approvedQuantity = approvedQuantity})}, id));
    // One reading of the clock serves both the store and the record held, so the two agree.
    const QDateTime approvedAt = m_clock->now();
    const std::shared_ptr<VariantRepository> repository = m_repository;
    // Only the approval is written: the price is the store's, whatever the record held shows.
    auto approving = repository->approve(id, approvedQuantity, approvedAt, QString());
    co_await approving;
    if (!alive) {
        co_return;
    }
    QList<VariantRecord> next = state().records;
    // The place is checked again after the wait. With position 3 in a list of 3 records, the size
    // test fails before `next[3]` is read.
    if (position < next.size() && next[position].id == id) {
        // Built from the record held now, so a price converted during the wait is kept.
        next[position] = next[position].copyWith({.approvedQuantity = approvedQuantity,
                                                  .approvedAt = approvedAt,
                                                  .approvedBy = QString()});
        replaceRecords(std::move(next));
    }
}

QCoro::Task<> VariantNotifier::addNewPrice(QString description, QString justification,
                                           QString priceReference, double quantity,
                                           double unitPrice) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    // The list it joins must be the store's, in the project's currency.
    auto confirming = confirmRecords();
    co_await confirming;
    if (!alive) {
        co_return;
    }
    // The baseline quantity is left at its default, as the frozen bill has no such item.
    VariantRecord record;
    record.id = newId();
    record.projectId = m_projectId;
    record.description = description.trimmed();
    record.approvedQuantity = quantity;
    record.unitPrice = unitPrice;
    record.isNewPrice = true;
    record.justificationNote = justification.trimmed();
    record.priceReference = priceReference.trimmed();
    record.approvedAt = m_clock->now();
    // Checked along with the records held, before anything is written.
    requireAdmitted(VariantBounds::admits(state().records, {record}));
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto inserting = repository->insert(record);
    co_await inserting;
    if (!alive) {
        co_return;
    }
    // The state is read again after the insertion, and the record appended is the one stored, with
    // the same id and approval time.
    QList<VariantRecord> records = state().records;
    records.append(record);
    replaceRecords(std::move(records));
}
