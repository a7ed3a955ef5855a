#pragma once

#include "core/enums/client_type.h"
#include "core/enums/config_status.h"
#include "core/enums/currency_type.h"
#include "core/enums/language_type.h"
#include "domain/entities/project_config.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// A project as the lifecycle and the project lists see it: its owner, workflow status and last
/// step beside the whole configuration.
struct ConfigDraft {
    static inline const QString stepConfig = QStringLiteral("config");
    static inline const QString stepMetrics = QStringLiteral("metrics");

    QString draftId;
    QString userId;
    ConfigStatus status = ConfigStatus::pending;
    QString lastStep = stepConfig;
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
    std::optional<QDateTime> completedAt;

    /// The owner and the coefficients are not among them: a copy always keeps those.
    struct Changes {
        std::optional<QString> draftId = std::nullopt;
        std::optional<ConfigStatus> status = std::nullopt;
        std::optional<QString> lastStep = std::nullopt;
        std::optional<QString> country = std::nullopt;
        std::optional<QString> city = std::nullopt;
        std::optional<QString> municipality = std::nullopt;
        std::optional<QDateTime> projectDate = std::nullopt;
        std::optional<ClientType> clientType = std::nullopt;
        std::optional<QString> clientName = std::nullopt;
        std::optional<QString> clientSurname = std::nullopt;
        std::optional<QString> companyName = std::nullopt;
        std::optional<QString> rccmClient = std::nullopt;
        std::optional<QString> technicianName = std::nullopt;
        std::optional<QString> technicianSurname = std::nullopt;
        std::optional<QString> technicianTitle = std::nullopt;
        std::optional<QString> technicianRccm = std::nullopt;
        std::optional<CurrencyType> currency = std::nullopt;
        std::optional<LanguageType> language = std::nullopt;
        std::optional<QDateTime> createdAt = std::nullopt;
        std::optional<QDateTime> completedAt = std::nullopt;
    };

    /// A new pending project of the owner with blank texts, created and saved at `now`.
    static ConfigDraft empty(const QString& draftId, const QString& userId,
                             const QDateTime& now = QDateTime::currentDateTime());

    /// Every copy is a save: it always carries a new `updatedAt`. Fields without a value in
    /// `changes` keep their current value, so an optional field cannot be cleared this way.
    ConfigDraft copyWith(const QDateTime& updatedAt, const Changes& changes) const;
    ConfigDraft copyWith(const QDateTime& updatedAt) const;

    /// The configuration of the same project, under the same identifier.
    ProjectConfig toProjectConfig() const;

    QString clientDisplayName() const;

    bool operator==(const ConfigDraft&) const = default;
};
