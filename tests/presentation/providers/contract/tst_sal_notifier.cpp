/*
 * Closes contract periods through SalNotifier on a real workspace and compares three views of the
 * result: the Closing it returns, the notifier's own list and the sheet, and the rows in the
 * database file. Rows are seeded and the project opened and settled before a period is closed,
 * because a closing stamps rows of the open sheet. The tests cover successive closings, a write
 * the database refuses, two closings started together and a list that cannot be read. Failures are
 * provoked by changing the schema through a second connection.
 */
#include "data/repositories/sal_repository_impl.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "support/sheet_workspace.h"

#include <QtTest>

using namespace SheetTesting;

namespace {

using Outcome = SalNotifier::Closing::Outcome;

const QDateTime periodStart(QDate(2026, 1, 1), QTime(0, 0));
const QDateTime periodEnd(QDate(2026, 1, 31), QTime(0, 0));

// A row of "Wall" worth `amount` (one unit at that price).
ComputationRow row(const QString& id, double amount, bool measurement,
                   std::optional<qint64> salId = std::nullopt,
                   const QString& projectId = projectA) {
    // Every row is given order number 1; the stamps expected below list the rows in the order they
    // were seeded.
    ComputationRow r = RowSamples::bareRow(id, projectId, 1);
    r.description = QStringLiteral("Wall");
    r.unitPrice = amount;
    r.isAccounting = measurement;
    r.salId = salId;
    // Dated far outside every period: the period never filters.
    r.measurementDate = QDateTime(QDate(2019, 5, 5), QTime(8, 0));
    return r;
}

// Discount and withholding are percentages. With the defaults, 1000 less 10 percent is 900, of
// which 0.5 percent, 4.5, is withheld, leaving 895.5 to pay.
SalNotifier::Closing close(SalNotifier& sals, double discount = 10.0, double withholding = 0.5) {
    return syncAwait(sals.closePeriod(projectA, periodStart, periodEnd, discount, withholding,
                                      QStringLiteral("January")));
}

// "id=salId" of the sheet's rows in their order, salId empty for none.
QStringList shownStamps(const ComputationNotifier& sheet) {
    QStringList out;
    for (const ComputationRow& r : sheet.state().rows) {
        out << r.id + u'=' + (r.salId ? QString::number(*r.salId) : QString());
    }
    return out;
}

// Reads the file through its own connection and counts certificates of all projects, so another
// project's certificate is included in the number.
int storedCertificates(Workspace& w) {
    SQLite::Database c = w.inspect();
    return SqliteInspect::count(c, QStringLiteral("SELECT COUNT(*) FROM sal_records"));
}

} // namespace

// Closing periods over a real sheet and file.
class TestSalNotifier : public QObject {
    Q_OBJECT
private slots:
    void closingsCertifyEveryUncoveredMeasurement() {
        Workspace w;
        w.seedRows({row(u"b1"_qs, 5000.0, false), row(u"m1"_qs, 600.0, true),
                    row(u"m2"_qs, 400.0, true), row(u"o1"_qs, 70.0, true, 1, projectB)});
        // Another project's certificate, loaded last: the next closing never counts it.
        SalRepositoryImpl store(w.db);
        syncAwait(store.insert(Sal{.projectId = projectB, .salNumber = 1, .currentAmount = 70}));
        SalNotifier& sals = w.container.salNotifierProvider();
        // Leaves project B's list in the notifier, so a number or previous amount taken from
        // whatever is loaded would give 2 and 70 instead of 1 and 0.
        syncAwait(sals.loadSals(projectB));
        QCOMPARE(sals.state().sals.size(), 1);
        w.openProject(projectA);
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(sheet.state().canUndo == false);

        const SalNotifier::Closing first = close(sals);
        QVERIFY(first.outcome == Outcome::closed);
        const Sal sal = *first.sal;
        QCOMPARE(sal.salNumber, 1);
        QCOMPARE(sal.previousAmount, 0.0);
        QCOMPARE(sal.currentAmount, 1000.0);
        QCOMPARE(sal.totalAmount, 1000.0);
        QCOMPARE(sal.withholdingAmount, 4.5);
        QCOMPARE(sal.netPayable, 895.5);
        QCOMPARE(sal.rowCount, 2);
        QCOMPARE(sal.periodStart, periodStart);
        QCOMPARE(sal.notes, u"January"_qs);
        // The bill row is never certified; the sheet shows what the store holds.
        const QString key = QString::number(sal.id);
        QCOMPARE(shownStamps(sheet), (QStringList{u"b1="_qs, u"m1="_qs + key, u"m2="_qs + key}));
        expectShownAsStored(w, sheet);
        // Only project A's certificate is listed, although B's was loaded earlier.
        QCOMPARE(sals.state().sals, QList<Sal>{sal});
        QCOMPARE(w.container.unpaidAmountProvider(), 0.0);
        QVERIFY(!sals.isClosing());

        // An undo right after the closing cannot give a certified row back its empty key.
        QVERIFY(!sheet.state().canUndo);
        syncAwait(sheet.undo());
        QCOMPARE(shownStamps(sheet), (QStringList{u"b1="_qs, u"m1="_qs + key, u"m2="_qs + key}));

        // Nothing uncovered: nothing stored.
        QVERIFY(close(sals).outcome == Outcome::nothingToCertify);
        // The two are project B's certificate and the first closing; the attempt that found
        // nothing added none.
        QCOMPARE(storedCertificates(w), 2);

        // Adds one uncovered measurement to the sheet that was just certified, so the second
        // closing has only these 250 to cover.
        QVERIFY(syncAwait(
            sheet.addRow({.description = u"Wall"_qs, .unitPrice = 250.0, .isAccounting = true})));
        // Without discount or withholding the net equals the gross, 250, and the new total is 1000
        // + 250 = 1250.
        const SalNotifier::Closing second = close(sals, 0.0, 0.0);
        QVERIFY(second.outcome == Outcome::closed);
        QCOMPARE(second.sal->salNumber, 2);
        QCOMPARE(second.sal->previousAmount, 1000.0); // the gross amount, not 895.5
        QCOMPARE(second.sal->netPayable, 250.0);
        QCOMPARE(second.sal->totalAmount, 1250.0);
        QCOMPARE(sals.state().sals.size(), 2);
        QCOMPARE(sals.state().sals.last(), *second.sal);
    }

