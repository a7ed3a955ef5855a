#pragma once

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
#include <optional>

class PdfDocument;
class PdfFlow;
class PdfPage;
struct PdfTableRow;

/// The takeoff document of a project: a cover page, then the table of all rows with zone and
/// section bands, notes and section totals, the totals box and the technician's signature,
/// each table page under a header and over a numbered footer. Stateless; it gives bytes and
/// writes nothing.
class PdfExportService {
public:
    /// The PDF bytes, built on a worker thread so that a long sheet never holds up the
    /// caller's. `rows` print in the order given; `signature` is a PNG, printed only when the
    /// technician has a name. Dates are the clock's local date, read on the worker. A failure
    /// of the PDF writer (an unreadable signature image included) ends the task with an
    /// AppException.
    static QCoro::Task<QByteArray> generate(ProjectConfig config, QList<ComputationRow> rows,
                                            std::optional<QByteArray> signature,
                                            AppLocalizations translations,
                                            std::shared_ptr<const Clock> clock = systemClock());

    /// The same document, built at once on the calling thread.
    static QByteArray build(const ProjectConfig& config, const QList<ComputationRow>& rows,
                            const std::optional<QByteArray>& signature,
                            const AppLocalizations& translations, const QDate& date);

private:
    struct Context;

    static void buildCoverPage(Context& c);
    static double coverSection(Context& c, PdfPage& page, double y, const QString& title);
    static double coverRow(Context& c, PdfPage& page, double y, const QString& label,
                           const QString& value);
    static void pageHeader(Context& c, PdfPage& page);
    static void pageFooter(Context& c, PdfPage& page, int pageNumber, int pageCount);
    static void buildTable(Context& c, PdfFlow& flow);
    static PdfTableRow spanRow(const QString& text, double size, std::uint32_t textColor,
                               std::uint32_t background);
    static void buildTotalsBlock(Context& c, PdfFlow& flow);
    static void buildSignatureBlock(Context& c, PdfFlow& flow);
    static QString fmtDate(const QDate& date);
};
