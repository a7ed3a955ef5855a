/*
 * Saves a sheet's workbook off the caller's thread: a single job composes the bytes, asks for the
 * dated path and writes the file, and the caller awaits the path and the shortened count.
 */
#include "services/exports/excel_save_helper.h"

#include "core/utils/worker_task.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "services/exports/excel_export_service.h"

QCoro::Task<ExcelSaveHelper::Saved> ExcelSaveHelper::generateAndSave(
    ProjectConfig config, QList<ComputationRow> rows, AppLocalizations translations,
    std::shared_ptr<const AppFolders> folders, std::shared_ptr<const Clock> clock) {
    // Built and written on a worker; one reading of the clock there, so the name and the
    // printed dates name the same day.
    auto work = [config = std::move(config), rows = std::move(rows),
                 translations = std::move(translations), folders = std::move(folders),
                 clock = std::move(clock)] {
        const QDate today = clock->now().date();
        // The synchronous compose is right here, as this code already runs on a worker. It comes
        // before the path and the write, so a failed composition writes nothing.
        const ExcelExportService::Result workbook =
            ExcelExportService::compose(config, rows, translations, today);
        const QString path = DocumentConventions::documentsFilePath(
            *folders, DocumentConventions::workbookFileName(config, today));
        DocumentWriter::write(path, workbook.bytes);
        return Saved{path, workbook.shortenedTexts};
    };
    auto task = runOnWorker(std::move(work));
    co_return co_await task;
}
