/*
 * Seeds rows into a real workspace, opens a project and checks the book's lists, totals and item
 * progress through the container's providers and on the cells object itself. Rows are seeded
 * before the project is opened, and settledSheet() runs before the first figure is read. One test
 * then certifies a measurement and checks which figures move and which stay. The other opens a
 * second project and expects the same cells object to give that project's figures.
 */
#include "presentation/providers/contract/measurement_book_cells.h"
#include "support/sheet_workspace.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SheetTesting;

namespace {

// No quantity is set here, so it stays as bareRow gives it; the figures expected below work out at
// one unit per row.
ComputationRow row(const QString& id, const QString& projectId, int order, double price,
                   bool measurement, std::optional<qint64> salId = std::nullopt) {
    ComputationRow r = RowSamples::bareRow(id, projectId, order);
    r.description = QStringLiteral("Wall");
    r.unitPrice = price;
    r.isAccounting = measurement;
    r.salId = salId;
    return r;
}

QStringList idsOf(const SharedRowList& rows) {
    QStringList ids;
    for (const ComputationRow& r : rows) {
        ids << r.id;
    }
    return ids;
}

} // namespace

// The cells over a real sheet: they split and total its rows and follow every change of them,
// the sheet of another project included.
class TestMeasurementBookCells : public QObject {
    Q_OBJECT
private slots:
    void followTheSheetsRows() {
        Workspace w;
        w.seedRows({row(u"b1"_qs, projectA, 1, 10.0, false), row(u"m1"_qs, projectA, 2, 4.0, true),
                    row(u"m2"_qs, projectA, 3, 6.0, true, 3),
                    row(u"b2"_qs, projectA, 4, 30.0, false)});
        w.openProject(projectA);
        ComputationNotifier& sheet = w.settledSheet();
        AppContainer& c = w.container;
        QCOMPARE(idsOf(c.computoRowsProvider()), (QStringList{u"b1"_qs, u"b2"_qs}));
        QCOMPARE(idsOf(c.librettoRowsProvider()), (QStringList{u"m1"_qs, u"m2"_qs}));
        QCOMPARE(idsOf(c.unpaidLibrettoRowsProvider()), QStringList{u"m1"_qs});
        QCOMPARE(c.computoTotalProvider(), 40.0);
        QCOMPARE(c.librettoTotalProvider(), 10.0);
        // Measured over planned: 4 + 6 = 10 against 10 + 30 = 40 gives 25 percent. m2 counts in
        // the 10 although it carries key 3, and only the unpaid 4 leaves it out.
        QCOMPARE(c.progressPercentProvider(), 25.0);
        QCOMPARE(c.unpaidAmountProvider(), 4.0);
        const QList<ItemProgress> items = c.itemProgressProvider();
        // The four rows share one description, so they make one item. Its price is that of b2, the
        // later bill row, not of b1 and not an average.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].plannedQuantity, 2.0);
        QCOMPARE(items[0].executedQuantity, 2.0);
        QCOMPARE(items[0].unitPrice, 30.0);

        // A certified measurement still counts as executed, no longer as unpaid.
        QSignalSpy changed(&c.measurementBookCellsProvider(), &MeasurementBookCells::changed);
        // certifyRows awaits this callback and stamps the rows it names with the key it returns.
        // No certificate is stored here: the key alone takes m1 out of the unpaid rows.
        auto certify =
            [](SharedRowList) -> QCoro::Task<std::optional<ComputationNotifier::CertifiedRows>> {
            co_return ComputationNotifier::CertifiedRows{.salId = 9, .rowIds = {u"m1"_qs}};
        };
        QVERIFY(syncAwait(sheet.certifyRows(certify)));
        // The spy is made after the first reads, so it counts only what the certification causes.
        QCOMPARE(changed.count(), 1);
        QVERIFY(c.unpaidLibrettoRowsProvider().isEmpty());
        QCOMPARE(c.unpaidAmountProvider(), 0.0);
        QCOMPARE(c.librettoTotalProvider(), 10.0);
        QCOMPARE(c.itemProgressProvider()[0].executedQuantity, 2.0);
    }

    void followAnotherProjectsSheet() {
        Workspace w;
        w.seedRows(
            {row(u"a1"_qs, projectA, 1, 10.0, true), row(u"p1"_qs, projectB, 1, 5.0, false)});
        w.openProject(projectA);
        w.settledSheet();
        // Taken once and kept across the switch of project: the figures must change inside this
        // same object.
        MeasurementBookCells& cells = w.container.measurementBookCellsProvider();
        QCOMPARE(cells.unpaidCount(), 1);
        QCOMPARE(cells.computoTotal(), 0.0);
        w.openProject(projectB);
        w.settledSheet();
        QCOMPARE(cells.unpaidCount(), 0);
        QCOMPARE(cells.computoTotal(), 5.0);
        QCOMPARE(idsOf(w.container.computoRowsProvider()), QStringList{u"p1"_qs});
    }
};

QTEST_GUILESS_MAIN(TestMeasurementBookCells)
#include "tst_measurement_book_cells.moc"
