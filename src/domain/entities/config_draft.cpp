/*
 * Creates a project draft, copies it with changes and turns it into the configuration used by the
 * sheet. The copies leave the source draft untouched, and the display name follows the same shared
 * rule as ProjectConfig.
 */
#include "domain/entities/config_draft.h"

// Only the identifiers and times are set; the rest keeps the header's defaults, such as the
// pending status and the config step. Both times come from one value, so they start equal.
ConfigDraft ConfigDraft::empty(const QString& draftId, const QString& userId,
                               const QDateTime& now) {
    ConfigDraft draft;
    draft.draftId = draftId;
    draft.userId = userId;
    draft.createdAt = now;
    draft.updatedAt = now;
    return draft;
}

ConfigDraft ConfigDraft::copyWith(const QDateTime& newUpdatedAt, const Changes& c) const {
    ConfigDraft copy = *this;
    // A changed identifier yields a draft with the same owner and, unless also given, the same
    // creation time.
    copy.draftId = c.draftId.value_or(draftId);
    copy.status = c.status.value_or(status);
    copy.lastStep = c.lastStep.value_or(lastStep);
    copy.country = c.country.value_or(country);
    copy.city = c.city.value_or(city);
    copy.municipality = c.municipality.value_or(municipality);
    // Optional fields are assigned only when a value is given, since a direct assignment would
    // clear them with an absent change.
    if (c.projectDate) {
        copy.projectDate = c.projectDate;
    }
    copy.clientType = c.clientType.value_or(clientType);
    copy.clientName = c.clientName.value_or(clientName);
    if (c.clientSurname) {
        copy.clientSurname = c.clientSurname;
    }
    if (c.companyName) {
        copy.companyName = c.companyName;
    }
    if (c.rccmClient) {
        copy.rccmClient = c.rccmClient;
    }
    copy.technicianName = c.technicianName.value_or(technicianName);
    if (c.technicianSurname) {
        copy.technicianSurname = c.technicianSurname;
    }
    copy.technicianTitle = c.technicianTitle.value_or(technicianTitle);
    copy.technicianRccm = c.technicianRccm.value_or(technicianRccm);
    copy.currency = c.currency.value_or(currency);
    copy.language = c.language.value_or(language);
    copy.createdAt = c.createdAt.value_or(createdAt);
    // A new status alone does not touch the completion time: a completed draft set back to pending
    // still carries it.
    if (c.completedAt) {
        copy.completedAt = c.completedAt;
    }
    copy.updatedAt = newUpdatedAt;
    return copy;
}

ConfigDraft ConfigDraft::copyWith(const QDateTime& newUpdatedAt) const {
    return copyWith(newUpdatedAt, Changes{});
}

ProjectConfig ConfigDraft::toProjectConfig() const {
    // The status, last step and completion time have no counterpart here and are dropped.
    // Designated initialisers must follow the field order of ProjectConfig, so a new field goes in
    // at its declared place.
    return ProjectConfig{
        .projectId = draftId,
        .userId = userId,
        .country = country,
        .city = city,
        .municipality = municipality,
        .projectDate = projectDate,
        .clientType = clientType,
        .clientName = clientName,
        .clientSurname = clientSurname,
        .companyName = companyName,
        .rccmClient = rccmClient,
        .technicianName = technicianName,
        .technicianSurname = technicianSurname,
        .technicianTitle = technicianTitle,
        .technicianRccm = technicianRccm,
        .currency = currency,
        .language = language,
        .hourlyRate = hourlyRate,
        .kSg = kSg,
        .kUi = kUi,
        .createdAt = createdAt,
        .updatedAt = updatedAt,
    };
}

QString ConfigDraft::clientDisplayName() const {
    return clientDisplayNameOf(clientType, clientName, clientSurname, companyName);
}
