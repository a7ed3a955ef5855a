#include "data/services/keychain_session_store.h"
#include "support/sync_await.h"

#include <QElapsedTimer>
#include <QUuid>
#include <QtTest>

using namespace std::chrono_literals;

// Runs against whatever secret store the machine has; on a machine without one (no D-Bus
// session) the session is simply not kept, and nothing may hang or fail.
class TestKeychainSessionStore : public QObject {
    Q_OBJECT

private slots:
    void keepsTheSessionOrNothingWithoutHanging() {
        KeychainSessionStore store(
            QStringLiteral("Quillbrook test ") + QUuid::createUuid().toString(), 2s);
        QElapsedTimer elapsed;
        elapsed.start();

        QCOMPARE(syncAwait(store.load()), std::nullopt);
        store.save(QByteArrayLiteral("{\"kept\":true}"));
        const std::optional<QByteArray> kept = syncAwait(store.load());
        QVERIFY(!kept || *kept == "{\"kept\":true}");
        store.clear();
        QCOMPARE(syncAwait(store.load()), std::nullopt);

        QVERIFY2(elapsed.elapsed() < 8000, "a secret store that does not answer held up the run");
    }
};

QTEST_GUILESS_MAIN(TestKeychainSessionStore)
#include "tst_keychain_session_store.moc"
