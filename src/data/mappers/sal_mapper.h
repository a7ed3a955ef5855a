#pragma once

#include "data/models/sal_model.h"
#include "domain/entities/sal.h"

#include <QDateTime>

/// Converts between a certificate and its stored record. An unreadable stored date reads as
/// the time of reading rather than failing the whole list.
class SalMapper {
public:
    static SalModel toModel(const Sal& sal);
    static Sal toEntity(const SalModel& model,
                        const QDateTime& readTime = QDateTime::currentDateTime());
};
