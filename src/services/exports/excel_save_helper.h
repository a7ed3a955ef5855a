#pragma once

#include "core/l10n/app_localizations.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/project_config.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

/// Writes the sheet's workbook into the documents folder as "BoQ_<client>_<yyyyMMdd>.xlsx",
/// replacing a file of that name.
class ExcelSaveHelper {
public:
    struct Saved {
        /// The full path of the written file.
        QString path;
        /// The texts cut to fit a cell, which the export's message mentions.
        int shortenedTexts = 0;
    };

    /// The workbook is built and written on a worker thread. Failures of the workbook, the
    /// folder or the write reach the caller as AppException; a failed write leaves any earlier
    /// file whole.
    static QCoro::Task<Saved>
    generateAndSave(ProjectConfig config, QList<ComputationRow> rows, AppLocalizations translations,
                    std::shared_ptr<const AppFolders> folders = standardAppFolders(),
                    std::shared_ptr<const Clock> clock = systemClock());
};
