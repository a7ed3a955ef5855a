#include "data/repositories/sal_repository_impl.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "support/sheet_workspace.h"

#include <QtTest>

#include <algorithm>

using namespace SheetTesting;

namespace {

QString text(SQLite::Database& c, const QString& sql) {
    return QString::fromStdString(c.execAndGet(sql.toStdString()).getString());
}

// A row of "Wall" worth `amount` (one unit at that price).
ComputationRow wall(const QString& id, int order, double amount, bool measurement) {
    ComputationRow r = RowSamples::bareRow(id, projectA, order);
    r.description = QStringLiteral("Wall");
    r.unitPrice = amount;
    r.manualQuantity = 1.0;
    r.length = 2.0;
    r.isAccounting = measurement;
    if (measurement) {
        r.measurementDate = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    }
    return r;
}

// A bill row, a measurement SAL 1 covers and one no certificate covers yet.
struct Book : Workspace {
    Book() {
        SalRepositoryImpl store(db);
        // Another project's certificate first: the keys are not the numbers.
        syncAwait(store.insert(Sal{.projectId = projectB, .salNumber = 1}));
        key = syncAwait(store.insert(Sal{.projectId = projectA,
                                         .salNumber = 1,
                                         .currentAmount = 600.0,
                                         .totalAmount = 600.0,
                                         .netPayable = 600.0,
                                         .rowCount = 1}));
        ComputationRow certified = wall(u"m1"_qs, 2, 600.0, true);
        certified.salId = key;
        seedRows({wall(u"b1"_qs, 1, 1000.0, false), certified, wall(u"m2"_qs, 3, 400.0, true)});
        settledSheet();
    }
    ComputationNotifier& sheet() { return container.computationNotifierProvider(); }
    std::optional<ComputationRow> shown(const QString& id) {
        for (const ComputationRow& row : sheet().state().rows) {
            if (row.id == id) {
                return row;
            }
        }
        return std::nullopt;
    }

    qint64 key = 0;
};

// The measurement book, the certificate and the store tell the same story: the certified row
// is shown as stored, counts among the measurements and not among the unpaid ones, and the
// certificate's amount and count are those of the live rows that carry its key.
void expectBookAgrees(Book& book) {
    AppWorkspace::settle(book.sheet());
    expectShownAsStored(book, book.sheet());
    QStringList measured;
    for (const ComputationRow& row : book.container.librettoRowsProvider()) {
        measured << row.id + u'=' + (row.salId ? QString::number(*row.salId) : QString());
    }
    QVERIFY2(measured.contains(u"m1="_qs + QString::number(book.key)),
             qPrintable(measured.join(' ')));
    for (const ComputationRow& row : book.container.unpaidLibrettoRowsProvider()) {
        QVERIFY(row.id != u"m1");
    }
    SQLite::Database c = book.inspect();
    const QString certified =
        text(c, QStringLiteral("SELECT COUNT(*) || '/' || SUM(total) FROM computation_rows WHERE "
                               "is_deleted = 0 AND sal_id = %1")
                    .arg(book.key));
    const QString certificate = text(
        c,
        QStringLiteral("SELECT row_count || '/' || current_amount FROM sal_records WHERE id = %1")
            .arg(book.key));
    QCOMPARE(certified, certificate);
}

} // namespace

// A measurement a certificate covers stays as it was certified: the sheet refuses every change
// that moves its figures and its deletion, naming the certificate, and lets the rest through.
class TestCertifiedRows : public QObject {
    Q_OBJECT

private slots:
    void figureEditsAreRefused_data() {
        QTest::addColumn<QString>("field");
        for (const char* field :
             {"description", "length", "width", "height", "multiplier", "calcMode",
              "manualQuantity", "unitType", "unitPrice", "category"}) {
            QTest::newRow(field) << QString::fromLatin1(field);
        }
    }
    void figureEditsAreRefused() {
        QFETCH(QString, field);
        Book book;
        const ComputationRow before = *book.shown(u"m1"_qs);
        ComputationRow edited = before;
        if (field == u"description") {
            edited.description = QStringLiteral("Wall, corrected");
        } else if (field == u"length") {
            edited.length = 3.0;
        } else if (field == u"width") {
            edited.width = 1.0;
        } else if (field == u"height") {
            edited.height = 1.0;
        } else if (field == u"multiplier") {
            edited.multiplier = 2.0;
        } else if (field == u"calcMode") {
            edited.calcMode = CalcMode::area;
        } else if (field == u"manualQuantity") {
            edited.manualQuantity = std::nullopt;
        } else if (field == u"unitType") {
            edited.unitType = UnitType::m3;
        } else if (field == u"unitPrice") {
            edited.unitPrice = 650.0;
        } else {
            edited.category = CategoryType::demolition;
        }
        // Edited along with its notes, which alone would go through.
        edited.notes = QStringLiteral("checked");

        QVERIFY(!syncAwait(book.sheet().updateRow(edited)));
        const QString error = book.sheet().state().error.value_or(QString());
        QVERIFY2(error.contains(u"SAL 1") && error.contains(u"certifi"), qPrintable(error));
        QCOMPARE(RowSamples::differences(*book.shown(u"m1"_qs), before), QStringList());
        expectBookAgrees(book);
    }

