#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/clock.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/project_config.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

/// The takeoff sheet as an XLSX workbook: a cover sheet with the project, the client and the
/// technician, and a computation sheet with one line per row under its section bands, live
/// formulas for the quantity, the amount and the cost shares, the grand total and a footer.
///
/// Every figure the workbook computes equals the sheet's: the quantity formula follows the
/// row's calculation mode and multiplier (or holds its manual quantity), and each formula
/// carries its value for viewers that do not recalculate. Texts typed by the user are always
/// text cells, never formulas; a text longer than a cell holds is cut with an end mark
/// (XlsxCellText). A figure no cell can hold (not finite) is written as the text of key
/// `exportValueTooLarge` in place of its number or formula, so the workbook is always whole.
class ExcelExportService {
public:
    /// A workbook's bytes and what had to give way to make them.
    struct Result {
        QByteArray bytes;
        /// The texts cut to fit a cell.
        int shortenedTexts = 0;
    };

    /// The workbook's bytes, built on a worker thread so that a long sheet never holds up the
    /// caller's, and dated with the clock's local day read there. Writes no file; a failure of
    /// the writer is raised as AppException.
    static QCoro::Task<QByteArray> generate(ProjectConfig config, QList<ComputationRow> rows,
                                            AppLocalizations translations,
                                            std::shared_ptr<const Clock> clock = systemClock());

    /// generate's workbook with what was shortened to make it.
    static QCoro::Task<Result> composeOnWorker(ProjectConfig config, QList<ComputationRow> rows,
                                               AppLocalizations translations,
                                               std::shared_ptr<const Clock> clock = systemClock());

    /// The same, at once on the calling thread, for the given day, with what was shortened.
    static Result compose(const ProjectConfig& config, const QList<ComputationRow>& rows,
                          const AppLocalizations& translations, const QDate& today);
    /// compose's bytes.
    static QByteArray build(const ProjectConfig& config, const QList<ComputationRow>& rows,
                            const AppLocalizations& translations, const QDate& today);

    /// The number format of amounts: no decimals for the CFA franc, two for the others.
    static QString moneyFormat(CurrencyType currency);
};
