#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "data/repositories/sal_repository_impl.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/screens/sal/sal_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/sheet_workspace.h"

#include <QQuickWindow>
#include <QtTest>

using namespace SheetTesting;

namespace {

// A measurement of `quantity` m² at 50.
ComputationRow measurement(const QString& id, int order, double quantity) {
    ComputationRow row = RowSamples::bareRow(id, projectA, order);
    row.description = QStringLiteral("Plaster ") + id;
    row.manualQuantity = quantity;
    row.unitPrice = 50.0;
    row.isAccounting = true;
    row.measurementDate = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    return row;
}

// The window's run (the workspace's container) and another program on the same file: a second
// copy started before the hand-over existed, a sync tool. It writes through the stores alone.
struct OtherWriter {
    explicit OtherWriter(Workspace& w)
        : db(w.folder.folders())
        , rows(db)
        , sals(db) {}

    // Closes a period over the measurements as it read them.
    Sal close(const QList<ComputationRow>& seen) {
        QList<SalRepository::ShownRow> shown;
        for (const ComputationRow& row : seen) {
            shown.append({.id = row.id,
                          .quantity = row.quantity(),
                          .unitPrice = row.unitPrice,
                          .amount = row.total()});
        }
        return syncAwait(sals.close({.projectId = projectA,
                                     .periodStart = QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                     .periodEnd = QDateTime(QDate(2026, 3, 31), QTime(0, 0)),
                                     .closedAt = QDateTime(QDate(2026, 4, 1), QTime(9, 0)),
                                     .rows = shown}));
    }

    DatabaseHelper db;
    ComputationRowRepositoryImpl rows;
    SalRepositoryImpl sals;
};

QDateTime day(int d) {
    return QDateTime(QDate(2026, 3, d), QTime(0, 0));
}

// No row counts in two certificates, and each certificate bills its stored rows: its count and
// amount are those of the live rows that carry its key, and every stamped row is counted once.
void expectCertificatesWhole(Workspace& w) {
    SQLite::Database c = w.inspect();
    SQLite::Statement sals(c, "SELECT s.id, s.row_count, s.current_amount, "
                              "(SELECT COUNT(*) FROM computation_rows r WHERE r.sal_id = s.id "
                              "AND r.is_deleted = 0), "
                              "(SELECT COALESCE(SUM(r.total), 0) FROM computation_rows r "
                              "WHERE r.sal_id = s.id AND r.is_deleted = 0) FROM sal_records s");
    int counted = 0;
    while (sals.executeStep()) {
        QCOMPARE(sals.getColumn(1).getInt(), sals.getColumn(3).getInt());
        QCOMPARE(sals.getColumn(2).getDouble(), sals.getColumn(4).getDouble());
        counted += sals.getColumn(1).getInt();
    }
    QCOMPARE(counted, SqliteInspect::count(c, "SELECT COUNT(*) FROM computation_rows WHERE "
                                              "sal_id IS NOT NULL"));
}

} // namespace

class TestTwoWritersOneStore : public QObject {
    Q_OBJECT

private slots:
    // The other program closes certificate 1 over both measurements; the window still shows
    // them uncovered. Its edit and its deletion are refused by the store, the sheet shows the
    // certificate, and its next closing certifies nothing again.
    void aStaleSheetCannotUndoAnotherWritersCertificate() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        const QList<ComputationRow> seeded{measurement(u"m1"_qs, 1, 4.0),
                                           measurement(u"m2"_qs, 2, 2.0)};
        w.seedRows(seeded);
        ComputationNotifier& sheet = w.settledSheet();
        OtherWriter other(w);
        const Sal first = other.close(seeded);
        QCOMPARE(first.currentAmount, 300.0);

        ComputationRow edited = sheet.state().rows.fieldsAt(0);
        QVERIFY(!edited.salId);
        edited.manualQuantity = 40.0;
        QVERIFY(!syncAwait(sheet.updateRow(edited)));
        AppWorkspace::settle(sheet);
        const QString error = sheet.state().error.value_or(QString());
        QVERIFY2(error.contains(u"SAL 1") && error.contains(u"certified"), qPrintable(error));
        // The sheet reads the store again: both rows show their certificate.
        for (qsizetype i = 0; i < sheet.state().rows.size(); ++i) {
            QCOMPARE(sheet.state().rows.fieldsAt(i).salId, std::optional(first.id));
        }
        expectShownAsStored(w, sheet);
        QVERIFY(!sheet.undoRedo().canUndo());

        QVERIFY(!syncAwait(sheet.deleteRow(u"m2"_qs)));
        QCOMPARE(w.storedRows(projectA).size(), 2);