    // Its notes, zone and section may change; an edit made before the closing, which still
    // has no certificate key and no booking, keeps the row booked and certified.
    void otherEditsGoThroughAndKeepTheCertificate() {
        Book book;
        ComputationRow edited = *book.shown(u"m1"_qs);
        edited.notes = QStringLiteral("checked on site");
        edited.zoneId = QStringLiteral("zone-1");
        edited.zoneName = QStringLiteral("Kitchen");
        edited.sectionName = QStringLiteral("masonry");
        QVERIFY(syncAwait(book.sheet().updateRow(edited)));
        ComputationRow earlier = edited;
        earlier.salId.reset();
        earlier.isAccounting = false;
        earlier.measurementDate.reset();
        earlier.notes = QStringLiteral("checked twice");
        QVERIFY(syncAwait(book.sheet().updateRow(earlier)));

        const ComputationRow shown = *book.shown(u"m1"_qs);
        QCOMPARE(shown.notes, u"checked twice"_qs);
        QCOMPARE(shown.zoneName, u"Kitchen"_qs);
        QCOMPARE(shown.sectionName, u"masonry"_qs);
        QCOMPARE(shown.salId, std::optional(book.key));
        QVERIFY(shown.isAccounting);
        QCOMPARE(shown.measurementDate, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        QVERIFY(!book.sheet().state().error);
        expectBookAgrees(book);
    }

    void deletionKeepsTheCertifiedRow_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("alone") << u"alone"_qs << false << QStringList{"b1:1", "m1:2", "m2:3"};
        // The others go; the certified row stays, numbered among what is left.
        QTest::newRow("in a selection") << u"selection"_qs << true << QStringList{"b1:1", "m1:2"};
        QTest::newRow("selection of it alone")
            << u"only"_qs << true << QStringList{"b1:1", "m1:2", "m2:3"};
        QTest::newRow("clear all") << u"clear"_qs << true << QStringList{"m1:1"};
    }
    void deletionKeepsTheCertifiedRow() {
        QFETCH(QString, way);
        QFETCH(bool, done);
        QFETCH(QStringList, left);
        Book book;
        ComputationNotifier& sheet = book.sheet();
        if (way == u"alone") {
            QVERIFY(!syncAwait(sheet.deleteRow(u"m1"_qs)));
            QVERIFY(sheet.state().error.value_or(QString()).contains(u"SAL 1"));
        } else if (way == u"selection") {
            QCOMPARE(syncAwait(sheet.bulkDelete({u"m1"_qs, u"m2"_qs})), done);
        } else if (way == u"only") {
            QCOMPARE(syncAwait(sheet.bulkDelete({u"m1"_qs})), done);
        } else {
            QCOMPARE(syncAwait(sheet.clearAllRows()), done);
        }
        AppWorkspace::settle(sheet);
        QList<ComputationRow> stored = book.storedRows(projectA);
        std::sort(stored.begin(), stored.end(),
                  [](const ComputationRow& a, const ComputationRow& b) {
                      return a.orderNumber < b.orderNumber;
                  });
        QCOMPARE(RowSamples::orderOf(stored), left);
        QVERIFY(!book.isDeletedInStore(u"m1"_qs));
        expectBookAgrees(book);
        if (done && way != u"only") {
            // One undo brings the others back; the certified row never left.
            QVERIFY(syncAwait(sheet.undo()));
            QCOMPARE(book.storedRows(projectA).size(), 3);
            expectBookAgrees(book);
        }
    }

    // The sorts and reorders still move it, and a currency switch converts it together with
    // its certificate.
    void ordersAndCurrencyStillReachIt() {
        Book book;
        ComputationNotifier& sheet = book.sheet();
        QList<ComputationRow> reversed = sheet.state().rows.toList();
        std::reverse(reversed.begin(), reversed.end());
        QVERIFY(syncAwait(sheet.reorderRows(reversed)));
        QCOMPARE(RowSamples::orderOf(sheet.state().rows), (QStringList{"m2:1", "m1:2", "b1:3"}));
        QVERIFY(syncAwait(sheet.sortByTotal()));
        expectBookAgrees(book);

        syncAwait(
            book.container.projectConfigNotifierProvider().switchCurrency(CurrencyType::fcfa));
        AppWorkspace::settle(sheet);
        QCOMPARE(book.shown(u"m1"_qs)->unitPrice, 420000.0);
        QCOMPARE(book.shown(u"m1"_qs)->salId, std::optional(book.key));
        expectBookAgrees(book);
    }
};

QTEST_MAIN(TestCertifiedRows)
#include "tst_certified_rows.moc"
