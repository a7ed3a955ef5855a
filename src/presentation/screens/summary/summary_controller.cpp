/*
 * Turns the active project's sheet into the figures and texts of the summary, and exports the same
 * sheet as a PDF. A change of the rows, margin, project settings or language leads to refresh,
 * which computes m_figures anew, fills the four line models and then emits changed; the text
 * getters format from m_figures when they are read. followSheet keeps the row subscription on the
 * current computation notifier. The export takes its own copy of the rows and settings instead of
 * using m_figures.
 */
#include "presentation/screens/summary/summary_controller.h"

#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "services/exports/document_conventions.h"
#include "services/exports/summary_pdf_service.h"

SummaryController::SummaryController(QObject* parent)
    : SummaryController(AppContainer::current(), parent) {}

SummaryController::SummaryController(AppContainer& container, QObject* parent)
    : DocumentExportController(container, parent) {
    // The container can put another computation notifier in place of the current one; a connection
    // made only once would stay on the old one.
    connect(&container, &AppContainer::computationNotifierChanged, this,
            &SummaryController::followSheet);
    // The margin and the project's hourly rate are both inputs of the figures, so a change of
    // either recomputes the whole summary.
    for (StateNotifierBase* source : std::initializer_list<StateNotifierBase*>{
             &container.marginPercentProvider(), &container.projectConfigNotifierProvider()}) {
        connect(source, &StateNotifierBase::changed, this, &SummaryController::refresh);
    }
    // Cost type and category labels are stored in the models already translated, so a language
    // switch has to rebuild the lines.
    connect(&container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &SummaryController::refresh);
    // Makes the first row connection and computes the first figures, so the getters have values as
    // soon as the controller exists.
    followSheet();
}

void SummaryController::followSheet() {
    // Without this, a notifier followed earlier could still trigger refresh, and following the
    // same one twice would run it twice per change. On the first call the handle is empty and
    // nothing is disconnected.
    disconnect(m_sheetChanges);
    m_sheetChanges = connect(&container().computationNotifierProvider(),
                             &StateNotifierBase::changed, this, &SummaryController::refresh);
    // The notifier now followed may already hold other rows without announcing them again, so they
    // are read at once.
    refresh();
}

// The currency is read on each call. Amounts already written into the models keep the old one
// until refresh runs.
QString SummaryController::money(double amount) const {
    return NumberFormatter::formatCurrency(amount, container().activeCurrencyProvider());
}

QColor SummaryController::categoryColor(CategoryType category) {
    switch (category) {
    case CategoryType::demolition:
        return QColor(0xEF, 0x53, 0x50);
    case CategoryType::newConstruction:
        return QColor(0x42, 0xA5, 0xF5);
    case CategoryType::customNote:
        return QColor(0xFF, 0xA7, 0x26);
    }
    // Reached only by a value outside the enum, which gets an invalid colour. With no default in
    // the switch, compilers can warn when a new category has no colour.
    return {};
}

QColor SummaryController::costTypeColor(SummaryFigures::CostType type) {
    switch (type) {
    case SummaryFigures::CostType::labor:
        return QColor(0x1E, 0x88, 0xE5);
    case SummaryFigures::CostType::material:
        return QColor(0x43, 0xA0, 0x47);
    case SummaryFigures::CostType::equipment:
        return QColor(0xF5, 0x7C, 0x00);
    case SummaryFigures::CostType::overhead:
        return QColor(0x8E, 0x24, 0xAA);
    }
    return {};
}

