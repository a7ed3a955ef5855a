#pragma once

#include "data/models/zone_model.h"
#include "domain/entities/zone.h"

#include <QDateTime>

/// Converts between a zone and its stored record; an unreadable creation time reads as the
/// time of reading.
class ZoneMapper {
public:
    static ZoneModel toModel(const Zone& zone);
    static Zone toEntity(const ZoneModel& model,
                         const QDateTime& readTime = QDateTime::currentDateTime());
};
