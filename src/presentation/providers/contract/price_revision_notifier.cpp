/*
 * Each change edits a copy of the held list and hands it to setState, so the state is replaced
 * whole, never in place.
 */
#include "presentation/providers/contract/price_revision_notifier.h"

void PriceRevisionNotifier::addRevision(PriceRevision revision) {
    QList<PriceRevision> next = state();
    next.append(std::move(revision));
    setState(std::move(next));
}

void PriceRevisionNotifier::removeAt(qsizetype index) {
    if (index < 0 || index >= state().size()) {
        return;
    }
    QList<PriceRevision> next = state();
    next.removeAt(index);
    setState(std::move(next));
}
