/*
 * Copies fields one by one between any model and entity that have members of these names, so the
 * templates serve both record kinds without a common base class. Client type, currency and
 * language are texts in the model and go through fromString and toString. toEntity leaves the
 * creation and save times to its callers, which treat unreadable ones differently, while toModel
 * writes them itself.
 */
#pragma once

#include "core/enums/client_type.h"
#include "core/enums/currency_type.h"
#include "core/enums/language_type.h"
#include "core/utils/iso_date_time.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// The configuration fields that the draft and the configuration records share, converted
/// between model and entity once for both.
namespace ProjectFields {

// Passes an empty result on instead of throwing, so each caller picks its own substitute.
inline std::optional<QDateTime> lenientTime(const QString& text) {
    return parseIsoText(text);
}

// No date becomes a null QString, because a model such as ConfigDraftModel holds projectDate as
// plain text and not as an optional.
inline QString dateText(const std::optional<QDateTime>& time) {
    return time ? toIsoText(*time) : QString();
}

/// Everything but the identifier, the workflow fields and the creation and save times.
template <typename From, typename To> void toEntity(const From& model, To& entity) {
    // A new shared field needs a line here and one in toModel; if it is left out here, the entity
    // silently keeps its initial value.
    entity.userId = model.userId;
    entity.country = model.country;
    entity.city = model.city;
    entity.municipality = model.municipality;
    entity.projectDate = lenientTime(model.projectDate);
    entity.clientType = fromString<ClientType>(model.clientType);
    entity.clientName = model.clientName;
    entity.clientSurname = model.clientSurname;
    entity.companyName = model.companyName;
    entity.rccmClient = model.rccmClient;
    entity.technicianName = model.technicianName;
    entity.technicianSurname = model.technicianSurname;
    entity.technicianTitle = model.technicianTitle;
    entity.technicianRccm = model.technicianRccm;
    entity.currency = fromString<CurrencyType>(model.currency);
    entity.language = fromString<LanguageType>(model.language);
    entity.hourlyRate = model.hourlyRate;
    entity.kSg = model.kSg;
    entity.kUi = model.kUi;
}

template <typename From, typename To> void toModel(const From& entity, To& model) {
    model.userId = entity.userId;
    model.country = entity.country;
    model.city = entity.city;
    model.municipality = entity.municipality;
    model.projectDate = dateText(entity.projectDate);
    model.clientType = toString(entity.clientType);
    model.clientName = entity.clientName;
    model.clientSurname = entity.clientSurname;
    model.companyName = entity.companyName;
    model.rccmClient = entity.rccmClient;
    model.technicianName = entity.technicianName;
    model.technicianSurname = entity.technicianSurname;
    model.technicianTitle = entity.technicianTitle;
    model.technicianRccm = entity.technicianRccm;
    model.currency = toString(entity.currency);
    model.language = toString(entity.language);
    model.hourlyRate = entity.hourlyRate;
    model.kSg = entity.kSg;
    model.kUi = entity.kUi;
    // The stamps are taken from the entity as they stand; nothing here renews the save time.
    model.createdAt = toIsoText(entity.createdAt);
    model.updatedAt = toIsoText(entity.updatedAt);
}

} // namespace ProjectFields