        SalNotifier& sals = w.container.salNotifierProvider();
        syncAwait(sals.loadSals(projectA));
        const SalNotifier::Closing again =
            syncAwait(sals.closePeriod(projectA, day(1), day(31), 0.0, 0.0, QString()));
        QVERIFY(again.outcome == SalNotifier::Closing::Outcome::nothingToCertify);
        expectCertificatesWhole(w);
    }

    // The other program makes a measurement of 4 m² one of 40; the window, still showing 4,
    // closes the period: nothing is certified at 200 over a row of 2,000. The window reads the
    // sheet again and says so; the next closing bills the rows as they are.
    void aClosingNeverBillsFiguresTheUserDidNotSee() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        w.seedRows({measurement(u"m1"_qs, 1, 4.0), measurement(u"m2"_qs, 2, 2.0)});
        ComputationNotifier& sheet = w.settledSheet();
        OtherWriter other(w);
        ComputationRow changed = measurement(u"m1"_qs, 1, 40.0);
        syncAwait(other.rows.update(changed));

        QQuickWindow window;
        SalController controller(w.container);
        controller.setContext(window.contentItem());
        syncAwait(w.container.salNotifierProvider().loadSals(projectA));
        QVERIFY(controller.prepareClosing());
        QVERIFY(controller.form()->accept());
        QVERIFY(!syncAwait(controller.close()));
        SnackBarHelper& messages = w.container.snackBarHelperProvider();
        QVERIFY2(messages.message().startsWith(u"Nothing was certified: another program "_qs),
                 qPrintable(messages.message()));
        QCOMPARE(messages.backgroundColor(), AppTheme::failure());
        {
            SQLite::Database c = w.inspect();
            QCOMPARE(SqliteInspect::count(c, "SELECT COUNT(*) FROM sal_records"), 0);
        }
        AppWorkspace::settle(sheet);
        QCOMPARE(sheet.state().rows.fieldsAt(0).quantity(), 40.0);
        expectShownAsStored(w, sheet);

        QVERIFY(controller.prepareClosing());
        QVERIFY(controller.form()->accept());
        QVERIFY(syncAwait(controller.close()));
        const QList<Sal> stored = syncAwait(other.sals.getAllByProject(projectA));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].currentAmount, 2100.0);
        expectShownAsStored(w, sheet);
        expectCertificatesWhole(w);
    }

    // The other program makes 4 and 3 m² at 50 into 5 and 2: the sum stays 350, but the rows
    // the window shows are not those stored. Nothing is certified, the window shows the rows as
    // stored, and the next closing certifies them as they are.
    void changesThatCancelInTheSumAreChangesAllTheSame() {
        Workspace w;
        w.seedRows({measurement(u"m1"_qs, 1, 4.0), measurement(u"m2"_qs, 2, 3.0)});
        ComputationNotifier& sheet = w.settledSheet();
        OtherWriter other(w);
        syncAwait(other.rows.update(measurement(u"m1"_qs, 1, 5.0)));
        syncAwait(other.rows.update(measurement(u"m2"_qs, 2, 2.0)));

        SalNotifier& sals = w.container.salNotifierProvider();
        syncAwait(sals.loadSals(projectA));
        const SalNotifier::Closing refused =
            syncAwait(sals.closePeriod(projectA, day(1), day(31), 0.0, 0.0, QString()));
        QVERIFY(refused.outcome == SalNotifier::Closing::Outcome::changed);
        {
            SQLite::Database c = w.inspect();
            QCOMPARE(SqliteInspect::count(c, "SELECT COUNT(*) FROM sal_records"), 0);
            QCOMPARE(SqliteInspect::count(c, "SELECT COUNT(*) FROM computation_rows "
                                             "WHERE sal_id IS NOT NULL"),
                     0);
        }
        QCOMPARE(sheet.state().rows.fieldsAt(0).quantity(), 5.0);
        QCOMPARE(sheet.state().rows.fieldsAt(1).quantity(), 2.0);
        expectShownAsStored(w, sheet);

        const SalNotifier::Closing closed =
            syncAwait(sals.closePeriod(projectA, day(1), day(31), 0.0, 0.0, QString()));
        QVERIFY(closed.outcome == SalNotifier::Closing::Outcome::closed);
        QCOMPARE(closed.sal->currentAmount, 350.0);
        QCOMPARE(closed.sal->rowCount, 2);
        expectShownAsStored(w, sheet);
        expectCertificatesWhole(w);
    }
};

QTEST_MAIN(TestTwoWritersOneStore)
#include "tst_two_writers_one_store.moc"
