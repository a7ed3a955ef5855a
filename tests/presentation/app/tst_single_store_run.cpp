#include "presentation/app/single_store_run.h"
#include "support/test_folder.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

using Start = SingleStoreRun::Start;
using namespace std::chrono_literals;

namespace {

// A later start blocks while it waits for the running copy's answer, which that copy gives from
// its event loop: in one process the later start runs on another thread.
Start startElsewhere(const QString& databasePath, std::chrono::milliseconds wait) {
    QFuture<Start> later = QtConcurrent::run([databasePath, wait] {
        SingleStoreRun run(databasePath);
        return run.start(wait);
    });
    if (!waitUntil([&] { return later.isFinished(); }, 20000)) {
        return Start::first;
    }
    return later.result();
}

// The application on a home folder of its own, offscreen, as a user's second double-click
// starts it.
class AppRun {
public:
    explicit AppRun(const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A sanitized build reports the toolkit's process-wide caches at exit; the exit code is
        // what this test reads.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QDir(home).mkpath(QStringLiteral("tmp"));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(qEnvironmentVariable("QB_APP_PATH"));
        m_process.start();
    }
    ~AppRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// What the lock beside a store names as its holder.
qint64 lockHolder(const QString& databasePath) {
    QLockFile lock(databasePath + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString hostname;
    QString application;
    return lock.getLockInfo(&pid, &hostname, &application) ? pid : 0;
}

} // namespace

class TstSingleStoreRun : public QObject {
    Q_OBJECT

private slots:
    void aLaterStartHandsOverToTheRunningCopy() {
        TestFolder folder;
        const QString store = folder.filePath(QStringLiteral("docs/quillbrook.db"));
        SingleStoreRun running(store);
        QSignalSpy shown(&running, &SingleStoreRun::showRequested);
        // The folder is made for the lock; the store itself is not opened.
        QVERIFY(running.start(1s) == Start::first);
        QVERIFY(!QFile::exists(store));

        QVERIFY(startElsewhere(store, 10s) == Start::handedOver);
        QCOMPARE(shown.size(), 1);
        QVERIFY(startElsewhere(store, 10s) == Start::handedOver);
        QCOMPARE(shown.size(), 2);
        QVERIFY(!QFile::exists(store));

        // Another store is another run.
        SingleStoreRun elsewhere(folder.filePath(QStringLiteral("other/quillbrook.db")));
        QVERIFY(elsewhere.start(1s) == Start::first);
        QCOMPARE(shown.size(), 2);
    }

    void aHolderThatDoesNotAnswerIsReported() {
        TestFolder folder;
        const QString store = folder.filePath(QStringLiteral("quillbrook.db"));
        // A copy that holds the store but never listens (hung at its start).
        QLockFile held(store + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        QVERIFY(startElsewhere(store, 300ms) == Start::noAnswer);
        QVERIFY(!QFile::exists(store));
    }

    void theLockOfAFinishedCopyIsReleased() {
        TestFolder folder;
        const QString store = folder.filePath(QStringLiteral("quillbrook.db"));
        {
            SingleStoreRun ended(store);
            QVERIFY(ended.start(1s) == Start::first);
        }
        SingleStoreRun next(store);
        QVERIFY(next.start(1s) == Start::first);
    }

    void theApplicationStartedTwiceHandsOverAndEnds() {
        TestFolder home;
        const QString store = home.filePath(QStringLiteral("Documents/quillbrook.db"));
        AppRun first(home.path());
        QVERIFY(first.process().waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(store), first.process().processId(), 60000);
        // The running copy has opened its store by the time its window shows the first page.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(store), 60000);

        AppRun second(home.path());
        QVERIFY(second.process().waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.process().state() == QProcess::NotRunning, 60000);
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY(first.process().state() == QProcess::Running);
        QCOMPARE(lockHolder(store), first.process().processId());
    }

    void aKilledCopysLockIsTakenOver() {
        TestFolder home;
        const QString store = home.filePath(QStringLiteral("Documents/quillbrook.db"));
        {
            AppRun killed(home.path());
            QVERIFY(killed.process().waitForStarted());
            QTRY_COMPARE_WITH_TIMEOUT(lockHolder(store), killed.process().processId(), 60000);
            killed.process().kill();
            QVERIFY(killed.process().waitForFinished());
        }
        // The lock stays behind, naming a process that no longer runs.
        QVERIFY(QFile::exists(store + QStringLiteral(".lock")));

        AppRun next(home.path());
        QVERIFY(next.process().waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(store), next.process().processId(), 60000);
        QVERIFY(next.process().state() == QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TstSingleStoreRun)
#include "tst_single_store_run.moc"
