/*
 * Converts a zone by position, so the values must keep the member order of Zone and ZoneModel;
 * only the creation time changes form.
 */
#include "data/mappers/zone_mapper.h"

#include "core/utils/iso_date_time.h"

ZoneModel ZoneMapper::toModel(const Zone& zone) {
    return {zone.zoneId, zone.projectId,   zone.name,
            zone.floor,  zone.description, toIsoText(zone.createdAt)};
}

Zone ZoneMapper::toEntity(const ZoneModel& model, const QDateTime& readTime) {
    return {model.zoneId, model.projectId,   model.name,
            model.floor,  model.description, parseIsoText(model.createdAt).value_or(readTime)};
}
