/*
 * Builds the on-screen preview of the takeoff document and starts its PDF export. A change of
 * sheet, configuration, signature or language leads to refresh, which rebuilds the info rows, the
 * table lines and the total from the notifiers' current state and then emits changed once. The
 * lines come from TakeoffTable and the total from DocumentConventions, so the preview takes its
 * texts from the export services' own helpers. The static methods give the views column widths and
 * alignments, and runExportPdf hands a copy of the data to the base class's runExport.
 */
#include "presentation/screens/preview/preview_controller.h"

#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "services/exports/document_conventions.h"
#include "services/exports/pdf_export_service.h"
#include "services/exports/takeoff_table.h"

#include <array>
#include <cmath>

namespace {

// The takeoff PDF's widths, scaled to the screen; the description's is the rest.
constexpr std::array<double, TakeoffTable::columnCount> fixedColumnWidths{32, 0,  64, 36, 56,
                                                                          56, 56, 92, 92, 100};
// The one column whose fixed width is only a minimum: columnWidths widens it to the category width
// it is given.
constexpr int categoryColumn = 2;

// Striping matters for data lines alone; bands, totals and notes keep one colour whatever the flag
// says.
QColor lineBackground(TakeoffTableLine::Kind kind, bool striped) {
    switch (kind) {
    case TakeoffTableLine::Kind::zoneBand:
        return QColor(0xF3, 0xE5, 0xF5);
    case TakeoffTableLine::Kind::sectionBand:
        return QColor(0xE3, 0xF2, 0xFD);
    case TakeoffTableLine::Kind::sectionTotal:
        return QColor(0xE8, 0xEA, 0xF6);
    case TakeoffTableLine::Kind::data:
        return striped ? QColor(0xF8, 0xF8, 0xF8) : QColor(Qt::white);
    case TakeoffTableLine::Kind::note:
        return QColor(Qt::white);
    }
    return {};
}

// These names serve twice, as the line's kind for the view and as the prefix of its key in
// refresh, so two kinds must not share one.
QString kindName(TakeoffTableLine::Kind kind) {
    switch (kind) {
    case TakeoffTableLine::Kind::zoneBand:
        return QStringLiteral("zone");
    case TakeoffTableLine::Kind::sectionBand:
        return QStringLiteral("section");
    case TakeoffTableLine::Kind::data:
        return QStringLiteral("data");
    case TakeoffTableLine::Kind::note:
        return QStringLiteral("note");
    case TakeoffTableLine::Kind::sectionTotal:
        return QStringLiteral("total");
    }
    return {};
}

} // namespace

PreviewController::PreviewController(QObject* parent)
    : PreviewController(AppContainer::current(), parent) {}

PreviewController::PreviewController(AppContainer& container, QObject* parent)
    : DocumentExportController(container, parent) {
    connect(&container, &AppContainer::computationNotifierChanged, this,
            &PreviewController::followSheet);
    for (StateNotifierBase* source : std::initializer_list<StateNotifierBase*>{
             &container.projectConfigNotifierProvider(), &container.signatureProvider()}) {
        connect(source, &StateNotifierBase::changed, this, &PreviewController::refresh);
    }
    connect(&container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &PreviewController::refresh);
    // The export state does not alter the document, so it is passed on as changed without
    // rebuilding the lines.
    connect(this, &DocumentExportController::exportingChanged, this, &PreviewController::changed);
    // Connects to the present sheet and also does the first refresh, so the preview is filled when
    // the constructor ends.
    followSheet();
}

// The sheet's notifier can be replaced, so the former connection is dropped before the new one is
// made. The refresh is needed because the new sheet's rows may differ without its notifier having
// fired.
void PreviewController::followSheet() {
    disconnect(m_sheetChanges);
    m_sheetChanges = connect(&container().computationNotifierProvider(),
                             &StateNotifierBase::changed, this, &PreviewController::refresh);
    refresh();
}

