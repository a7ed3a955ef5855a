#include "services/exports/excel_save_helper.h"

#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "services/exports/excel_export_service.h"

QCoro::Task<QString> ExcelSaveHelper::generateAndSave(ProjectConfig config,
                                                      QList<ComputationRow> rows,
                                                      AppLocalizations translations,
                                                      std::shared_ptr<const AppFolders> folders,
                                                      std::shared_ptr<const Clock> clock) {
    // One reading of the clock, so the name and the printed dates name the same day.
    const QDate today = clock->now().date();
    const QByteArray bytes = ExcelExportService::build(config, rows, translations, today);
    const QString path = DocumentConventions::documentsFilePath(
        *folders, DocumentConventions::workbookFileName(config.clientDisplayName(), today));
    DocumentWriter::write(path, bytes);
    co_return path;
}
