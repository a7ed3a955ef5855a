#pragma once

#include "core/utils/state_notifier.h"
#include "domain/contract/price_revision.h"

#include <QList>

/// The price revisions entered in this run, in the order they were added: one list whatever
/// project is open, empty at each start and never stored.
class PriceRevisionNotifier final : public StateNotifier<QList<PriceRevision>> {
public:
    explicit PriceRevisionNotifier(QObject* parent = nullptr)
        : StateNotifier<QList<PriceRevision>>({}, parent) {}

    void addRevision(PriceRevision revision);
    /// Positions count from 0; one outside the list changes nothing.
    void removeAt(qsizetype index);
};
