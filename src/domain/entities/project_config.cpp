/*
 * Builds the display names of clients and technicians, and makes blank or changed copies of a
 * project's configuration. The client rule is a free function so that ConfigDraft can share it.
 */
#include "domain/entities/project_config.h"

QString clientDisplayNameOf(ClientType clientType, const QString& clientName,
                            const std::optional<QString>& clientSurname,
                            const std::optional<QString>& companyName) {
    if (clientType == ClientType::legal) {
        // An empty company name still wins: the form stored it deliberately.
        return companyName.value_or(clientName);
    }
    // Trimming removes the joining blank left when the name or the surname is missing.
    return (clientName + u' ' + clientSurname.value_or(QString())).trimmed();
}

ProjectConfig ProjectConfig::empty(const QDateTime& now) {
    ProjectConfig config;
    config.createdAt = now;
    config.updatedAt = now;
    return config;
}

ProjectConfig ProjectConfig::copyWith(const Changes& changes) const {
    ProjectConfig copy = *this;
    copy.currency = changes.currency.value_or(currency);
    copy.hourlyRate = changes.hourlyRate.value_or(hourlyRate);
    copy.kSg = changes.kSg.value_or(kSg);
    copy.kUi = changes.kUi.value_or(kUi);
    copy.projectId = changes.projectId.value_or(projectId);
    // The update time moves only when the caller gives one, unlike in ConfigDraft::copyWith, which
    // requires it.
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

QString ProjectConfig::clientDisplayName() const {
    return clientDisplayNameOf(clientType, clientName, clientSurname, companyName);
}

QString ProjectConfig::technicianFullName() const {
    return (technicianName + u' ' + technicianSurname.value_or(QString())).trimmed();
}
