/*
 * Exercises adding zones and switching projects on a store of its own for each test. An added zone
 * is appended to the list in memory, while opening a project reads that project's list from the
 * store, so the same zones can come back in another order. The switch ends through the event loop,
 * hence the polling checks after openProject.
 */
#include "domain/repositories/zone_repository.h"
#include "presentation/providers/zone_notifier.h"
#include "support/sheet_workspace.h"

#include <QtTest>

using namespace SheetTesting;

namespace {

QStringList namesOf(const ZoneNotifier& zones) {
    QStringList names;
    for (const Zone& zone : zones.state().zones) {
        names.append(zone.name);
    }
    return names;
}

} // namespace

// The zone list of the active project: loaded whenever another project becomes active, added
// to under the active project.
class TestZoneNotifier : public QObject {
    Q_OBJECT

private slots:
    void addedZonesFollowTheActiveProject() {
        Workspace w;
        ZoneNotifier& zones = w.container.zoneNotifierProvider();
        QTRY_VERIFY(!zones.state().isLoading);
        QCOMPARE(zones.projectId(), projectA);
        QVERIFY(zones.state().zones.isEmpty());

        for (const char* name : {"Cave", "bureau"}) {
            syncAwait(zones.addZone(QString::fromLatin1(name), QString()));
        }
        const Zone atelier =
            syncAwait(zones.addZone(QStringLiteral(" Atelier "), QStringLiteral(" 1 ")));
        // Name and floor keep their outer spaces: nothing is trimmed on the way in.
        QCOMPARE(atelier.name, u" Atelier "_qs);
        QCOMPARE(atelier.floor, u" 1 "_qs);
        QCOMPARE(atelier.projectId, projectA);
        QCOMPARE(namesOf(zones), (QStringList{"Cave", "bureau", " Atelier "}));
        syncAwait(zones.addZone(QStringLiteral("Cave"), QString()));
        // Names need not be unique within a project; the second "Cave" is a zone of its own.
        QCOMPARE(namesOf(zones).count(u"Cave"_qs), 2);

        // Another project: its own (empty) list, and its zones stored under it.
        w.openProject(projectB);
        QTRY_COMPARE(zones.projectId(), projectB);
        // The list held four zones under the first project, so an empty one shows they were
        // dropped.
        QTRY_VERIFY(zones.state().zones.isEmpty() && !zones.state().isLoading);
        QCOMPARE(syncAwait(zones.addZone(QStringLiteral("Hall"), QString())).projectId, projectB);

        // Back to the first: its zones read by name, in the stored texts' byte order.
        w.openProject(projectA);
        // A space (0x20) sorts before "C" (0x43), and "C" before "b" (0x62), so "bureau" comes
        // last although it was added second.
        QTRY_COMPARE(namesOf(zones), (QStringList{" Atelier ", "Cave", "Cave", "bureau"}));
    }

    void aFailedAddKeepsTheList() {
        Workspace w;
        ZoneNotifier& zones = w.container.zoneNotifierProvider();
        QTRY_VERIFY(!zones.state().isLoading);
        SQLite::Database c = w.inspect();
        // The trigger aborts the insert, and the error must come out of the awaited addZone as an
        // exception.
        c.exec("CREATE TRIGGER refuse_zone BEFORE INSERT ON zones "
               "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        bool failed = false;
        try {
            syncAwait(zones.addZone(QStringLiteral("Hall"), QString()));
        } catch (...) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(zones.state().zones.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZoneNotifier)
#include "tst_zone_notifier.moc"
