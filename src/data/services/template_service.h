#pragma once

#include "core/utils/clock.h"
#include "domain/entities/computation_row.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class DatabaseHelper;

/// The summary of one stored row template.
struct ProjectTemplate {
    QString templateId;
    QString templateName;
    int rowCount = 0;

    bool operator==(const ProjectTemplate&) const = default;
};

/// The store of row templates: named copies of the descriptive part of a sheet's rows, offered
/// in every project. A template's rows are kept as one JSON array in
/// project_templates.template_data, one object per row with the members
/// description, category, unitPrice, customNote, length, width, height, categoryLocked and
/// sectionName, in that order.
class TemplateService {
public:
    explicit TemplateService(DatabaseHelper& db,
                             std::shared_ptr<const Clock> clock = systemClock());

    /// Stores the rows as a new template; a save never replaces another template, whatever its
    /// name. A price or dimension that JSON cannot hold fails the save before anything is
    /// written.
    QCoro::Task<> saveTemplate(QString name, QList<ComputationRow> rows);
    /// Every readable template, newest first. A template whose data does not read is left out,
    /// so that one damaged record does not hide the others.
    QCoro::Task<QList<ProjectTemplate>> getAllTemplates();
    /// The template's rows as decoded, numbers as integers or reals as they were written; empty
    /// for an unknown template. Data that is not an array of row objects, or a member of the
    /// wrong kind, is refused as a whole (AppDatabaseException) so that no part of a damaged
    /// template is ever added to a sheet.
    QCoro::Task<QList<QVariantMap>> loadTemplateRows(QString templateId);
    /// An unknown identifier deletes nothing.
    QCoro::Task<> deleteTemplate(QString templateId);

    /// The JSON text stored for the rows.
    static QString encodeRows(const QList<ComputationRow>& rows);
    /// Reads stored JSON text back into row maps, refusing anything a row cannot hold.
    static QList<QVariantMap> decodeRows(const QString& data);
    /// What is wrong with a row map, as "\"<member>\" is not <kind>" for its first member of the
    /// wrong kind; nothing when every member is of its kind. An absent or null member is
    /// always right: it reads as its default.
    static std::optional<QString> rowFault(const QVariantMap& row);

private:
    DatabaseHelper& m_db;
    std::shared_ptr<const Clock> m_clock;
};
