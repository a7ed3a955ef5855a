/*
 * Checks how a project's variant lines are written, replaced, approved, deleted and listed, using
 * the repository on a real SQLite database that each test creates for itself. Most tests write
 * through the repository and read the project back with getAllByProject, whose order by
 * description decides which index holds which line. Plain SQL is used where the repository cannot
 * help: to look at stored NULLs, to plant damaged values and to add a trigger that makes an insert
 * fail. After a refused write, the project's lines must be what they were before.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/repositories/variant_repository_impl.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>

namespace {

// Fills every field, so a forgotten column shows when whole records are compared. The fractions
// are exact in binary and compare without rounding, and the accented texts show whether encoding
// survives the trip.
VariantRecord line(const QString& id, const QString& description, const QString& project = "p1") {
    return {
        .id = id,
        .projectId = project,
        .description = description,
        .baselineQuantity = 12.5,
        .approvedQuantity = 14.75,
        .unitPrice = 88.125,
        .isNewPrice = true,
        .justificationNote = QStringLiteral("Sol plus dur que prévu"),
        .justificationDocPath = QStringLiteral("/docs/justif.pdf"),
        .priceReference = QStringLiteral("NP-01"),
        .approvedAt = QDateTime(QDate(2026, 4, 3), QTime(16, 45, 12, 345)),
        .approvedBy = QStringLiteral("M. Rossi"),
    };
}

QStringList descriptions(const QList<VariantRecord>& records) {
    QStringList out;
    for (const VariantRecord& record : records) {
        out.append(record.description);
    }
    return out;
}

} // namespace

class TstVariantRepository : public QObject {
    Q_OBJECT

private slots:
    void everyColumnRoundTrips() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        // The optional fields are emptied in one record and filled in the other, so both forms are
        // covered. "Béton" sorts before "Drain", which puts this record at index 1.
        VariantRecord unapproved = line("v2", "Drain");
        unapproved.justificationDocPath.reset();
        unapproved.approvedAt.reset();
        unapproved.isNewPrice = false;
        syncAwait(repository.insert(line("v1", "Béton")));
        syncAwait(repository.insert(unapproved));

        const QList<VariantRecord> read = syncAwait(repository.getAllByProject("p1"));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0], line("v1", "Béton"));
        QCOMPARE(read[0].approvedAt->time(), QTime(16, 45, 12, 345));
        QCOMPARE(read[1], unapproved);
        // Reading back an empty approval is not proof enough, because an unreadable date also
        // reads as no approval. The columns themselves have to be NULL.
        const bool nulls = syncAwait(db.run([](SQLite::Database& c) {
            return c.execAndGet("SELECT approved_at IS NULL AND justification_doc_path IS NULL "
                                "FROM variant_records WHERE id = 'v2'")
                       .getInt() == 1;
        }));
        QVERIFY(nulls);
    }

    void insertReplacesUpdateWritesAndDeletesRemove() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        syncAwait(repository.insert(line("v1", "Béton")));
        syncAwait(repository.insert(line("v2", "Acier")));
        syncAwait(repository.insert(line("v3", "Autre", "p2")));

        // The same id with other contents: insert must overwrite the whole record, clearing the
        // approval date too. "Béton armé" sorts after "Acier", so it is the last of the two.
        VariantRecord replacement = line("v1", "Béton armé");
        replacement.unitPrice = 1.0;
        replacement.approvedAt.reset();
        syncAwait(repository.insert(replacement));
        QCOMPARE(syncAwait(repository.getAllByProject("p1")).last(), replacement);

        const VariantRecord approved =
            replacement.copyWith({.approvedQuantity = 20.0,
                                  .approvedAt = QDateTime(QDate(2026, 5, 1), QTime(8, 0)),
                                  .approvedBy = QStringLiteral("Ing. Bianchi")});
        // Fields not named in copyWith keep the value of the record it is called on, here the
        // replaced price of 1.0 and not the 88.125 of a new line.
        QCOMPARE(approved.unitPrice, 1.0);
        syncAwait(repository.update(approved));
        syncAwait(repository.update(line("unknown", "Nowhere"))); // no record, no change
        QList<VariantRecord> read = syncAwait(repository.getAllByProject("p1"));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.last(), approved);

        syncAwait(repository.deleteVariant("v2"));
        // Deleting an id that is not there is accepted silently and takes nothing else with it.
        syncAwait(repository.deleteVariant("unknown"));
        QCOMPARE(descriptions(syncAwait(repository.getAllByProject("p1"))),
                 QStringList{"Béton armé"});
        syncAwait(repository.deleteAllByProject("p1"));
        QVERIFY(syncAwait(repository.getAllByProject("p1")).isEmpty());
        QCOMPARE(syncAwait(repository.getAllByProject("p2")).size(), 1);
    }

    // The project's lines give way to the new ones at once; another project's stay; a refused
    // insert half-way leaves the project as it was.
    void replacingTheProjectsLinesIsOneTransaction() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        syncAwait(repository.insert(line("old1", "Béton")));
        syncAwait(repository.insert(line("old2", "Acier")));
        syncAwait(repository.insert(line("other", "Autre", "p2")));

        syncAwait(repository.replaceAllByProject("p1", {line("n1", "Zinc"), line("n2", "Bois")}));
        // The new lines come back by description, although Zinc was given first.
        QCOMPARE(descriptions(syncAwait(repository.getAllByProject("p1"))),
                 (QStringList{"Bois", "Zinc"}));
        QCOMPARE(syncAwait(repository.getAllByProject("p2")).size(), 1);

        syncAwait(db.run([](SQLite::Database& c) {
            // The first line of the next replacement passes and the second fails. ABORT backs out
            // only the failing insert, so the old lines return, and Plâtre disappears, only if
            // deletion and inserts share one transaction that is rolled back.
            c.exec("CREATE TRIGGER refuse BEFORE INSERT ON variant_records "
                   "WHEN NEW.description = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 syncAwait(repository.replaceAllByProject(
                                     "p1", {line("n3", "Plâtre"), line("n4", "Refused")})));
        QCOMPARE(descriptions(syncAwait(repository.getAllByProject("p1"))),
                 (QStringList{"Bois", "Zinc"}));
    }

    void everyWayInIsHeldToTheSheetsBounds_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"approval", "insert", "update", "replacement"}) {
            QTest::newRow(way) << QString::fromLatin1(way);
        }
    }
    // Whatever writes the lines, the store refuses figures too large for the comparison's
    // totals and keeps the project's lines as they were, with nothing infinite.
    void everyWayInIsHeldToTheSheetsBounds() {
        QFETCH(QString, way);
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        VariantRecord kept = line("v1", "Béton");
        // The round price makes the overflow plain: 1e308 still fits in a double, but 1e308 times
        // 100 does not and would become infinite.
        kept.unitPrice = 100.0;
        syncAwait(repository.insert(kept));
        VariantRecord huge = kept;
        huge.approvedQuantity = 1e308;
        // Captures by reference because the insert case changes the id first. With v2 the huge
        // line is an addition to the project, while update and replacement keep v1.
        const auto write = [&]() {
            if (way == u"approval") {
                syncAwait(repository.approve("v1", 1e308, QDateTime::currentDateTime(), {}));
            } else if (way == u"insert") {
                huge.id = QStringLiteral("v2");
                syncAwait(repository.insert(huge));
            } else if (way == u"update") {
                syncAwait(repository.update(huge));
            } else {
                syncAwait(repository.replaceAllByProject("p1", {huge}));
            }
        };
        // Written out as try and catch because the text of the refusal is checked as well as its
        // type.
        try {
            write();
            QFAIL("the write should have been refused");
        } catch (const AppException& refusal) {
            QVERIFY2(refusal.toString().contains(u"The value is too large"),
                     qPrintable(refusal.toString()));
        }
        QCOMPARE(syncAwait(repository.getAllByProject("p1")), QList<VariantRecord>{kept});
        // Within the bounds the same ways write.
        syncAwait(repository.approve("v1", 2e5, QDateTime::currentDateTime(), {}));
        QCOMPARE(syncAwait(repository.getAllByProject("p1")).value(0).approvedQuantity, 2e5);
        // Lines each within the bounds that together pass them: the second is refused.
        VariantRecord large = kept;
        // One such line is worth 6e5 times 1e8, or 6e13, and is accepted alone. A second brings
        // the project to 1.2e14, so the check has to add the lines already stored to the new one.
        // Replacing first removes v1, which leaves v3 as the only other line.
        large.id = QStringLiteral("v3");
        large.baselineQuantity = 6e5;
        large.approvedQuantity = 6e5;
        large.unitPrice = 1e8;
        syncAwait(repository.replaceAllByProject("p1", {large}));
        large.id = QStringLiteral("v4");
        QVERIFY_THROWS_EXCEPTION(AppException, syncAwait(repository.insert(large)));
        QCOMPARE(syncAwait(repository.getAllByProject("p1")).size(), 1);
    }

    // In UTF-8 "Z" is 5A, "a" is 61 and "É" starts with C3, hence capitals before small letters
    // and accented letters last. A dictionary order would put ardoise first. The lines are
    // inserted in the reverse of the expected order, so neither ids nor insertion order can pass
    // for the sorting.
    void sortedByTheBytesOfTheDescription() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        syncAwait(repository.insert(line("a", "Échafaudage")));
        syncAwait(repository.insert(line("b", "ardoise")));
        syncAwait(repository.insert(line("c", "Zinc")));
        QCOMPARE(descriptions(syncAwait(repository.getAllByProject("p1"))),
                 (QStringList{"Zinc", "ardoise", "Échafaudage"}));
    }

    // A damaged approval date must not count as an approval, so it reads as empty and not as the
    // current time. The flag is read strictly too: a stored 2 is not taken as true. The
    // description left out of the insert reads as empty text.
    void anUnreadableApprovalTimeReadsAsNotApproved() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        VariantRepositoryImpl repository(db);
        syncAwait(db.run([](SQLite::Database& c) {
            c.exec("INSERT INTO variant_records (id, project_id, approved_at, is_new_price) "
                   "VALUES ('v', 'p1', 'soon', 2)");
        }));
        const VariantRecord read = syncAwait(repository.getAllByProject("p1")).first();
        QVERIFY(!read.approvedAt);
        QVERIFY(!read.isNewPrice);
        QCOMPARE(read.description, QString());
    }
};

// No window system is needed, as the tests touch only the database. The generated moc code has to
// be included after the class it describes.
QTEST_GUILESS_MAIN(TstVariantRepository)
#include "tst_variant_repository.moc"
