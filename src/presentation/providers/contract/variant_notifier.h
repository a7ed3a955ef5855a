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
///
/// After a currency switch converted the stored prices, the records held are converted by the
/// same rule and stay unconfirmed until a load succeeds: an approval or a new price reads the
/// store again first, and is refused with a StaleRecordsException while that read fails.
///
/// A snapshot, an approval or a new price whose figures would pass the sheet's bounds
/// (VariantBounds) is refused with the failure of FigureRefusal, as the store would refuse it.
class VariantNotifier final : public StateNotifier<VariantState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
public:
    /// The sheet's rows as the store holds them, in the sheet's order; raises when they cannot
    /// be read.
    using SheetRows = std::function<QCoro::Task<SharedRowList>()>;
    using PriceConversion = std::function<double(double)>;

    /// `sheetRows` is read once per snapshot: its rows not booked as measurements are the bill
    /// of quantities.
    VariantNotifier(std::shared_ptr<VariantRepository> repository, SheetRows sheetRows,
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

    /// The store has just converted the project's prices by `convert` (a currency switch): the
    /// records held, when they are that project's, take the converted prices at once and stay
    /// unconfirmed until a load succeeds. A load that started before lands without effect.
    void followConversion(const QString& projectId, const PriceConversion& convert);

private:
    /// Gives whether the records are the store's now.
    QCoro::Task<bool> load(QString projectId);
    /// Loads the records again when a conversion left them unconfirmed; raises a
    /// StaleRecordsException when that fails.
    QCoro::Task<> confirmRecords();
    void replaceRecords(QList<VariantRecord> records);

    std::shared_ptr<VariantRepository> m_repository;
    SheetRows m_sheetRows;
    std::shared_ptr<const Clock> m_clock;
    QString m_projectId;
    QuadroComparativo m_quadro;
    TaskQueue m_queue;
    /// Conversions followed so far: a load that saw fewer may have read the former prices.
    int m_conversions = 0;
    /// The records were converted in memory and not read from the store since.
    bool m_unconfirmed = false;
    /// Why the last load failed.
    QString m_loadFailure;
};
