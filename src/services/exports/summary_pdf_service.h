#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/clock.h"
#include "domain/contract/summary_figures.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/project_config.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

/// The summary of a sheet as a PDF of exactly one A4 page: a banner, the overview of rows, grand
/// total and labour hours, the tables of cost by type, by category, by section and of the five
/// largest rows, and the date of generation. Stateless; it gives bytes and writes nothing.
///
/// Nothing is lost past the page's bottom in silence: a text too long for its cell is cut with
/// "…" on its line, and when the tables still do not fit, the longest ones (the lowest among
/// equals) give up their last lines for a closing "…" line, each keeping its title and header.
class SummaryPdfService {
public:
    /// The PDF bytes, built on a worker thread. The figures are SummaryFigures' over `rows` with
    /// the project's hourly rate and `marginPercent`; amounts are in `currency`. A failure of
    /// the PDF writer ends the task with an AppException.
    static QCoro::Task<QByteArray> generate(ProjectConfig config, CurrencyType currency,
                                            QList<ComputationRow> rows,
                                            AppLocalizations translations, double marginPercent,
                                            std::shared_ptr<const Clock> clock = systemClock());

    /// The same document, built at once on the calling thread.
    static QByteArray build(const ProjectConfig& config, CurrencyType currency,
                            const QList<ComputationRow>& rows, const AppLocalizations& translations,
                            double marginPercent, const QDate& date);

    /// The short label of a cost type ("Labor", "Material", ...), as the summary shows it.
    static QString costTypeLabel(SummaryFigures::CostType type, const AppLocalizations& tr);
    /// A share or an hour count with one decimal and "." as decimal point.
    static QString oneDecimal(double value);
};
