#include "core/errors/app_exceptions.h"
#include "domain/repositories/row_photo_repository.h"
#include "presentation/providers/photo_notifier.h"
#include "support/app/app_workspace.h"
#include "support/manual_clock.h"
#include "support/sync_await.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

/// The photos of one run over a fresh store, with a clock the test moves.
struct PhotoRun {
    PhotoRun()
        : clock(std::make_shared<ManualClock>())
        , photos(app.container.rowPhotoRepositoryProvider(), app.folder.folders(), clock) {}

    QString documents() const { return app.folder.folders()->documentsPath(); }
    QString photoFolder() const { return documents() + QStringLiteral("/row_photos"); }

    /// A small image somewhere the user picked it from, outside the photo folder.
    QString pickedImage(const QString& relativePath) const {
        const QString path = app.folder.filePath(QStringLiteral("picked/") + relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(imageBytes());
        return path;
    }

    static QByteArray imageBytes() {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QList<RowPhoto> stored(const QString& rowId) {
        return syncAwait(app.container.rowPhotoRepositoryProvider()->getByRowId(rowId));
    }

    /// Every file of the test's folder but the store's and the picked ones.
    QStringList writtenFiles() const {
        QStringList files;
        QDirIterator it(app.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(app.folder.path()).relativeFilePath(it.next());
            if (!QFileInfo(path).fileName().startsWith(QStringLiteral("quillbrook.db")) &&
                !path.startsWith(QStringLiteral("picked/"))) {
                files.append(path);
            }
        }
        return files;
    }

    AppWorkspace app;
    std::shared_ptr<ManualClock> clock;
    PhotoNotifier photos;
};

const QRegularExpression uuidName(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.(.+)$"));

} // namespace

class TestPhotoNotifier : public QObject {
    Q_OBJECT

private slots:
    // The copy is named by the record's identifier and the picked file's suffix as it was
    // written; the folder is made on the first copy; the record is the row's last photo.
    void attachesACopyUnderANewIdentifier_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("jpeg") << "site.jpeg"
                              << "jpeg";
        QTest::newRow("upper case kept") << "IMG_2231.JPG"
                                         << "JPG";
        QTest::newRow("dotted folder") << "shots.2024/plan.v2.png"
                                       << "png";
    }
    void attachesACopyUnderANewIdentifier() {
        QFETCH(QString, picked);
        QFETCH(QString, suffix);
        PhotoRun run;
        const QString source = run.pickedImage(picked);
        QVERIFY(!QFileInfo::exists(run.photoFolder()));

        const RowPhoto photo = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));

