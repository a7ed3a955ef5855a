#pragma once

#include "core/enums/client_type.h"
#include "core/enums/currency_type.h"
#include "core/enums/language_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// How a client is named in the project lists, the titles, the document headers and the file
/// names: a person by name and surname, a legal entity by its company name.
QString clientDisplayNameOf(ClientType clientType, const QString& clientName,
                            const std::optional<QString>& clientSurname,
                            const std::optional<QString>& companyName);

/// The configuration of the project open on the takeoff sheet.
struct ProjectConfig {
    QString projectId;
    QString userId;
    QString country;
    QString city;
    QString municipality;
    std::optional<QDateTime> projectDate;
    ClientType clientType = ClientType::physical;
    QString clientName;
    std::optional<QString> clientSurname;
    std::optional<QString> companyName;
    std::optional<QString> rccmClient;
    QString technicianName;
    std::optional<QString> technicianSurname;
    QString technicianTitle;
    QString technicianRccm;
    CurrencyType currency = CurrencyType::eur;
    LanguageType language = LanguageType::fr;
    double hourlyRate = 0.0;
    double kSg = 0.0;
    double kUi = 0.0;
    QDateTime createdAt;
    QDateTime updatedAt;

    struct Changes {
        std::optional<CurrencyType> currency = std::nullopt;
        std::optional<double> hourlyRate = std::nullopt;
        std::optional<double> kSg = std::nullopt;
        std::optional<double> kUi = std::nullopt;
        std::optional<QString> projectId = std::nullopt;
        std::optional<QDateTime> updatedAt = std::nullopt;
    };

    /// No identifier and no owner; both times are the one given time.
    static ProjectConfig empty(const QDateTime& now = QDateTime::currentDateTime());

    /// Fields without a value in `changes` keep their current value.
    ProjectConfig copyWith(const Changes& changes) const;

    QString clientDisplayName() const;
    /// Name and surname, trimmed.
    QString technicianFullName() const;

    bool operator==(const ProjectConfig&) const = default;
};
