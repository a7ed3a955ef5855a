#include "core/utils/run_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr QFile::Permissions othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool write(const QString& path, const QByteArray& bytes = "document") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lock a run leaves when it is killed: its process is gone, on this machine.
bool writeLockOfAKilledRun(const QString& path) {
    return write(path, "99999999\nquillbrook\n" + QSysInfo::machineHostName().toUtf8() + '\n');
}

} // namespace

class TestRunFolder : public QObject {
    Q_OBJECT

private slots:
    // The folder and the application's folder that holds it are the user's alone, and what
    // the run wrote there stays once the run has ended.
    void aPrivateFolderThatOutlastsTheRun() {
        QTemporaryDir dir;
        const QString root = dir.filePath(u"data/app/mail"_qs);
        QString document;
        {
            const RunFolder run(root);
            QVERIFY2(run.isValid(), qPrintable(run.errorString()));
            QCOMPARE(QFileInfo(run.path()).absolutePath(), QFileInfo(root).absoluteFilePath());
            QVERIFY(QFileInfo(run.path()).fileName().startsWith(RunFolder::prefix));
            QCOMPARE(QFileInfo(run.path()).permissions() & othersMay, QFile::Permissions());
            QCOMPARE(QFileInfo(root).permissions() & othersMay, QFile::Permissions());
            document = run.filePath(u"Quillbrook_Client_20250305.pdf"_qs);
            QVERIFY(write(document));
        }
        QVERIFY(QFile::exists(document));
    }

    // Every folder made inside the run is a new one, the user's alone: a name taken by
    // anything is passed over, and a folder already written into is never given again.
    void makesAFreshFolderForEachUser() {
        QTemporaryDir dir;
        const RunFolder run(dir.filePath(u"mail"_qs));
        const RunFolder::Made first = run.makeFolder();
        QCOMPARE(first.path, run.filePath(u"1"_qs));
        QVERIFY(write(run.filePath(u"2"_qs)));
        const RunFolder::Made second = run.makeFolder();
        QCOMPARE(second.path, run.filePath(u"3"_qs));
        QCOMPARE(second.error, QString());
        for (const QString& made : {first.path, second.path}) {
            QVERIFY(QFileInfo(made).isDir());
            QCOMPARE(QFileInfo(made).permissions() & othersMay, QFile::Permissions());
        }
        QVERIFY(write(first.path + u"/Quillbrook_Rossi_SpA_20250305.pdf"_qs));
        QCOMPARE(run.makeFolder().path, run.filePath(u"4"_qs));
        QVERIFY(QFile::exists(first.path + u"/Quillbrook_Rossi_SpA_20250305.pdf"_qs));
    }

    // A later run removes the folders of the runs that ended, whether they closed or were
    // killed, and the locks they left; a run still going keeps its folder, and whatever else
    // lies in the application's folder stays.
    void aLaterRunRemovesOnlyEndedRuns() {
        QTemporaryDir dir;
        const QString root = dir.filePath(u"mail"_qs);
        QString closedRun;
        {
            const RunFolder closed(root);
            QVERIFY(closed.isValid());
            closedRun = closed.path();
            QVERIFY(write(closed.filePath(u"a.pdf"_qs)));
            // A message's own folder inside the run goes with it.
            const RunFolder::Made message = closed.makeFolder();
            QVERIFY(write(message.path + u"/a.xlsx"_qs));
        }
        const QString killedRun = QDir(root).filePath(RunFolder::prefix + u"killed"_qs);
        QVERIFY(QDir().mkdir(killedRun));
        QVERIFY(write(killedRun + u"/b.xlsx"_qs));
        QVERIFY(writeLockOfAKilledRun(killedRun + u".lock"_qs));
        const QString lostLock = QDir(root).filePath(RunFolder::prefix + u"lost.lock"_qs);
        QVERIFY(writeLockOfAKilledRun(lostLock));
        const QString notes = QDir(root).filePath(u"notes.txt"_qs);
        QVERIFY(write(notes));
        const QString otherFolder = QDir(root).filePath(u"kept"_qs);
        QVERIFY(QDir().mkdir(otherFolder));
        auto going = std::make_unique<RunFolder>(root);
        QVERIFY(going->isValid());
        QVERIFY(write(going->filePath(u"c.pdf"_qs)));

        const RunFolder later(root);
        QVERIFY2(later.isValid(), qPrintable(later.errorString()));
        QVERIFY(!QFileInfo::exists(closedRun));
        QVERIFY(!QFileInfo::exists(killedRun));
        QVERIFY(!QFileInfo::exists(killedRun + u".lock"_qs));
        QVERIFY(!QFileInfo::exists(lostLock));
        QVERIFY(QFile::exists(going->filePath(u"c.pdf"_qs)));
        QVERIFY(QFile::exists(notes));
        QVERIFY(QFileInfo(otherFolder).isDir());
        QVERIFY(later.path() != going->path());

        // Once it has ended, the run that was going is removed by the next one.
        const QString goingPath = going->path();
        going.reset();
        QVERIFY(QFileInfo(goingPath).isDir());
        const RunFolder next(root);
        QVERIFY(!QFileInfo::exists(goingPath));
        QVERIFY(QFileInfo(later.path()).isDir());
    }

    // An application's folder that others could read is closed to them; one that cannot be
    // made gives no folder and says why.
    void theApplicationsFolderIsClosedOrRefused() {
        QTemporaryDir dir;
        const QString open = dir.filePath(u"open"_qs);
        QVERIFY(QDir().mkdir(open));
        QVERIFY(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther));
        const RunFolder run(open);
        QVERIFY(run.isValid());
        QCOMPARE(QFileInfo(open).permissions() & othersMay, QFile::Permissions());

        const QString taken = dir.filePath(u"a file"_qs);
        QVERIFY(write(taken));
        const RunFolder refused(taken);
        QVERIFY(!refused.isValid());
        QVERIFY(refused.path().isEmpty());
        QVERIFY(refused.errorString().contains(taken));
    }
};

QTEST_GUILESS_MAIN(TestRunFolder)
#include "tst_run_folder.moc"
