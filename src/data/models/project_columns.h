/*
 * Copies the shared configuration columns between a column map and a model that has members of the
 * expected names. The two directions are not mirror images: read fills the user but neither time,
 * while write adds both times but not the user. A caller therefore sets the identifier and the
 * times beside read, and inserts the columns that come before country ahead of write.
 */
#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QString>
#include <QVariant>

#include <optional>

/// The configuration columns that the draft and the configuration records share, read and
/// written once for both models.
namespace ProjectColumns {

/// Everything but the identifier, the status, the last step and the times.
template <typename Model> void read(const ColumnMap& map, Model& model) {
    model.userId = ColumnValues::text(map, QStringLiteral("user_id"));
    model.country = ColumnValues::text(map, QStringLiteral("country"));
    model.city = ColumnValues::text(map, QStringLiteral("city"));
    model.municipality = ColumnValues::text(map, QStringLiteral("municipality"));
    model.projectDate = ColumnValues::text(map, QStringLiteral("project_date"));
    // A row without a client type counts as physical. Currency and language name their fallbacks
    // the same way, EUR and fr.
    model.clientType =
        ColumnValues::text(map, QStringLiteral("client_type"), QStringLiteral("physical"));
    model.clientName = ColumnValues::text(map, QStringLiteral("client_name"));
    // The optional columns keep a missing value as none, so that write can store it as NULL again
    // and a load followed by a save does not turn it into an empty text.
    model.clientSurname = ColumnValues::optionalText(map, QStringLiteral("client_surname"));
    model.companyName = ColumnValues::optionalText(map, QStringLiteral("company_name"));
    model.rccmClient = ColumnValues::optionalText(map, QStringLiteral("rccm_client"));
    model.technicianName = ColumnValues::text(map, QStringLiteral("technician_name"));
    model.technicianSurname = ColumnValues::optionalText(map, QStringLiteral("technician_surname"));
    model.technicianTitle = ColumnValues::text(map, QStringLiteral("technician_title"));
    model.technicianRccm = ColumnValues::text(map, QStringLiteral("technician_rccm"));
    model.currency = ColumnValues::text(map, QStringLiteral("currency"), QStringLiteral("EUR"));
    model.language = ColumnValues::text(map, QStringLiteral("language"), QStringLiteral("fr"));
    model.hourlyRate = ColumnValues::real(map, QStringLiteral("hourly_rate"));
    model.kSg = ColumnValues::real(map, QStringLiteral("k_sg"));
    model.kUi = ColumnValues::real(map, QStringLiteral("k_ui"));
}

/// From `country` to `updated_at`, in column order.
template <typename Model> void write(const Model& model, ColumnMap& map) {
    // The order of these inserts is the column order of the map, so a new column belongs at its
    // table position, not at the end.
    map.insert(QStringLiteral("country"), model.country);
    map.insert(QStringLiteral("city"), model.city);
    map.insert(QStringLiteral("municipality"), model.municipality);
    map.insert(QStringLiteral("project_date"), model.projectDate);
    map.insert(QStringLiteral("client_type"), model.clientType);
    map.insert(QStringLiteral("client_name"), model.clientName);
    map.insert(QStringLiteral("client_surname"), ColumnValues::orNull(model.clientSurname));
    map.insert(QStringLiteral("company_name"), ColumnValues::orNull(model.companyName));
    map.insert(QStringLiteral("rccm_client"), ColumnValues::orNull(model.rccmClient));
    map.insert(QStringLiteral("technician_name"), model.technicianName);
    map.insert(QStringLiteral("technician_surname"), ColumnValues::orNull(model.technicianSurname));
    map.insert(QStringLiteral("technician_title"), model.technicianTitle);
    map.insert(QStringLiteral("technician_rccm"), model.technicianRccm);
    map.insert(QStringLiteral("currency"), model.currency);
    map.insert(QStringLiteral("language"), model.language);
    map.insert(QStringLiteral("hourly_rate"), model.hourlyRate);
    map.insert(QStringLiteral("k_sg"), model.kSg);
    map.insert(QStringLiteral("k_ui"), model.kUi);
    // Both times are taken from the model as they are, so a new update time has to be set there
    // before the call.
    map.insert(QStringLiteral("created_at"), model.createdAt);
    map.insert(QStringLiteral("updated_at"), model.updatedAt);
}

} // namespace ProjectColumns