        const QFileInfo copy(photo.filePath);
        QCOMPARE(copy.absolutePath(), run.photoFolder());
        const auto match = uuidName.match(copy.fileName());
        QVERIFY2(match.hasMatch(), qPrintable(copy.fileName()));
        QCOMPARE(match.captured(1), suffix);
        QCOMPARE(copy.completeBaseName(), photo.photoId);
        QFile file(photo.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), PhotoRun::imageBytes());
        QCOMPARE(photo.caption, QString());
        QCOMPARE(photo.timestamp, run.clock->now());
        QCOMPARE(run.stored(QStringLiteral("R")), QList<RowPhoto>{photo});
        QCOMPARE(run.photos.state().forRow(QStringLiteral("R")), QList<RowPhoto>{photo});
        QVERIFY(QFileInfo::exists(source));
    }

    // Only a file with an image suffix is copied; nothing at all is written otherwise.
    void refusesWhatIsNotAnImage_data() {
        QTest::addColumn<QString>("picked");
        QTest::newRow("no suffix under a dotted folder") << "site.photos/IMG_0001";
        QTest::newRow("a document") << "notes.pdf";
        QTest::newRow("a suffix with a separator") << "a.jpg\\..\\x";
    }
    void refusesWhatIsNotAnImage() {
        QFETCH(QString, picked);
        PhotoRun run;
        const QString source = run.pickedImage(picked);
        QVERIFY_THROWS_EXCEPTION(PhotoRefusedException,
                                 syncAwait(run.photos.addPhoto(QStringLiteral("R"), source)));
        QCOMPARE(run.writtenFiles(), QStringList());
        QVERIFY(run.stored(QStringLiteral("R")).isEmpty());
        QCOMPARE(run.photos.state(), PhotoState{});
    }

    // A record that cannot be stored takes its copy with it; a copy that cannot be made
    // leaves nothing.
    void aFailedAttachLeavesNothingBehind() {
        PhotoRun run;
        const QString source = run.pickedImage(QStringLiteral("site.jpeg"));
        QVERIFY(run.stored(QStringLiteral("R")).isEmpty()); // the store is open
        run.app.inspect().exec("DROP TABLE row_photos");
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 syncAwait(run.photos.addPhoto(QStringLiteral("R"), source)));
        QCOMPARE(run.writtenFiles(), QStringList());
        QCOMPARE(run.photos.state(), PhotoState{});

        const QString missing = run.app.folder.filePath(QStringLiteral("picked/gone.jpg"));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 syncAwait(run.photos.addPhoto(QStringLiteral("R"), missing)));
        QCOMPARE(run.writtenFiles(), QStringList());
    }

    // Loaded photos come newest first; a new one is appended until the next load.
    void loadsNewestFirst() {
        PhotoRun run;
        const QString source = run.pickedImage(QStringLiteral("a.png"));
        const RowPhoto older = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        run.clock->advance(60'000);
        const RowPhoto newer = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        syncAwait(run.photos.addPhoto(QStringLiteral("S"), source));
        QCOMPARE(run.photos.state().forRow(QStringLiteral("R")), (QList<RowPhoto>{older, newer}));

        PhotoNotifier fresh(run.app.container.rowPhotoRepositoryProvider(),
                            run.app.folder.folders(), run.clock);
        syncAwait(fresh.loadForRow(QStringLiteral("R")));
        const QList<RowPhoto> loaded = fresh.state().forRow(QStringLiteral("R"));
        QCOMPARE(loaded.size(), 2);
        QCOMPARE(loaded.at(0).photoId, newer.photoId);
        QCOMPARE(loaded.at(1).photoId, older.photoId);
        QVERIFY(!fresh.state().photosByRow.contains(QStringLiteral("S")));
    }

    // The record goes, then its file; a file already gone does not stop it, and the last
    // photo of a row leaves an empty list.
    void deletesTheRecordAndItsFile() {
        PhotoRun run;
        const QString source = run.pickedImage(QStringLiteral("a.png"));
        const RowPhoto kept = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        const RowPhoto gone = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        QVERIFY(QFile::remove(gone.filePath));

        syncAwait(run.photos.deletePhoto(gone.photoId, QStringLiteral("R")));
        QCOMPARE(run.stored(QStringLiteral("R")), QList<RowPhoto>{kept});
        QCOMPARE(run.photos.state().forRow(QStringLiteral("R")), QList<RowPhoto>{kept});

        syncAwait(run.photos.deletePhoto(kept.photoId, QStringLiteral("R")));
        QVERIFY(!QFileInfo::exists(kept.filePath));
        QVERIFY(run.stored(QStringLiteral("R")).isEmpty());
        QVERIFY(run.photos.state().photosByRow.contains(QStringLiteral("R")));
        QVERIFY(run.photos.state().forRow(QStringLiteral("R")).isEmpty());
    }

    // A store that fails keeps the record, the file and the list; a record that points
    // outside the photo folder never has that file removed.
    void deletingTouchesOnlyThePhotoFolder() {
        PhotoRun run;
        const QString source = run.pickedImage(QStringLiteral("a.png"));
        const RowPhoto photo = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        {
            SQLite::Database inspect = run.app.inspect();
            inspect.exec("UPDATE row_photos SET file_path = '" + source.toStdString() + "'");
        }
        syncAwait(run.photos.loadForRow(QStringLiteral("R")));
        syncAwait(run.photos.deletePhoto(photo.photoId, QStringLiteral("R")));
        QVERIFY(QFileInfo::exists(source));
        QVERIFY(run.stored(QStringLiteral("R")).isEmpty());

        const RowPhoto second = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        run.app.inspect().exec("DROP TABLE row_photos");
        QVERIFY_THROWS_EXCEPTION(
            std::exception, syncAwait(run.photos.deletePhoto(second.photoId, QStringLiteral("R"))));
        QVERIFY(QFileInfo::exists(second.filePath));
        QCOMPARE(run.photos.state().forRow(QStringLiteral("R")), QList<RowPhoto>{second});
    }

    // Without a documents folder nothing is attached, rather than a folder at the root.
    void needsADocumentsFolder() {
        PhotoRun run;
        const QString source = run.pickedImage(QStringLiteral("a.png"));
        PhotoNotifier photos(run.app.container.rowPhotoRepositoryProvider(),
                             std::make_shared<FixedAppFolders>(QString(), QString()), run.clock);
        QVERIFY_THROWS_EXCEPTION(PhotoRefusedException,
                                 syncAwait(photos.addPhoto(QStringLiteral("R"), source)));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/row_photos")));
    }
};

QTEST_GUILESS_MAIN(TestPhotoNotifier)
#include "tst_photo_notifier.moc"
