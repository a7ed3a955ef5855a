#include "presentation/providers/contract/variant_notifier.h"

#include "core/utils/clock.h"
#include "core/utils/life_guard.h"
#include "domain/contract/variant_baseline.h"
#include "domain/repositories/variant_repository.h"

#include <QUuid>

namespace {
QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

VariantNotifier::VariantNotifier(std::shared_ptr<VariantRepository> repository, BillRows billRows,
                                 std::shared_ptr<const Clock> clock, QObject* parent)
    : StateNotifier<VariantState>(VariantState{}, parent)
    , m_repository(std::move(repository))
    , m_billRows(std::move(billRows))
    , m_clock(std::move(clock)) {}

void VariantNotifier::replaceRecords(QList<VariantRecord> records) {
    m_quadro = QuadroComparativo::of(records);
    setState(state().copyWith({.records = std::move(records)}));
}

QCoro::Task<> VariantNotifier::loadVariants(QString projectId) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    auto loading = load(projectId);
    co_await loading;
}

QCoro::Task<> VariantNotifier::load(QString projectId) {
    const LifeGuard alive(this);
    const std::shared_ptr<VariantRepository> repository = m_repository;
    const bool sameProject = projectId == m_projectId;
    m_projectId = projectId;
    setState(state().copyWith({.isLoading = true}));
    std::optional<QList<VariantRecord>> records;
    try {
        auto reading = repository->getAllByProject(projectId);
        records = co_await reading;
    } catch (...) {
        // The same project's records stay as they were; another project's never show as its.
        if (!sameProject) {
            records.emplace();
        }
    }
    if (!alive) {
        co_return;
    }
    if (records) {
        m_quadro = QuadroComparativo::of(*records);
    }
    setState(state().copyWith({.records = std::move(records), .isLoading = false}));
}

QCoro::Task<> VariantNotifier::snapshotBaseline(QString projectId) {
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return;
    }
    const SharedRowList bill = m_billRows();
    QList<VariantRecord> baseline;
    for (const VariantBaseline::Item& item : VariantBaseline::items(bill)) {
        // Approved as frozen; no justification, reference or approval yet.
        VariantRecord record;
        record.id = newId();
        record.projectId = projectId;
        record.description = item.description;
        record.baselineQuantity = item.quantity;
        record.approvedQuantity = item.quantity;
        record.unitPrice = item.unitPrice;
        baseline.append(std::move(record));
    }
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto replacing = repository->replaceAllByProject(projectId, std::move(baseline));
    co_await replacing;
    if (!alive) {
        co_return;
    }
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
    const QList<VariantRecord>& records = state().records;
    const auto found = std::find_if(records.cbegin(), records.cend(),
                                    [&id](const VariantRecord& record) { return record.id == id; });
    if (found == records.cend()) {
        co_return;
    }
    const qsizetype position = found - records.cbegin();
    const VariantRecord approved = found->copyWith({.approvedQuantity = approvedQuantity,
                                                    .approvedAt = m_clock->now(),
                                                    .approvedBy = QString()});
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto updating = repository->update(approved);
    co_await updating;
    if (!alive) {
        co_return;
    }
    QList<VariantRecord> next = state().records;
    if (position < next.size() && next[position].id == id) {
        next[position] = approved;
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
    const std::shared_ptr<VariantRepository> repository = m_repository;
    auto inserting = repository->insert(record);
    co_await inserting;
    if (!alive) {
        co_return;
    }
    QList<VariantRecord> records = state().records;
    records.append(record);
    replaceRecords(std::move(records));
}