void SummaryController::refresh() {
    AppContainer& c = container();
    const AppLocalizations tr = texts();
    // Read in place, without a copy of each row: the figures take no order number.
    const SharedRowList& rows = c.computationNotifierProvider().state().rows;
    // The row accessor states its reference return type because a lambda without it would return
    // each row by value.
    m_figures = SummaryFigures::of(
        rows.size(), [&rows](qsizetype i) -> const ComputationRow& { return rows.fieldsAt(i); },
        c.projectConfigNotifierProvider().state().config.hourlyRate,
        c.marginPercentProvider().state());
    const SummaryFigures& f = m_figures;

    QList<SummaryLine> costTypes;
    // Every share below divides by this total, so at 0 the cost type list stays empty.
    const double costTotal = f.costTypesTotal();
    if (f.showsCostByType() && costTotal > 0) {
        const QList<SummaryFigures::CostLine> lines = f.costLines();
        // The weights are summed in a first pass because each segment is its weight over this sum.
        // Weights 60, 30 and 10 give 0.6, 0.3 and 0.1: the fractions add up to 1 even if the
        // whole-number weights don't add up to 100.
        int weights = 0;
        for (const SummaryFigures::CostLine& line : lines) {
            weights += SummaryFigures::chartWeight(line.amount, costTotal);
        }
        for (const SummaryFigures::CostLine& line : lines) {
            const int weight = SummaryFigures::chartWeight(line.amount, costTotal);
            // An amount of 250 in a total of 1000 is a share of 25; the legend writes it with one
            // decimal, the segment with none.
            const double share = line.amount / costTotal * 100;
            costTypes.append({
                .key = QString::number(static_cast<int>(line.type)),
                .label = SummaryPdfService::costTypeLabel(line.type, tr),
                .color = costTypeColor(line.type),
                .amountText = money(line.amount),
                .shareText = RowFieldTexts::oneDecimal(share) + u'%',
                .segmentFraction = double(weight) / weights,
                .segmentText = weight >= SummaryFigures::minWeightWithShare
                                   ? QString::number(share, 'f', 0) + u'%'
                                   : QString(),
            });
        }
    }
    m_costTypes.show(costTypes);

    QList<SummaryLine> categories;
    for (const SummaryFigures::Category& category : f.categories) {
        // Shares are percentages, so 12.5 fills 0.125 of the bar. The clamp keeps a negative share
        // at 0 and one above 100 at 1, while shareText still shows the real value.
        categories.append({
            .key = toString(category.category),
            .label = DocumentConventions::categoryLabel(category.category, tr),
            .color = categoryColor(category.category),
            .countText = QString::number(category.rowCount) + u' ' + tr.items(),
            .amountText = money(category.total),
            .shareText = RowFieldTexts::oneDecimal(category.share) + u'%',
            .fill = std::clamp(category.share / 100, 0.0, 1.0),
        });
    }
    m_categories.show(categories);

    QList<SummaryLine> sections;
    for (const SummaryFigures::Section& section : f.sections) {
        sections.append(
            {.key = section.label, .label = section.label, .amountText = money(section.total)});
    }
    m_sections.show(sections);

    QList<SummaryLine> top;
    for (qsizetype i = 0; i < f.topRows.size(); ++i) {
        const SummaryFigures::TopRow& row = f.topRows[i];
        // Keyed by the sheet row, not the rank, so a row keeps its key when it moves up or down
        // the list.
        top.append({.key = QString::number(row.row),
                    .label = row.description,
                    .color = categoryColor(row.category),
                    .amountText = money(row.amount),
                    .rank = int(i + 1)});
    }
    m_topRows.show(top);
    // Comes last, so whoever reads a getter on this signal finds the figures and all four lists
    // already in step.
    emit changed();
}

QString SummaryController::hoursText() const {
    return RowFieldTexts::oneDecimal(m_figures.hours) + u'h';
}

QString SummaryController::daysText() const {
    return RowFieldTexts::oneDecimal(m_figures.days);
}

QString SummaryController::marginLabel() const {
    return texts().marginTax() + QStringLiteral(" (") +
           RowFieldTexts::oneDecimal(m_figures.marginPercent) + QStringLiteral("%)");
}

QString SummaryController::marginText() const {
    return QStringLiteral("+ ") + money(m_figures.marginAmount);
}

QCoro::Task<bool> SummaryController::runExportPdf() {
    AppContainer& c = container();
    // A list of its own, because the export suspends and the sheet may change before the document
    // is generated.
    const QList<ComputationRow> rows = c.computationNotifierProvider().state().rows.toList();
    if (rows.isEmpty()) {
        showMessage(texts().noDataToExport());
        co_return false;
    }
    const ProjectConfig config = c.projectConfigNotifierProvider().state().config;
    const CurrencyType currency = c.activeCurrencyProvider();
    const double margin = c.marginPercentProvider().state();
    const AppLocalizations tr = texts();
    const std::shared_ptr<const Clock> clock = c.clockProvider();
    const QString fileName = DocumentConventions::summaryPdfFileName(config, clock->now().date());
    // Everything is captured by value: the PDF shows the sheet, margin, currency and language as
    // they were when the export began, and the shared clock lives as long as the job.
    Generate generate = [config, currency, rows, tr, margin, clock] {
        return SummaryPdfService::generate(config, currency, rows, tr, margin, clock);
    };
    auto exporting = runExport(std::move(generate), fileName, false);
    co_return co_await exporting;
}

QCoro::QmlTask SummaryController::exportPdf() {
    return runExportPdf();
}
