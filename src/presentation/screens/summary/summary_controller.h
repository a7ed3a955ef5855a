#pragma once

#include "domain/contract/summary_figures.h"
#include "presentation/screens/documents/document_export_controller.h"
#include "presentation/screens/summary/summary_lines_model.h"

#include <QColor>
#include <qcoro/qcoroqmltask.h>

/// The summary of the active project's sheet: the figures of SummaryFigures as the screen
/// writes them, followed while the screen is open (the rows, the margin, the project's rate and
/// currency, the language), and the export of the same figures as the summary PDF.
class SummaryController : public DocumentExportController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY changed)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY changed)
    Q_PROPERTY(bool showHours READ showHours NOTIFY changed)
    /// "16.0h" and "2.0".
    Q_PROPERTY(QString hoursText READ hoursText NOTIFY changed)
    Q_PROPERTY(QString daysText READ daysText NOTIFY changed)
    Q_PROPERTY(bool showSafety READ showSafety NOTIFY changed)
    Q_PROPERTY(QString safetyText READ safetyText NOTIFY changed)
    Q_PROPERTY(bool showCostByType READ showCostByType NOTIFY changed)
    /// The stacked bar's segments and legend: shares of the four cost types' sum.
    Q_PROPERTY(SummaryLinesModel* costTypes READ costTypes CONSTANT)
    /// One line per work category: shares of the sheet total.
    Q_PROPERTY(SummaryLinesModel* categories READ categories CONSTANT)
    Q_PROPERTY(bool showMargin READ showMargin NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    /// "Margin / Tax (12.5%)" and "+ 125,00 EUR".
    Q_PROPERTY(QString marginLabel READ marginLabel NOTIFY changed)
    Q_PROPERTY(QString marginText READ marginText NOTIFY changed)
    Q_PROPERTY(bool showSections READ showSections NOTIFY changed)
    Q_PROPERTY(SummaryLinesModel* sections READ sections CONSTANT)
    /// The top-five title shows whenever the sheet has rows, its lines only for amounts above 0.
    Q_PROPERTY(bool showTopRows READ showTopRows NOTIFY changed)
    Q_PROPERTY(SummaryLinesModel* topRows READ topRows CONSTANT)
public:
    /// Follows the run's container.
    explicit SummaryController(QObject* parent = nullptr);
    explicit SummaryController(AppContainer& container, QObject* parent = nullptr);

    const SummaryFigures& figures() const { return m_figures; }

    bool empty() const { return m_figures.rowCount == 0; }
    QString itemsText() const { return QString::number(m_figures.rowCount); }
    QString grandTotalText() const { return money(m_figures.grandTotal); }
    bool showHours() const { return m_figures.hours > 0; }
    QString hoursText() const;
    QString daysText() const;
    bool showSafety() const { return m_figures.safetyTotal > 0; }
    QString safetyText() const { return money(m_figures.safetyTotal); }
    bool showCostByType() const { return m_figures.showsCostByType(); }
    SummaryLinesModel* costTypes() { return &m_costTypes; }
    SummaryLinesModel* categories() { return &m_categories; }
    bool showMargin() const { return m_figures.marginPercent > 0; }
    QString subtotalText() const { return money(m_figures.total); }
    QString marginLabel() const;
    QString marginText() const;
    bool showSections() const { return m_figures.hasNamedSection; }
    SummaryLinesModel* sections() { return &m_sections; }
    bool showTopRows() const { return !empty(); }
    SummaryLinesModel* topRows() { return &m_topRows; }

    static QColor categoryColor(CategoryType category);
    static QColor costTypeColor(SummaryFigures::CostType type);

    /// With no rows only "No data to export."; else the summary PDF of the rows, margin,
    /// currency and project shown, written as Summary_<client>_<date>.pdf and reported without
    /// an action. Gives whether the file was written.
    QCoro::Task<bool> runExportPdf();
    Q_INVOKABLE QCoro::QmlTask exportPdf();

signals:
    void changed();

private:
    void followSheet();
    void refresh();
    QString money(double amount) const;

    QMetaObject::Connection m_sheetChanges;
    SummaryFigures m_figures;
    SummaryLinesModel m_costTypes;
    SummaryLinesModel m_categories;
    SummaryLinesModel m_sections;
    SummaryLinesModel m_topRows;
};
