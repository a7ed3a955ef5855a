#include "core/l10n/app_localizations.h"
#include "presentation/app/single_store_run.h"
#include "presentation/app/start_refusal_text.h"
#include "support/test_folder.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSysInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <latch>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Start = SingleStoreRun::Start;
using namespace std::chrono_literals;

namespace {

// The account that a run as root hands its fixtures to, so that the system refuses it what it
// refuses a user.
constexpr uid_t nobody = 65534;

// What the lock file beside a store says.
StoreLockHolder lockNote(const QString& databasePath) {
    QFile lock(databasePath + QStringLiteral(".lock"));
    if (!lock.open(QIODevice::ReadOnly)) {
        return {};
    }
    return StoreLockHolder::fromText(lock.read(StoreLockHolder::textLimit));
}

// A later start blocks while it waits for the running copy's answer, which that copy gives from
// its event loop: in one process the later start runs on another thread. A start that does not
// end within the ceiling reads as `first` with `ended` false. A start that took the store
// holds it until it ends: what the lock file is while held is noted first.
struct Started {
    Start start = Start::first;
    SingleStoreRun::Refusal refusal;
    bool ended = false;
    bool heldInAPlainFile = false;
    StoreLockHolder note;
};

Started startElsewhere(const QString& databasePath, std::chrono::milliseconds wait,
                       int ceilingMs = 20000) {
    QFuture<Started> later = QtConcurrent::run([databasePath, wait] {
        SingleStoreRun run(databasePath);
        Started started{run.start(wait), run.refusal(), true};
        const QFileInfo lock(databasePath + QStringLiteral(".lock"));
        started.heldInAPlainFile = lock.isFile() && !lock.isSymLink();
        started.note = lockNote(databasePath);
        return started;
    });
    if (!waitUntil([&] { return later.isFinished(); }, ceilingMs)) {
        return {};
    }
    return later.result();
}

// A running copy as the system sees it: the lock file held by an open handle, saying `text`.
class HeldLock {
public:
    HeldLock(const QString& path, const QByteArray& text) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_held =
                ::write(m_fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
        }
    }
    ~HeldLock() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

QByteArray holderText(const QString& host, const QDateTime& since) {
    return StoreLockHolder{QCoreApplication::applicationPid(), host, since, {}}.toText();
}

bool isRoot() {
    return ::geteuid() == 0;
}

// Hands a fixture to another account where this run may (as root), as a run under `sudo` leaves
// its lock in the user's folder.
void giveAway(const QString& path) {
    if (isRoot()) {
        QVERIFY(::lchown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
    }
}

// The application on a home folder of its own, offscreen, as a user's second double-click
// starts it; `environment` overrides what it reads of its session. Run as root, it runs as
// `nobody` when asked, so that file permissions count.
class AppRun {
public:
    explicit AppRun(const QString& home, const QHash<QString, QString>& environment = {},
                    bool asAnotherAccount = false) {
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
        for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
            if (it.value().isNull()) {
                env.remove(it.key());
            } else {
                env.insert(it.key(), it.value());
            }
        }
        QDir().mkpath(env.value(QStringLiteral("TMPDIR")));
        if (asAnotherAccount && isRoot()) {
            m_process.setChildProcessModifier([] {
                // Only async-signal-safe calls between fork and exec; a failure ends the child.
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 ||
                    ::setuid(nobody) != 0) {
                    ::_exit(125);
                }
            });
        }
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

// Hands a folder and everything in it to `nobody` where this run is root.
void giveAwayTree(const QString& root) {
    if (!isRoot()) {
        return;
    }
    QProcess chown;
    chown.start(QStringLiteral("chown"),
                {QStringLiteral("-R"), QStringLiteral("65534:65534"), root});
    QVERIFY(chown.waitForFinished());
    QCOMPARE(chown.exitCode(), 0);
}

// What a start finds at the lock's path.
struct LockFixture {
    std::function<void(const QString&)> leave;
};

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

Q_DECLARE_METATYPE(LockFixture)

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
        QCOMPARE(lockNote(store).pid, QCoreApplication::applicationPid());
        QCOMPARE(lockNote(store).host, QSysInfo::machineHostName());

        QVERIFY(startElsewhere(store, 10s).start == Start::handedOver);
        QCOMPARE(shown.size(), 1);
        // Through a linked folder, the same store is the same run.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("docs")),
                            folder.filePath(QStringLiteral("linked"))));
        QVERIFY(
            startElsewhere(folder.filePath(QStringLiteral("linked/quillbrook.db")), 10s).start ==
            Start::handedOver);
        QCOMPARE(shown.size(), 2);
        QVERIFY(!QFile::exists(store));

        // Another store is another run.
        SingleStoreRun elsewhere(folder.filePath(QStringLiteral("other/quillbrook.db")));
        QVERIFY(elsewhere.start(1s) == Start::first);
        QCOMPARE(shown.size(), 2);
    }

    void aHolderThatDoesNotAnswerIsReported_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("ceilingMs");
        // A copy on this computer may still be starting: it is waited for.
        QTest::newRow("this computer")
            << QSysInfo::machineHostName() << static_cast<int>(Start::noAnswer) << 5000;
        // One on another computer that shares the folder cannot answer: said within a second.
        QTest::newRow("another computer") << QStringLiteral("site-office-laptop")
                                          << static_cast<int>(Start::openElsewhere) << 1500;
    }
    void aHolderThatDoesNotAnswerIsReported() {
        QFETCH(QString, host);
        QFETCH(int, expected);
        QFETCH(int, ceilingMs);
        TestFolder folder;
        const QString store = folder.filePath(QStringLiteral("quillbrook.db"));
        const QDateTime since = QDateTime::currentDateTimeUtc().addSecs(-3600);
        // A copy that holds the store but never listens (hung at its start).
        HeldLock held(store + QStringLiteral(".lock"), holderText(host, since));
        QVERIFY(held.held());
        const Started later = startElsewhere(store, 300ms, ceilingMs);
        QVERIFY(later.ended);
        QVERIFY(later.start == static_cast<Start>(expected));
        QCOMPARE(later.refusal.holder.host, host);
        QCOMPARE(later.refusal.holder.since.toSecsSinceEpoch(), since.toSecsSinceEpoch());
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

    // Whatever lies at the lock's path, a start that no running copy keeps out takes the store
    // or says why it cannot, within a second: it never waits for a copy that does not exist.
    void aLockLeftBehindNeverRefusesAStart_data() {
        QTest::addColumn<LockFixture>("leave");
        QTest::addColumn<bool>("takenOver");

        QTest::newRow("empty (a power cut)")
            << LockFixture{[](const QString& lock) { writeBytes(lock, {}); }} << true;
        QTest::newRow("garbage") << LockFixture{[](const QString& lock) {
            QByteArray bytes(300, '\0');
            for (char& byte : bytes) {
                byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
            }
            writeBytes(lock, bytes);
        }} << true;
        QTest::newRow("huge") << LockFixture{[](const QString& lock) {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(100 * 1024 * 1024));
        }} << true;
        QTest::newRow("empty folder")
            << LockFixture{[](const QString& lock) { QVERIFY(QDir().mkdir(lock)); }} << true;
        QTest::newRow("another computer's") << LockFixture{[](const QString& lock) {
            writeBytes(lock, holderText(QStringLiteral("site-office-laptop"),
                                        QDateTime::currentDateTimeUtc().addDays(-3)));
        }} << true;
        QTest::newRow("another account's") << LockFixture{[](const QString& lock) {
            writeBytes(lock, holderText(QSysInfo::machineHostName(), QDateTime()));
            QVERIFY(QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
            giveAway(lock);
        }} << true;
        QTest::newRow("a process that ended") << LockFixture{[](const QString& lock) {
            // The form of the lock files of earlier versions.
            writeBytes(lock, "999999\nQuillbrook\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        }} << true;
        QTest::newRow("a running process that is not a copy")
            << LockFixture{[](const QString& lock) {
                   StoreLockHolder parent{::getppid(),
                                          QSysInfo::machineHostName(),
                                          QDateTime::currentDateTimeUtc(),
                                          {}};
                   writeBytes(lock, parent.toText());
               }}
            << true;
        QTest::newRow("a pipe") << LockFixture{[](const QString& lock) {
            QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0);
        }} << true;
        QTest::newRow("a link to /dev/zero") << LockFixture{[](const QString& lock) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lock));
        }} << true;
        QTest::newRow("a link nowhere") << LockFixture{[](const QString& lock) {
            QVERIFY(QFile::link(lock + QStringLiteral(".gone"), lock));
        }} << true;
        // Nothing of the user's is removed to make room: a folder with files in it stays.
        QTest::newRow("a folder with a file") << LockFixture{[](const QString& lock) {
            QVERIFY(QDir().mkdir(lock));
            writeBytes(lock + QStringLiteral("/notes.txt"), "site visit");
        }} << false;
    }
    void aLockLeftBehindNeverRefusesAStart() {
        QFETCH(LockFixture, leave);
        QFETCH(bool, takenOver);
        TestFolder folder;
        const QString store = folder.filePath(QStringLiteral("docs/quillbrook.db"));
        const QString lock = store + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("docs"))));
        // A file of the user's that a link could point to stays as it is.
        const QString usersFile = folder.writeFile(QStringLiteral("docs/estimate.txt"), "42");
        leave.leave(lock);
        if (QTest::currentTestFailed()) {
            return;
        }

        const Started later = startElsewhere(store, 10s, 1000);
        QVERIFY2(later.ended, "the start did not end within a second");
        QCOMPARE(QFile(usersFile).size(), 2);
        if (takenOver) {
            QVERIFY(later.start == Start::first);
            QVERIFY(later.heldInAPlainFile);
            QCOMPARE(later.note.pid, QCoreApplication::applicationPid());
            QCOMPARE(later.note.host, QSysInfo::machineHostName());
        } else {
            QVERIFY(later.start == Start::lockInTheWay);
            QCOMPARE(later.refusal.path, lock);
            QCOMPARE(later.refusal.error, ENOTEMPTY);
            QVERIFY(QFile::exists(lock + QStringLiteral("/notes.txt")));
        }
    }

    // Starts at the same moment on a leftover: one takes the store, however they meet while
    // they replace it; the others find it held.
    void startsAtOnceTakeTheStoreOnce_data() {
        QTest::addColumn<LockFixture>("leave");
        QTest::newRow("no lock") << LockFixture{[](const QString&) {}};
        QTest::newRow("garbage") << LockFixture{
            [](const QString& lock) { writeBytes(lock, QByteArray(300, 'x')); }};
        QTest::newRow("a link to /dev/zero") << LockFixture{
            [](const QString& lock) { QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lock)); }};
    }
    void startsAtOnceTakeTheStoreOnce() {
        QFETCH(LockFixture, leave);
        constexpr int starts = 8;
        for (int round = 0; round < 10; ++round) {
            TestFolder folder;
            const QString store = folder.filePath(QStringLiteral("quillbrook.db"));
            leave.leave(store + QStringLiteral(".lock"));
            // Every run keeps what it took until all have started, so each needs a thread of its
            // own: on a machine of two cores the shared pool has two, and the runs would wait on
            // each other for ever.
            std::latch allStarted(starts);
            QThreadPool threads;
            threads.setMaxThreadCount(starts);
            QList<QFuture<Start>> runs;
            for (int i = 0; i < starts; ++i) {
                runs.append(QtConcurrent::run(&threads, [&store, &allStarted] {
                    SingleStoreRun run(store);
                    const Start start = run.start(100ms);
                    allStarted.arrive_and_wait();
                    return start;
                }));
            }
            QVERIFY(waitUntil([&] {
                return std::all_of(runs.cbegin(), runs.cend(),
                                   [](const QFuture<Start>& run) { return run.isFinished(); });
            }));
            const auto first = std::count_if(runs.cbegin(), runs.cend(), [](const auto& run) {
                return run.result() == Start::first;
            });
            QCOMPARE(first, 1);
        }
    }

    // The words of a refused start say where the running copy is and since when, or which file
    // or folder is in the way and why, in the user's language, and never ask to close a window.
    void aRefusedStartSaysWhyAndWhatToDo_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("expected");
        QTest::newRow("this computer")
            << QStringLiteral("en") << static_cast<int>(Start::noAnswer) << 0
            << QStringLiteral("Quillbrook is already open on these documents on this computer, "
                              "since 12/17/26 9:30 AM, but it does not answer. Nothing was "
                              "changed. Wait a moment, then start Quillbrook again; if it still "
                              "does not answer, end the Quillbrook program that is running "
                              "(restarting the computer ends it too).");
        QTest::newRow("another computer")
            << QStringLiteral("fr") << static_cast<int>(Start::openElsewhere) << 0
            << QStringLiteral("Quillbrook est déjà ouvert sur ces documents sur l'ordinateur "
                              "« site-office », depuis le 17/12/2026 09:30. Rien n'a été modifié. "
                              "Fermez Quillbrook sur cet ordinateur-là, puis relancez-le ici.");
        QTest::newRow("a folder in the way")
            << QStringLiteral("it") << static_cast<int>(Start::lockInTheWay) << ENOTEMPTY
            << QStringLiteral("Quillbrook non può avviarsi: il suo file di blocco /home/anna/"
                              "Documents/quillbrook.db.lock non può essere sostituito (è una "
                              "cartella che contiene dei file). Nulla è stato modificato. Elimina "
                              "o rinomina /home/anna/Documents/quillbrook.db.lock, poi avvia di "
                              "nuovo Quillbrook.");
        QTest::newRow("a read-only folder")
            << QStringLiteral("en") << static_cast<int>(Start::notWritable) << EACCES
            << QStringLiteral("Quillbrook cannot write in /home/anna/Documents (your account may "
                              "not write there), so it could not save your projects there. "
                              "Nothing was changed. Make it writable for your account, then "
                              "start Quillbrook again.");
        QTest::newRow("a read-only disk")
            << QStringLiteral("fr") << static_cast<int>(Start::notWritable) << EROFS
            << QStringLiteral("Quillbrook ne peut pas écrire dans /home/anna/Documents (le disque "
                              "est en lecture seule) : il ne pourrait pas y enregistrer vos "
                              "projets. Rien n'a été modifié. Rendez-le accessible en écriture à "
                              "votre compte, puis relancez Quillbrook.");
    }
    void aRefusedStartSaysWhyAndWhatToDo() {
        QFETCH(QString, language);
        QFETCH(int, start);
        QFETCH(int, error);
        QFETCH(QString, expected);
        const auto why = static_cast<Start>(start);
        SingleStoreRun::Refusal refusal;
        refusal.path = why == Start::lockInTheWay
                           ? QStringLiteral("/home/anna/Documents/quillbrook.db.lock")
                           : QStringLiteral("/home/anna/Documents");
        refusal.error = error;
        refusal.holder.host = QStringLiteral("site-office");
        refusal.holder.since = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
        QCOMPARE(startRefusalText(why, refusal, AppLocalizations::of(language), QLocale(language)),
                 expected);
    }

    void aFolderThatCannotBeWrittenIsSaidAtTheStart() {
        if (isRoot()) {
            QSKIP("root writes in any folder; the application's own start as another account "
                  "covers it");
        }
        TestFolder folder;
        const QString documents = folder.filePath(QStringLiteral("docs"));
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner));
        const Started later =
            startElsewhere(documents + QStringLiteral("/quillbrook.db"), 10s, 1000);
        QFile::setPermissions(documents, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(later.ended);
        QVERIFY(later.start == Start::notWritable);
        QCOMPARE(later.refusal.path, documents);
        QCOMPARE(later.refusal.error, EACCES);
    }

    // A second start reaches the running copy through a linked Documents folder and from a
    // session with another temporary folder, with or without a runtime folder, and ends well.
    void theApplicationStartedTwiceHandsOverAndEnds_data() {
        QTest::addColumn<bool>("linkedDocuments");
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("same session") << false << true;
        QTest::newRow("linked Documents, another TMPDIR") << true << true;
        QTest::newRow("another TMPDIR, no runtime folder") << false << false;
    }
    void theApplicationStartedTwiceHandsOverAndEnds() {
        QFETCH(bool, linkedDocuments);
        QFETCH(bool, runtimeFolder);
        TestFolder home;
        TestFolder otherHome;
        const QString store = home.filePath(QStringLiteral("Documents/quillbrook.db"));
        const QString runtime = home.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        const QString unset;
        QHash<QString, QString> session{
            {QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder ? runtime : unset}};
        AppRun first(home.path(), session);
        QVERIFY(first.process().waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(lockNote(store).pid, first.process().processId(), 60000);
        // The running copy has opened its store by the time its window shows the first page.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(store), 60000);

        QString secondHome = home.path();
        if (linkedDocuments) {
            secondHome = otherHome.path();
            QVERIFY(QFile::link(home.filePath(QStringLiteral("Documents")),
                                otherHome.filePath(QStringLiteral("Documents"))));
        }
        if (!runtimeFolder || linkedDocuments) {
            session.insert(QStringLiteral("TMPDIR"), otherHome.filePath(QStringLiteral("tmp2")));
        }
        AppRun second(secondHome, session);
        QVERIFY(second.process().waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.process().state() == QProcess::NotRunning, 60000);
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY(first.process().state() == QProcess::Running);
        QCOMPARE(lockNote(store).pid, first.process().processId());
    }

    void aKilledCopysLockIsTakenOver() {
        TestFolder home;
        const QString store = home.filePath(QStringLiteral("Documents/quillbrook.db"));
        {
            AppRun killed(home.path());
            QVERIFY(killed.process().waitForStarted());
            QTRY_COMPARE_WITH_TIMEOUT(lockNote(store).pid, killed.process().processId(), 60000);
            killed.process().kill();
            QVERIFY(killed.process().waitForFinished());
        }
        // The lock stays behind, naming a process that no longer runs.
        QVERIFY(QFile::exists(store + QStringLiteral(".lock")));

        AppRun next(home.path());
        QVERIFY(next.process().waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(lockNote(store).pid, next.process().processId(), 60000);
        QVERIFY(next.process().state() == QProcess::Running);
    }

    // The application itself, started by a user who is not the one who left the lock or who may
    // not write in Documents: it takes the store, or says at once why it cannot, in the
    // system's language.
    void theApplicationSaysWhyItDoesNotStart_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("says");
        QTest::newRow("another account's lock")
            << QStringLiteral("lock") << QStringLiteral("en_GB.UTF-8") << true << QString();
        // One that this user may not even read may be a running copy's: it is not removed.
        QTest::newRow("another account's unreadable lock")
            << QStringLiteral("unreadable") << QStringLiteral("en_GB.UTF-8") << false
            << QStringLiteral("Quillbrook cannot start: its lock file %1/quillbrook.db.lock cannot "
                              "be replaced (your account may not write there).");
        QTest::newRow("read-only Documents")
            << QStringLiteral("read-only") << QStringLiteral("it_IT.UTF-8") << false
            << QStringLiteral("Quillbrook non può scrivere in %1 (il tuo account non ha il "
                              "permesso di scrivervi)");
        QTest::newRow("a read-only store")
            << QStringLiteral("read-only store") << QStringLiteral("en_GB.UTF-8") << false
            << QStringLiteral("Quillbrook cannot write in %1/quillbrook.db (your account may not "
                              "write there)");
        QTest::newRow("a copy on another computer")
            << QStringLiteral("held") << QStringLiteral("fr_FR.UTF-8") << false
            << QStringLiteral("Quillbrook est déjà ouvert sur ces documents sur l'ordinateur "
                              "« site-office », depuis le ");
    }
    void theApplicationSaysWhyItDoesNotStart() {
        QFETCH(QString, situation);
        QFETCH(QString, language);
        QFETCH(bool, starts);
        QFETCH(QString, says);
        if (situation != u"held" && !isRoot()) {
            QSKIP("needs a second account: run as root, the test starts the application as "
                  "nobody");
        }
        TestFolder home;
        const QString documents = home.filePath(QStringLiteral("Documents"));
        const QString store = documents + QStringLiteral("/quillbrook.db");
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("tmp"))));
        giveAwayTree(home.path());
        std::unique_ptr<HeldLock> held;
        if (situation == u"lock" || situation == u"unreadable") {
            // Left by a run under sudo: root's, readable by all or by root alone.
            writeBytes(store + QStringLiteral(".lock"), "12345\nQuillbrook\nsomewhere\n");
            QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
            if (situation == u"lock") {
                mode |= QFile::ReadGroup | QFile::ReadOther;
            }
            QVERIFY(QFile::setPermissions(store + QStringLiteral(".lock"), mode));
        } else if (situation == u"read-only store") {
            writeBytes(store, {});
            giveAway(store);
            QVERIFY(QFile::setPermissions(store, QFile::ReadOwner | QFile::ReadOther));
        } else if (situation == u"read-only") {
            QVERIFY(QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        } else {
            held = std::make_unique<HeldLock>(
                store + QStringLiteral(".lock"),
                holderText(QStringLiteral("site-office"), QDateTime::currentDateTimeUtc()));
            QVERIFY(held->held());
        }
        // QTemporaryDir's folder is its owner's alone: the other account needs to pass it.
        QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ExeOther));
        AppRun run(
            home.path(),
            {{QStringLiteral("LC_ALL"), language}, {QStringLiteral("XDG_RUNTIME_DIR"), QString()}},
            situation != u"held");
        QVERIFY(run.process().waitForStarted());
        if (starts) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(store), 60000);
            QCOMPARE(lockNote(store).pid, run.process().processId());
            QVERIFY(run.process().state() == QProcess::Running);
            return;
        }
        const QString expected = says.contains(u"%1") ? says.arg(documents) : says;
        QString output;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (output += QString::fromLocal8Bit(run.process().readAllStandardError()))
                .contains(expected),
            qPrintable(output), 30000);
        // It says so in a window and keeps the store closed.
        QVERIFY(run.process().state() == QProcess::Running);
        QCOMPARE(QFileInfo(store).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstSingleStoreRun)
#include "tst_single_store_run.moc"
