#pragma once

#include "domain/contract/item_progress.h"
#include "presentation/providers/computation/shared_row_list.h"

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
    const SharedRowList& computoRows() const { return m_computoRows; }
    /// The measurements, certified or not, in the sheet's order.
    const SharedRowList& librettoRows() const { return m_librettoRows; }
    double computoTotal() const { return m_computoTotal; }
    double librettoTotal() const { return m_librettoTotal; }
    /// The measurements' total against the bill's, 0..999.
    double progressPercent() const { return m_progressPercent; }
    /// One entry per description, by description.
    const QList<ItemProgress>& itemProgress() const { return m_itemProgress; }
    /// The measurements without a certificate, in the sheet's order.
    const SharedRowList& unpaidLibrettoRows() const { return m_unpaidRows; }
    double unpaidAmount() const { return m_unpaidAmount; }
    int unpaidCount() const { return int(m_unpaidRows.size()); }

signals:
    /// The sheet's rows changed and every cell was computed again.
    void changed();

private:
    void followSheet();
    /// Computes every cell from the rows, unless they are the ones computed last.
    void recompute(const SharedRowList& rows);

    AppContainer& m_container;
    QMetaObject::Connection m_sheetChanges;
    std::optional<quint64> m_computedVersion;
    SharedRowList m_computoRows;
    SharedRowList m_librettoRows;
    SharedRowList m_unpaidRows;
    double m_computoTotal = 0.0;
    double m_librettoTotal = 0.0;
    double m_progressPercent = 0.0;
    double m_unpaidAmount = 0.0;
    QList<ItemProgress> m_itemProgress;
};
