#pragma once

#include "data/models/column_map.h"

#include <QString>
#include <QVariant>

#include <optional>

/// The configuration columns that the draft and the configuration records share, read and
/// written once for both models.
namespace ProjectColumns {

inline QVariant nullable(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

/// Everything but the identifier, the status, the last step and the times.
template <typename Model> void read(const ColumnMap& map, Model& model) {
    model.userId = map.text(QStringLiteral("user_id"));
    model.country = map.text(QStringLiteral("country"));
    model.city = map.text(QStringLiteral("city"));
    model.municipality = map.text(QStringLiteral("municipality"));
    model.projectDate = map.text(QStringLiteral("project_date"));
    model.clientType = map.text(QStringLiteral("client_type"), QStringLiteral("physical"));
    model.clientName = map.text(QStringLiteral("client_name"));
    model.clientSurname = map.optionalText(QStringLiteral("client_surname"));
    model.companyName = map.optionalText(QStringLiteral("company_name"));
    model.rccmClient = map.optionalText(QStringLiteral("rccm_client"));
    model.technicianName = map.text(QStringLiteral("technician_name"));
    model.technicianSurname = map.optionalText(QStringLiteral("technician_surname"));
    model.technicianTitle = map.text(QStringLiteral("technician_title"));
    model.technicianRccm = map.text(QStringLiteral("technician_rccm"));
    model.currency = map.text(QStringLiteral("currency"), QStringLiteral("EUR"));
    model.language = map.text(QStringLiteral("language"), QStringLiteral("fr"));
    model.hourlyRate = map.real(QStringLiteral("hourly_rate"));
    model.kSg = map.real(QStringLiteral("k_sg"));
    model.kUi = map.real(QStringLiteral("k_ui"));
}

/// From `country` to `updated_at`, in column order.
template <typename Model> void write(const Model& model, ColumnMap& map) {
    map.insert(QStringLiteral("country"), model.country);
    map.insert(QStringLiteral("city"), model.city);
    map.insert(QStringLiteral("municipality"), model.municipality);
    map.insert(QStringLiteral("project_date"), model.projectDate);
    map.insert(QStringLiteral("client_type"), model.clientType);
    map.insert(QStringLiteral("client_name"), model.clientName);
    map.insert(QStringLiteral("client_surname"), nullable(model.clientSurname));
    map.insert(QStringLiteral("company_name"), nullable(model.companyName));
    map.insert(QStringLiteral("rccm_client"), nullable(model.rccmClient));
    map.insert(QStringLiteral("technician_name"), model.technicianName);
    map.insert(QStringLiteral("technician_surname"), nullable(model.technicianSurname));
    map.insert(QStringLiteral("technician_title"), model.technicianTitle);
    map.insert(QStringLiteral("technician_rccm"), model.technicianRccm);
    map.insert(QStringLiteral("currency"), model.currency);
    map.insert(QStringLiteral("language"), model.language);
    map.insert(QStringLiteral("hourly_rate"), model.hourlyRate);
    map.insert(QStringLiteral("k_sg"), model.kSg);
    map.insert(QStringLiteral("k_ui"), model.kUi);
    map.insert(QStringLiteral("created_at"), model.createdAt);
    map.insert(QStringLiteral("updated_at"), model.updatedAt);
}

} // namespace ProjectColumns
