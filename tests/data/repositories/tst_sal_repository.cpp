#include "data/database/database_helper.h"
#include "data/repositories/sal_repository_impl.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>

namespace {

Sal certificate(const QString& projectId, int number) {
    return {
        .id = 0,
        .projectId = projectId,
        .salNumber = number,
        .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
        .periodEnd = QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 999)),
        .closedAt = QDateTime(QDate(2026, 2, 2), QTime(10, 30, 15, 250)),
        .previousAmount = 1000.5,
        .currentAmount = 2500.25,
        .totalAmount = 3500.75,
        .withholdingPercent = 0.5,
        .withholdingAmount = 12.5,
        .netPayable = 2250.0,
        .discountPercent = 10.0,
        .rowCount = 4,
        .isSigned = true,
        .notes = QStringLiteral("Période de janvier"),
    };
}

} // namespace

class TstSalRepository : public QObject {
    Q_OBJECT

private slots:
    void certificatesKeepTheirKeyAndEveryField() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);

        const Sal first = certificate("p1", 1);
        const qint64 key = syncAwait(repository.insert(first));
        QVERIFY(key > 0);
        // The same certificate again is a second record under a fresh key, never a replacement.
        const qint64 again = syncAwait(repository.insert(first.copyWith({.id = 99})));
        QVERIFY(again != key && again != 99);
        syncAwait(repository.insert(certificate("p2", 1)));

        const QList<Sal> stored = syncAwait(repository.getAllByProject("p1"));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0], first.copyWith({.id = key}));
        QCOMPARE(stored[0].closedAt.time(), QTime(10, 30, 15, 250));
        QCOMPARE(stored[1].id, again);
        QVERIFY(syncAwait(repository.getAllByProject("none")).isEmpty());
    }

    void numberingIsPerProjectAndFollowsTheHighest() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        QCOMPARE(syncAwait(repository.getNextSalNumber("p1")), 1);
        for (int number : {5, 1, 2}) {
            syncAwait(repository.insert(certificate("p1", number)));
        }
        syncAwait(repository.insert(certificate("p2", 9)));
        QCOMPARE(syncAwait(repository.getNextSalNumber("p1")), 6);
        QCOMPARE(syncAwait(repository.getNextSalNumber("p2")), 10);

        QList<int> numbers;
        for (const Sal& sal : syncAwait(repository.getAllByProject("p1"))) {
            numbers.append(sal.salNumber);
        }
        QCOMPARE(numbers, (QList<int>{1, 2, 5}));
    }

    void storedGapsAndDamage() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        syncAwait(db.run([](SQLite::Database& c) {
            c.exec("INSERT INTO sal_records (project_id, sal_number, closed_at, period_start) "
                   "VALUES ('p1', 1, '', 'not a date')");
        }));
        const QDateTime before = QDateTime::currentDateTime();
        const QList<Sal> read = syncAwait(repository.getAllByProject("p1"));
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(read.size(), 1);
        // An unreadable date reads as the time of reading, not as a failure.
        QVERIFY(read[0].closedAt >= before && read[0].closedAt <= after);
        QVERIFY(read[0].periodStart >= before && read[0].periodStart <= after);
        QVERIFY(!read[0].isSigned);
        QCOMPARE(read[0].notes, QString());
    }
};

QTEST_GUILESS_MAIN(TstSalRepository)
#include "tst_sal_repository.moc"
