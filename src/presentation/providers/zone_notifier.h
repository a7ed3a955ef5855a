#pragma once

#include "core/utils/clock.h"
#include "core/utils/state_notifier.h"
#include "presentation/providers/zone_state.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class ZoneRepository;

/// The zones of one project in memory: loaded from the zone store, added to it. There is one
/// list for the run, that of the project loaded last; new zones are stored under that project.
class ZoneNotifier final : public StateNotifier<ZoneState> {
public:
    ZoneNotifier(std::shared_ptr<ZoneRepository> store, std::shared_ptr<const Clock> clock,
                 QObject* parent = nullptr);

    /// The project of the last load; "" before the first.
    const QString& projectId() const { return m_projectId; }

    /// Reads the project's zones (by name). A failure ends the loading and keeps the former
    /// list, silently; a load overtaken by a later one writes nothing.
    QCoro::Task<> loadZones(QString projectId);
    /// Stores a new zone of the project and appends it to the list; gives it. A failure of the
    /// store passes to the caller and leaves the list as it was.
    QCoro::Task<Zone> addZone(QString name, QString floor);

private:
    std::shared_ptr<ZoneRepository> m_store;
    std::shared_ptr<const Clock> m_clock;
    QString m_projectId;
    int m_loads = 0;
};
