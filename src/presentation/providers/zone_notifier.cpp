/*
 * Reads and adds zones through the store and publishes each result as a new state. loadZones sets
 * the project that addZone writes into new zones, so a load has to come first. Both suspend on the
 * store and check that the notifier still lives before they touch it again.
 */
#include "presentation/providers/zone_notifier.h"

#include "core/utils/life_guard.h"
#include "domain/repositories/zone_repository.h"

#include <QUuid>

ZoneNotifier::ZoneNotifier(std::shared_ptr<ZoneRepository> store,
                           std::shared_ptr<const Clock> clock, QObject* parent)
    : StateNotifier<ZoneState>(ZoneState{}, parent)
    , m_store(std::move(store))
    , m_clock(std::move(clock)) {}

QCoro::Task<> ZoneNotifier::loadZones(QString projectId) {
    const LifeGuard alive(this);
    m_projectId = projectId;
    const int load = ++m_loads;
    setState(state().copyWith({.isLoading = true}));
    std::optional<QList<Zone>> zones;
    try {
        auto reading = m_store->getAllByProject(std::move(projectId));
        zones = co_await reading;
    } catch (...) {
        zones.reset();
    }
    // alive is tested first because m_loads belongs to the notifier. With loads 1 and 2 under way
    // m_loads is 2, so load 1 stops here and leaves isLoading to load 2.
    if (!alive || load != m_loads) {
        co_return;
    }
    // After a failure zones holds no value and copyWith keeps the former list; an empty list from
    // the store does replace it.
    setState(state().copyWith({.zones = zones, .isLoading = false}));
}

QCoro::Task<Zone> ZoneNotifier::addZone(QString name, QString floor) {
    const LifeGuard alive(this);
    Zone zone{
        .zoneId = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .projectId = m_projectId,
        .name = std::move(name),
        .floor = std::move(floor),
        .description = QString(),
        .createdAt = m_clock->now(),
    };
    auto storing = m_store->insert(zone);
    co_await storing;
    if (alive) {
        QList<Zone> zones = state().zones;
        zones.append(zone);
        setState(state().copyWith({.zones = std::move(zones)}));
    }
    co_return zone;
}
