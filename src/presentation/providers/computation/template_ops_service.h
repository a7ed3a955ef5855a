#pragma once

#include "data/services/template_service.h"
#include "domain/entities/computation_row.h"
#include "domain/usecases/computation/add_computation_row.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

/// Saves a sheet as a row template and adds a template's rows to the active project.
///
/// A template is checked whole before anything is stored, and its rows are added in one
/// transaction: a damaged template adds no row at all, so the sheet is never left half-loaded.
class TemplateOpsService {
public:
    /// Where the service reads its collaborators, at each call.
    struct Sources {
        std::function<std::shared_ptr<TemplateService>()> templates;
        std::function<std::shared_ptr<AddComputationRow>()> addRow;
        std::function<QString()> activeProjectId;
    };

    explicit TemplateOpsService(Sources sources);

    /// The new-row parameters a stored template row describes, for the given project.
    /// A member of the wrong kind raises an AppException naming the row (1-based) and member.
    static AddComputationRow::Params paramsFromTemplateRow(const QVariantMap& map,
                                                           const QString& projectId, int rowNumber);
    /// Every row's parameters, or the first row's failure before any row is returned.
    static QList<AddComputationRow::Params> paramsFromTemplateRows(const QList<QVariantMap>& maps,
                                                                   const QString& projectId);

    /// Stores the rows, in the given order, as a new template. Failures pass to the caller.
    QCoro::Task<> saveAsTemplate(QString name, QList<ComputationRow> rows) const;
    /// Whether rows may be added, asked with the rows as they would be stored; it is called
    /// after the template was read, when the caller may be gone, so it holds what it needs.
    using Admission = std::function<bool(const QList<ComputationRow>&)>;
    /// Adds the template's rows after the project's rows, in template order, and gives them as
    /// stored; an unknown template adds nothing, and so does one whose rows `admit` refuses.
    /// All rows or none; failures pass to the caller.
    QCoro::Task<QList<ComputationRow>> loadFromTemplate(QString templateId,
                                                        Admission admit = {}) const;

private:
    Sources m_sources;
};
