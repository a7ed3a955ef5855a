#include "presentation/providers/contract/measurement_book_cells.h"

#include "domain/contract/measurement_book.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"

MeasurementBookCells::MeasurementBookCells(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    followSheet();
    connect(&m_container, &AppContainer::computationNotifierChanged, this,
            &MeasurementBookCells::followSheet);
}

void MeasurementBookCells::followSheet() {
    disconnect(m_sheetChanges);
    ComputationNotifier& sheet = m_container.computationNotifierProvider();
    m_sheetChanges = connect(&sheet, &StateNotifierBase::changed, this,
                             [this, &sheet] { recompute(sheet.state().rows); });
    // A new sheet starts empty; its rows may share the former one's version number.
    m_computedVersion.reset();
    m_tally = MeasurementBookTally();
    recompute(sheet.state().rows);
}

void MeasurementBookCells::recompute(const SharedRowList& rows) {
    // Most changes of the sheet's state (loading, undo flags, errors) keep its rows.
    if (m_computedVersion == rows.version()) {
        return;
    }
    m_computedVersion = rows.version();
    m_tally.follow(rows);
    m_progressPercent =
        MeasurementBook::progressPercent(m_tally.computoTotal(), m_tally.librettoTotal());
    emit changed();
}
