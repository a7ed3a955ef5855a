#pragma once

#include "domain/contract/item_progress.h"
#include "presentation/providers/computation/shared_row_list.h"
#include "presentation/providers/contract/measurement_book_tally.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqml.h>

class AppContainer;
class ComputationNotifier;

/// The measurement book's cells: the sheet's rows split into the bill of quantities and the
/// measurements, their totals, the overall and per-item progress, and the measurements no
/// certificate covers yet. All of it follows the rows of the container's current sheet (across
/// AppContainer::replaceSheet) and is computed again whenever they change; nothing here writes.
class MeasurementBookCells : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    Q_PROPERTY(double computoTotal READ computoTotal NOTIFY changed)
    Q_PROPERTY(double librettoTotal READ librettoTotal NOTIFY changed)
    Q_PROPERTY(double progressPercent READ progressPercent NOTIFY changed)
    Q_PROPERTY(double unpaidAmount READ unpaidAmount NOTIFY changed)
    Q_PROPERTY(int unpaidCount READ unpaidCount NOTIFY changed)
public:
    explicit MeasurementBookCells(AppContainer& container, QObject* parent = nullptr);

    /// The rows not booked as measurements, in the sheet's order.
    const SharedRowList& computoRows() const { return m_tally.computoRows(); }
    /// The measurements, certified or not, in the sheet's order.
    const SharedRowList& librettoRows() const { return m_tally.librettoRows(); }
    double computoTotal() const { return m_tally.computoTotal(); }
    double librettoTotal() const { return m_tally.librettoTotal(); }
    /// The measurements' total against the bill's, 0..999.
    double progressPercent() const { return m_progressPercent; }
    /// One entry per description, by description.
    const QList<ItemProgress>& itemProgress() const { return m_tally.itemProgress(); }
    /// The measurements without a certificate, in the sheet's order.
    const SharedRowList& unpaidLibrettoRows() const { return m_tally.unpaidRows(); }
    double unpaidAmount() const { return m_tally.unpaidAmount(); }
    int unpaidCount() const { return int(m_tally.unpaidCount()); }

signals:
    /// The sheet's rows changed and every cell was computed again.
    void changed();

private:
    void followSheet();
    /// Brings every cell to the rows, unless they are the ones computed last.
    void recompute(const SharedRowList& rows);

    AppContainer& m_container;
    QMetaObject::Connection m_sheetChanges;
    MeasurementBookTally m_tally;
    std::optional<quint64> m_computedVersion;
    double m_progressPercent = 0.0;
};
