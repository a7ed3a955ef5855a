/*
 * Compares what PreviewController offers with hand-worked figures and with the text of a PDF built
 * from the same rows and project settings. Preview seeds a workspace, stores the project's
 * settings, waits for the sheet to settle and only then creates the controller. The tests read its
 * lines through walkOf or cell by cell, and check totals, header blocks, footer, the export gate
 * and the column widths. The width checks call the class directly and need no fixture.
 */
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/screens/preview/preview_controller.h"
#include "services/exports/pdf_export_service.h"
#include "support/pdf_inspect.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QtTest>

#include <numeric>

using namespace SheetTesting;

namespace {

// Each row measures 2.5 x 2 = 5 by area, so a price of 10 gives an amount of 50. The id is made
// from the order, so the rows of one test need different orders.
ComputationRow sectioned(int order, const QString& section, double price) {
    ComputationRow row = RowSamples::bareRow(QStringLiteral("r%1").arg(order), projectA, order);
    row.description = QStringLiteral("Row %1").arg(order);
    row.sectionName = section;
    row.length = 2.5;
    row.width = 2;
    row.calcMode = CalcMode::area;
    row.unitPrice = price;
    return row;
}

/// "kind text" of every line below the header, "data <order number>" for a row.
QStringList walkOf(PreviewLinesModel& lines) {
    QStringList out;
    // Role numbers are looked up by name, so the tests do not depend on their values.
    const QHash<int, QByteArray> roles = lines.roleNames();
    for (int i = 1; i < lines.rowCount(); ++i) {
        const QModelIndex at = lines.index(i);
        const QString kind = at.data(roles.key("kind")).toString();
        const QStringList cells = at.data(roles.key("cells")).toStringList();
        // Cell 9 of a total line is its amount, and simplified() trims the blanks around it.
        // value() gives an empty string when a cell is missing, where plain indexing would be out
        // of range.
        out << kind + u' ' +
                   (kind == u"data"_qs    ? cells.value(0)
                    : kind == u"total"_qs ? cells.value(9).simplified()
                                          : at.data(roles.key("text")).toString());
    }
    return out;
}

struct Preview {
    explicit Preview(const QList<ComputationRow>& rows, const QString& technician = u"Amélie"_qs) {
        // Rows, language and settings go in first and the sheet settles, so the controller is
        // built over finished data.
        w.seedRows(rows);
        w.container.languageNotifierProvider().setCode(u"en"_qs);
        config = ProjectConfig::empty().copyWith({.projectId = projectA});
        config.city = u"Torino"_qs;
        config.clientType = ClientType::legal;
        config.companyName = u"Edil Srl"_qs;
        config.technicianName = technician;
        config.technicianTitle = u"Ingegnere"_qs;
        syncAwait(w.container.projectConfigNotifierProvider().updateConfig(config));
        w.settledSheet();
        controller = std::make_unique<PreviewController>(w.container);
    }

    // The controller is declared last so that it is destroyed first, while the container it was
    // built on still exists.
    Workspace w;
    ProjectConfig config;
    std::unique_ptr<PreviewController> controller;
};

} // namespace

class TestPreviewController : public QObject {
    Q_OBJECT

private slots:
    void sectionsThatComeBackGetABandButOneTotal() {
        Preview p(
            {sectioned(1, u"A"_qs, 10), sectioned(2, u"B"_qs, 20), sectioned(3, u"A"_qs, 30)});
        QAbstractItemModelTester tester(p.controller->lines());
        // Row 3 takes up section A again, so A has two bands, but its total waits for its last
        // row: 50 + 150 = 200. B ends at once with 5 x 20 = 100. Both names give the same band
        // text here, so the amounts are what tell the sections apart.
        QCOMPARE(walkOf(*p.controller->lines()),
                 (QStringList{u"section Elenco Prezzi"_qs, u"data 1"_qs,
                              u"section Elenco Prezzi"_qs, u"data 2"_qs, u"total 100,00"_qs,
                              u"section Elenco Prezzi"_qs, u"data 3"_qs, u"total 200,00"_qs}));
        QCOMPARE(p.controller->totalText(), u"300,00\u00A0 EUR"_qs);
    }

