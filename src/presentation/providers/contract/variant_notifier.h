#pragma once

#include "core/utils/state_notifier.h"
#include "core/utils/task_queue.h"
#include "domain/contract/quadro_comparativo.h"
#include "presentation/providers/computation/shared_row_list.h"
#include "presentation/providers/contract/variant_state.h"

#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class Clock;
class VariantRepository;

/// The variants measured against the frozen baseline of the project last loaded, and their
/// comparison. Lives for the run, whatever project is open.
///
/// Its operations run one after another, each awaiting the end of the one before, so a
/// snapshot never mixes its writes with another snapshot or a reset, and a reset always acts on
/// the project whose load came before it. Every operation but the load passes a failure of the
/// store to its caller, with the state as it was.
class VariantNotifier final : public StateNotifier<VariantState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
public:
    using BillRows = std::function<SharedRowList()>;

    /// `billRows` gives the bill of quantities (the sheet's rows not booked as measurements) in
    /// the sheet's order, read once per snapshot.
    VariantNotifier(std::shared_ptr<VariantRepository> repository, BillRows billRows,
                    std::shared_ptr<const Clock> clock, QObject* parent = nullptr);

    /// The comparison of the records the state holds now.
    const QuadroComparativo& quadroComparativo() const { return m_quadro; }
    /// The project whose records the state holds: that of the last load, or of the one running.
    const QString& projectId() const { return m_projectId; }

    /// Replaces the records with the project's stored ones. When the store fails the records
    /// stay as they were if they are that project's, and are emptied if they are another's.
    QCoro::Task<> loadVariants(QString projectId);
    /// Freezes the bill of quantities as the project's baseline, replacing all of its records
    /// in one store transaction, then loads them; a failure leaves the records and their
    /// project as they were.
    QCoro::Task<> snapshotBaseline(QString projectId);
    /// Deletes every record of the project last loaded.
    QCoro::Task<> resetBaseline();
    QCoro::Task<> deleteRecord(QString id);
    /// Approves the quantity of the first record with the id; nothing for an unknown id.
    QCoro::Task<> approveVariant(QString id, double approvedQuantity);
    /// Adds a price the contract bill did not hold, for the project last loaded.
    QCoro::Task<> addNewPrice(QString description, QString justification, QString priceReference,
                              double quantity, double unitPrice);

private:
    QCoro::Task<> load(QString projectId);
    void replaceRecords(QList<VariantRecord> records);

    std::shared_ptr<VariantRepository> m_repository;
    BillRows m_billRows;
    std::shared_ptr<const Clock> m_clock;
    QString m_projectId;
    QuadroComparativo m_quadro;
    TaskQueue m_queue;
};