    void aRefusedStampStoresNothing() {
        Workspace w;
        w.seedRows({row(u"m1"_qs, 600.0, true), row(u"m2"_qs, 400.0, true)});
        w.openProject(projectA);
        ComputationNotifier& sheet = w.settledSheet();
        {
            // The block ends this connection before the closing starts to write. The trigger
            // belongs to the file, so it also fires for the workspace's own connection.
            SQLite::Database c = w.inspect();
            // Refuses only the stamp on m2. In SQLite, ABORT undoes the failing statement but
            // keeps earlier ones of the same transaction, so an inserted certificate disappears
            // only if the whole closing is rolled back.
            c.exec("CREATE TRIGGER refuse_m2 BEFORE UPDATE OF sal_id ON computation_rows "
                   "WHEN OLD.row_id = 'm2' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }
        SalNotifier& sals = w.container.salNotifierProvider();
        // Has to come before the closing. It also makes the warning mandatory: the test fails if
        // no such message is logged.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^SAL closePeriod failed: .*disk is full"_qs));
        const SalNotifier::Closing failed = close(sals);
        QVERIFY(failed.outcome == Outcome::failed);
        QVERIFY(failed.failure.contains(u"disk is full"_qs));
        QCOMPARE(storedCertificates(w), 0);
        // m1 has no key either, although the trigger never refused it: the stamps hold together or
        // not at all.
        QCOMPARE(shownStamps(sheet), (QStringList{u"m1="_qs, u"m2="_qs}));
        expectShownAsStored(w, sheet);
        QVERIFY(sals.state().sals.isEmpty());
        QVERIFY(!sals.isClosing());
    }

    void twoClosingsStartedTogetherGiveOneCertificate() {
        Workspace w;
        w.seedRows({row(u"m1"_qs, 600.0, true)});
        w.openProject(projectA);
        w.settledSheet();
        SalNotifier& sals = w.container.salNotifierProvider();
        // A QCoro task starts running when it is called, not when it is awaited. The first closing
        // is therefore already under way when the second begins, with no event loop turn in
        // between.
        auto first = sals.closePeriod(projectA, periodStart, periodEnd, 0, 0, {});
        auto second = sals.closePeriod(projectA, periodStart, periodEnd, 0, 0, {});
        QVERIFY(sals.isClosing());
        // The second is awaited first, and its refusal must not disturb the one still running,
        // which then ends as closed.
        QVERIFY(syncAwait(std::move(second)).outcome == Outcome::busy);
        QVERIFY(syncAwait(std::move(first)).outcome == Outcome::closed);
        QCOMPARE(storedCertificates(w), 1);
    }

    // A failed read keeps the project's own list, but never shows one project's certificates
    // as another's.
    void aFailedLoadKeepsTheList() {
        Workspace w;
        SalRepositoryImpl store(w.db);
        syncAwait(store.insert(Sal{.projectId = projectA, .salNumber = 1}));
        SalNotifier& sals = w.container.salNotifierProvider();
        syncAwait(sals.loadSals(projectA));
        QCOMPARE(sals.state().sals.size(), 1);
        {
            // With the table renamed, each later read of the certificates fails. The block closes
            // this connection before the notifier tries one.
            SQLite::Database c = w.inspect();
            c.exec("ALTER TABLE sal_records RENAME TO gone");
        }
        syncAwait(sals.loadSals(projectA));
        // The one certificate can only come from memory now.
        QCOMPARE(sals.state().sals.size(), 1);

        // Here the failed read must still switch the project and empty the list, since keeping it
        // would show A's certificate under B.
        syncAwait(sals.loadSals(projectB));
        QVERIFY(sals.state().sals.isEmpty());
        QCOMPARE(sals.projectId(), projectB);
        QCOMPARE(w.container.quadroEconomicoProvider().paidAmount, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSalNotifier)
#include "tst_sal_notifier.moc"