    void cellsAndTotalsAreThoseOfTheTakeoffPdf() {
        ComputationRow noted = sectioned(2, u"masonry"_qs, 1234.5);
        noted.notes = u"Check the lintel"_qs;
        noted.zoneName = u"Ground floor"_qs;
        noted.multiplier = 1.5;
        Preview p({sectioned(1, {}, 12), noted});
        // Takes the same settings and settled rows as the preview, so the two can be compared as
        // text.
        const QByteArray pdf =
            PdfExportService::build(p.config, p.w.settledSheet().state().rows.toList(),
                                    std::nullopt, p.w.container.trProvider(), QDate::currentDate());
        // Applied to both sides, simplified() turns line breaks, non-breaking spaces and runs of
        // blanks into single spaces. Without it a text wrapped in the PDF would not match.
        const QString printed = PdfInspect::text(pdf).simplified();
        PreviewLinesModel& lines = *p.controller->lines();
        const QHash<int, QByteArray> roles = lines.roleNames();
        // Below the header (whose titles the PDF wraps): each row's cells in a run, each band's
        // and note's text, each section total's amount.
        for (int i = 1; i < lines.rowCount(); ++i) {
            const QModelIndex at = lines.index(i);
            const QString kind = at.data(roles.key("kind")).toString();
            QStringList cells = at.data(roles.key("cells")).toStringList();
            // With the empty cells gone, last() is the amount of a total line, whatever its
            // column.
            cells.removeAll(QString());
            const QString line = (kind == u"data"_qs    ? cells.join(u' ')
                                  : kind == u"total"_qs ? cells.last()
                                                        : at.data(roles.key("text")).toString())
                                     .simplified();
            QVERIFY2(printed.contains(line), qPrintable(line + u"\n"_qs + printed));
        }
        QVERIFY(printed.contains(p.controller->totalText().simplified()));
        // The row without a section has neither band nor total. The second measures 2.5 x 2 x 1.5
        // = 7.5, and 7.5 x 1234.5 = 9258.75.
        QCOMPARE(walkOf(lines).join(u", "_qs),
                 u"data 1, zone Ground floor, section Maçonnerie, data 2, note > Check the "
                 "lintel, total 9.258,75"_qs);
    }

    void headerBlocksAndFooterFollowTheProject() {
        Preview p({sectioned(1, {}, 12)}, QString());
        PreviewController& c = *p.controller;
        QVERIFY(!c.showFooter());
        p.w.container.signatureProvider().replace(QByteArray("png"));
        // A technician without a name has no footer, whatever the signature.
        QVERIFY(!c.showFooter());
        QVERIFY(c.hasSignature());
        const int label = c.clientRows()->roleNames().key("label");
        QCOMPARE(c.clientRows()->rowCount(), 1);
        QCOMPARE(c.clientRows()->index(0).data(label).toString(), u"Company:"_qs);
        // Only the rows with a value: the city and the currency.
        QCOMPARE(c.projectRows()->rowCount(), 2);

        ProjectConfig named = p.config;
        named.technicianName = u"Amélie"_qs;
        named.technicianSurname = u"Koné"_qs;
        // The same controller is asked again afterwards, so it must follow the stored settings and
        // not what it saw when it was built.
        syncAwait(p.w.container.projectConfigNotifierProvider().updateConfig(named));
        QVERIFY(c.showFooter());
        QCOMPARE(c.technicianName(), u"Amélie Koné"_qs);
        QCOMPARE(c.technicianDetails(), QStringList{u"Ingegnere"_qs});
    }

    void emptySheetCannotExport() {
        Preview p({});
        QVERIFY(p.controller->empty());
        QVERIFY(!p.controller->exportEnabled());
        // The one line left is the table header.
        QCOMPARE(p.controller->lines()->rowCount(), 1);
        // The export itself must decline too, not just the flag above.
        QCOMPARE(syncAwait(p.controller->runExportPdf()), false);
    }

    void tableIsNeverNarrowerThan800() {
        // 799 is just under the minimum and is raised to it, while 900 passes through unchanged.
        QCOMPARE(PreviewController::tableWidth(799), 800.0);
        QCOMPARE(PreviewController::tableWidth(900), 900.0);
        const QList<double> widths = PreviewController::columnWidths(800);
        QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0.0), 800.0);
        QVERIFY(widths[1] > 100);
        // A category heading wider than its column widens it, in whole pixels, at the
        // description's expense.
        const QList<double> widened = PreviewController::columnWidths(800, 100.3);
        // 100.3 is rounded up to 101, and column 1 gives up exactly what column 2 gains, so the
        // sum stays at 800.
        QCOMPARE(widened[2], 101.0);
        QCOMPARE(std::accumulate(widened.begin(), widened.end(), 0.0), 800.0);
        QCOMPARE(widened[1], widths[1] - (101.0 - widths[2]));
    }
};

QTEST_MAIN(TestPreviewController)
#include "tst_preview_controller.moc"
