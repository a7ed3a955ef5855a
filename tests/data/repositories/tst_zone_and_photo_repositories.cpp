/*
 * Exercises the zone and row photo repositories against a real SQLite database. Each test creates
 * a folder, opens a helper on it and builds its repositories on that helper, so it starts with
 * only the rows it writes itself. Rows are written and read through the repositories, with
 * syncAwait waiting for each call; raw SQL is used only for stamps that hold no date.
 */
#include "data/database/database_helper.h"
#include "data/repositories/row_photo_repository_impl.h"
#include "data/repositories/zone_repository_impl.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>

namespace {

// The stamp carries 125 ms, so a zone compared with its stored copy also tests the part below a
// second.
Zone zone(const QString& id, const QString& name, const QString& project = "p1") {
    return {id,
            project,
            name,
            QStringLiteral("R+1"),
            QStringLiteral("Nord"),
            QDateTime(QDate(2026, 2, 1), QTime(9, 15, 30, 125))};
}

RowPhoto photo(const QString& id, const QString& row, int minute) {
    return {id, row, "/docs/row_photos/" + id + ".jpg", QStringLiteral("Fissure"),
            QDateTime(QDate(2026, 2, 1), QTime(9, minute))};
}

} // namespace

class TstZoneAndPhotoRepositories : public QObject {
    Q_OBJECT

private slots:
    void zonesByNameBytesAndReplacedWhole() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        ZoneRepositoryImpl zones(db);
        QVERIFY(syncAwait(zones.getAllByProject("p1")).isEmpty());
        syncAwait(zones.insert(zone("z1", "Étage 1")));
        syncAwait(zones.insert(zone("z2", "bureau")));
        syncAwait(zones.insert(zone("z3", "Cave")));
        syncAwait(zones.insert(zone("z4", "Autre", "p2")));

        QList<Zone> read = syncAwait(zones.getAllByProject("p1"));
        QStringList names;
        for (const Zone& z : read) {
            names.append(z.name);
        }
        // In UTF-8, "C" is 0x43, "b" is 0x62 and "É" starts with 0xC3, hence this order; ignoring
        // case would put "bureau" first. "Autre" would lead the list if zones of p2 got in.
        QCOMPARE(names, (QStringList{"Cave", "bureau", "Étage 1"}));
        QCOMPARE(read[0], zone("z3", "Cave"));

        Zone replacement{"z2", "p1", "Bureau", "", "", QDateTime(QDate(2026, 3, 1), QTime(8, 0))};
        // The second insert reuses the id z2, so the count stays at 3. "Bureau" now starts with
        // 0x42 and moves ahead of "Cave", and the empty fields must overwrite "R+1" and "Nord".
        syncAwait(zones.insert(replacement));
        read = syncAwait(zones.getAllByProject("p1"));
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0], replacement);
    }

    void photosNewestFirstAndDeletedByIdentifier() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        RowPhotoRepositoryImpl photos(db);
        // Minutes 10, 30, 20 match neither the insertion order nor the order of the ids when read
        // newest first.
        syncAwait(photos.insert(photo("a", "r1", 10)));
        syncAwait(photos.insert(photo("b", "r1", 30)));
        syncAwait(photos.insert(photo("c", "r1", 20)));
        syncAwait(photos.insert(photo("d", "r2", 40)));

        QList<RowPhoto> read = syncAwait(photos.getByRowId("r1"));
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0], photo("b", "r1", 30));
        QCOMPARE(read[1].photoId, QStringLiteral("c"));
        QCOMPARE(read[2].photoId, QStringLiteral("a"));

        syncAwait(photos.deletePhoto("c"));
        // Deleting an id that does not exist must neither throw nor remove anything.
        syncAwait(photos.deletePhoto("unknown"));
        QCOMPARE(syncAwait(photos.getByRowId("r1")).size(), 2);
        QCOMPARE(syncAwait(photos.getByRowId("r2")).size(), 1);
    }

    void anEmptyStampReadsAsTheTimeOfReading() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        RowPhotoRepositoryImpl photos(db);
        ZoneRepositoryImpl zones(db);
        syncAwait(db.run([](SQLite::Database& c) {
            c.exec("INSERT INTO row_photos (photo_id, row_id, timestamp) VALUES ('x', 'r1', '')");
            c.exec("INSERT INTO zones (zone_id, project_id, name, created_at) "
                   "VALUES ('z', 'p1', 'Cave', 'later')");
        }));
        // Taken after the inserts, so a stamp filled in when the row was written would fall before
        // this range.
        const QDateTime before = QDateTime::currentDateTime();
        const RowPhoto read = syncAwait(photos.getByRowId("r1")).first();
        const Zone readZone = syncAwait(zones.getAllByProject("p1")).first();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(read.timestamp >= before && read.timestamp <= after);
        QVERIFY(readZone.createdAt >= before && readZone.createdAt <= after);
        QCOMPARE(read.caption, QString());
    }
};

QTEST_GUILESS_MAIN(TstZoneAndPhotoRepositories)
#include "tst_zone_and_photo_repositories.moc"
