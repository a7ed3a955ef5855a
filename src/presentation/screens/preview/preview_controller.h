#pragma once

#include "presentation/screens/documents/document_export_controller.h"
#include "presentation/screens/preview/preview_lines_model.h"

#include <QByteArray>
#include <QList>
#include <QVariantList>
#include <qcoro/qcoroqmltask.h>

/// The print preview of the active project: the takeoff PDF's cover blocks, its table walked
/// as the PDF walks it, its totals and the technician's footer with the signature, followed
/// while the preview is open; its export writes the takeoff PDF.
class PreviewController : public DocumentExportController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY changed)
    Q_PROPERTY(PreviewInfoModel* projectRows READ projectRows CONSTANT)
    Q_PROPERTY(PreviewInfoModel* clientRows READ clientRows CONSTANT)
    Q_PROPERTY(PreviewInfoModel* technicianRows READ technicianRows CONSTANT)
    /// The header line first, then the table's lines.
    Q_PROPERTY(PreviewLinesModel* lines READ lines CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool showFooter READ showFooter NOTIFY changed)
    Q_PROPERTY(QString technicianName READ technicianName NOTIFY changed)
    /// The title, then the registration number, each only when given.
    Q_PROPERTY(QStringList technicianDetails READ technicianDetails NOTIFY changed)
    Q_PROPERTY(bool hasSignature READ hasSignature NOTIFY changed)
    Q_PROPERTY(QByteArray signature READ signature NOTIFY changed)
public:
    /// The narrowest the table is drawn; a narrower window scrolls it sideways.
    static constexpr double minTableWidth = 800;

    /// Follows the run's container.
    explicit PreviewController(QObject* parent = nullptr);
    explicit PreviewController(AppContainer& container, QObject* parent = nullptr);

    bool empty() const { return m_empty; }
    bool exportEnabled() const { return !empty() && !exporting(); }
    PreviewInfoModel* projectRows() { return &m_projectRows; }
    PreviewInfoModel* clientRows() { return &m_clientRows; }
    PreviewInfoModel* technicianRows() { return &m_technicianRows; }
    PreviewLinesModel* lines() { return &m_lines; }
    QString totalText() const { return m_totalText; }
    bool showFooter() const { return !m_technicianName.isEmpty(); }
    QString technicianName() const { return m_technicianName; }
    QStringList technicianDetails() const { return m_technicianDetails; }
    bool hasSignature() const;
    QByteArray signature() const;

    /// The widths of the ten columns in a table `tableWidth` wide: the description takes what
    /// the others leave. The category column is at least `categoryWidth` wide, so that the
    /// longest word of its heading in the language shown fits it whole ("Personalizzata").
    static QList<double> columnWidths(double tableWidth, double categoryWidth = 0);
    /// The same for views.
    Q_INVOKABLE static QVariantList columnWidthsForViews(double tableWidth,
                                                         double categoryWidth = 0);
    /// The table's width inside a column `available` wide.
    Q_INVOKABLE static double tableWidth(double available);
    /// Qt's alignment flags of a column's cells.
    static int columnAlignment(int column);
    /// The same for the ten columns in their order.
    Q_INVOKABLE static QVariantList columnAlignments();

    /// Writes the takeoff PDF of the project, rows and signature shown, under its usual name,
    /// and reports it with "Print / Save". Gives whether the file was written.
    QCoro::Task<bool> runExportPdf();
    Q_INVOKABLE QCoro::QmlTask exportPdf();

signals:
    void changed();

private:
    void followSheet();
    void refresh();

    QMetaObject::Connection m_sheetChanges;
    bool m_empty = true;
    PreviewInfoModel m_projectRows;
    PreviewInfoModel m_clientRows;
    PreviewInfoModel m_technicianRows;
    PreviewLinesModel m_lines;
    QString m_totalText;
    QString m_technicianName;
    QStringList m_technicianDetails;
};