// Rebuilds everything rather than tracking what changed. All members are set before changed is
// emitted, so a binding that reads several of them sees one consistent state.
void PreviewController::refresh() {
    AppContainer& c = container();
    const AppLocalizations tr = texts();
    const ProjectConfig config = c.projectConfigNotifierProvider().state().config;
    const ComputationState& sheet = c.computationNotifierProvider().state();
    m_empty = sheet.rows.isEmpty();

    m_projectRows.show({{tr.country(), config.country},
                        {tr.city(), config.city},
                        {tr.municipality(), config.municipality},
                        {tr.currency(), toString(config.currency)}});
    m_clientRows.show(
        {{config.clientType == ClientType::legal ? tr.exportCompany() : tr.exportName(),
          config.clientDisplayName()},
         {tr.rccm(), config.rccmClient.value_or(QString())}});
    m_technicianName = config.technicianFullName();
    m_technicianRows.show({{tr.exportName(), m_technicianName},
                           {tr.exportTitle(), config.technicianTitle},
                           {tr.exportRegistration(), config.technicianRccm}});
    // refresh runs many times on the same object, so without clearing, the details would pile up.
    // Empty ones are left out here, while the rows above show them with an empty value.
    m_technicianDetails.clear();
    for (const QString& detail : {config.technicianTitle, config.technicianRccm}) {
        if (!detail.isEmpty()) {
            m_technicianDetails.append(detail);
        }
    }

    // The header is a line like the others and is present on an empty sheet too, when the walk
    // below is skipped.
    QList<PreviewLine> lines{{.key = QStringLiteral("header"),
                              .kind = QStringLiteral("header"),
                              .cells = TakeoffTable::headerTexts(tr),
                              .background = QColor(0x15, 0x65, 0xC0)}};
    if (!m_empty) {
        const QString totalLabel = tr.sectionTotal();
        const auto visit = [&](const TakeoffTableLine& line) {
            const QString kind = kindName(line.kind);
            // The kind in front of the row number keeps lines of different kinds apart when they
            // carry the same number, as in "section0" and "data0". Lines of one kind rely on their
            // row numbers being distinct.
            PreviewLine shown{.key = kind + QString::number(line.row),
                              .kind = kind,
                              .text = line.text,
                              .cells = line.cells,
                              .background = lineBackground(line.kind, line.striped)};
            if (line.kind == TakeoffTableLine::Kind::sectionTotal) {
                // Under the last two columns, as in the PDF.
                shown.cells = QStringList(TakeoffTable::columnCount - 2, QString());
                // Empty cells fill all columns but two, then the label and the amount follow, so a
                // total line has exactly columnCount cells and lines up with the widths and
                // alignments.
                shown.cells << totalLabel << line.text;
            }
            lines.append(std::move(shown));
        };
        TakeoffTable::walk(sheet.rows, config.currency, tr, visit);
    }
    m_lines.show(std::move(lines));
    // As the PDF prints it, the mark included for a total too large to hold.
    m_totalText = DocumentConventions::figure(sheet.grandTotal(), tr, [&config](double total) {
        return NumberFormatter::formatCurrency(total, config.currency);
    });
    // Emitted even when the values came out the same, since nothing here compares them with the
    // former ones.
    emit changed();
}

// A signature stored as an empty array counts as none, which matches signature() giving empty
// bytes when nothing is held.
bool PreviewController::hasSignature() const {
    const std::optional<QByteArray>& png = container().signatureProvider().state();
    return png && !png->isEmpty();
}

QByteArray PreviewController::signature() const {
    return container().signatureProvider().state().value_or(QByteArray());
}

double PreviewController::tableWidth(double available) {
    return std::max(available, minTableWidth);
}

// The description takes what the other columns leave. With a table width of 1000 and a category
// width of 70.3, the category column becomes 71, the others add up to 591 and the description gets
// 409. A table narrower than the fixed columns gives the description 0, never a negative width.
QList<double> PreviewController::columnWidths(double tableWidth, double categoryWidth) {
    QList<double> widths(fixedColumnWidths.begin(), fixedColumnWidths.end());
    // In whole pixels, so that the columns after it keep their rules on the pixel grid.
    widths[categoryColumn] = std::max(widths[categoryColumn], std::ceil(categoryWidth));
    // The description's own entry is 0 at this stage, so it can be part of the sum without taking
    // anything from the remainder.
    double fixed = 0;
    for (const double w : widths) {
        fixed += w;
    }
    widths[TakeoffTable::descriptionColumn] = std::max(0.0, tableWidth - fixed);
    return widths;
}

int PreviewController::columnAlignment(int column) {
    // Tested before asking TakeoffTable, so a view that passes -1 or a column past the end gets
    // left alignment.
    if (column < 0 || column >= TakeoffTable::columnCount) {
        return Qt::AlignLeft;
    }
    switch (TakeoffTable::alignment(column)) {
    case PdfAlign::left:
        return Qt::AlignLeft;
    case PdfAlign::center:
        return Qt::AlignHCenter;
    case PdfAlign::right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// The same widths wrapped as variants, which QML can read as a plain array; both forms share one
// calculation.
QVariantList PreviewController::columnWidthsForViews(double tableWidth, double categoryWidth) {
    QVariantList widths;
    for (const double w : columnWidths(tableWidth, categoryWidth)) {
        widths.append(w);
    }
    return widths;
}

QVariantList PreviewController::columnAlignments() {
    QVariantList alignments;
    for (int column = 0; column < TakeoffTable::columnCount; ++column) {
        alignments.append(columnAlignment(column));
    }
    return alignments;
}

// Gives false for an empty sheet without starting an export. Otherwise the result is that of the
// base class's runExport.
QCoro::Task<bool> PreviewController::runExportPdf() {
    AppContainer& c = container();
    // Rows, configuration, signature and texts are copied before the first await, so an edit made
    // during the export does not reach the document.
    const QList<ComputationRow> rows = c.computationNotifierProvider().state().rows.toList();
    if (rows.isEmpty()) {
        co_return false;
    }
    const ProjectConfig config = c.projectConfigNotifierProvider().state().config;
    const std::optional<QByteArray> png = c.signatureProvider().state();
    const AppLocalizations tr = texts();
    const std::shared_ptr<const Clock> clock = c.clockProvider();
    // The date is taken from the clock when the export starts, so the name does not depend on how
    // long the generation lasts.
    const QString fileName = DocumentConventions::takeoffPdfFileName(config, clock->now().date());
    // Everything is captured by value, the clock through its shared pointer. The closure holds no
    // reference to this controller or the container and stays valid if either goes away before it
    // runs.
    Generate generate = [config, rows, png, tr, clock] {
        return PdfExportService::generate(config, rows, png, tr, clock);
    };
    auto exporting = runExport(std::move(generate), fileName, true);
    co_return co_await exporting;
}

QCoro::QmlTask PreviewController::exportPdf() {
    return runExportPdf();
}
