#include "core/errors/app_exceptions.h"
#include "domain/repositories/row_photo_repository.h"
#include "presentation/providers/photo_notifier.h"
#include "support/app/app_workspace.h"
#include "support/manual_clock.h"
#include "support/sync_await.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

    /// An image of `size` in `format`, red on its left half and blue on its right, with an
    /// orientation tag when `orientation` is not 1 (JPEG only).
    QString pickedImage(const QString& relativePath, QSize size, const char* format,
                        quint16 orientation = 1) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format, 95);
        if (orientation != 1) {
            bytes = withOrientation(bytes, orientation);
        }
        const QString path = pickedImage(relativePath);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    /// The JPEG with an EXIF segment that holds only its orientation tag.
    static QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation) {
        QByteArray exif("Exif\0\0", 6);
        QDataStream tiff(&exif, QIODevice::Append);
        tiff.setByteOrder(QDataStream::BigEndian);
        tiff.writeRawData("MM", 2);
        tiff << quint16(42) << quint32(8) << quint16(1);
        tiff << quint16(0x0112) << quint16(3) << quint32(1) << orientation << quint16(0);
        tiff << quint32(0);
        QByteArray segment("\xFF\xE1", 2);
        const qsizetype length = exif.size() + 2;
        segment.append(char(length >> 8)).append(char(length & 0xFF)).append(exif);
        return jpeg.left(2) + segment + jpeg.mid(2);
    }

    /// Attaches, and fails rather than hangs when the attach never ends: a reader blocked on
    /// a pipe is released by opening the pipe for writing.
    std::exception_ptr failureOfAttaching(const QString& source) {
        std::exception_ptr failure;
        bool done = false;
        const QString rowId = QStringLiteral("R");
        auto attach = [&]() -> QCoro::Task<> {
            try {
                auto adding = photos.addPhoto(rowId, source);
                co_await adding;
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        };
        auto attaching = attach();
        if (!waitUntil([&] { return done; }, 10'000)) {
            const int writer = ::open(QFile::encodeName(source).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
            waitUntil([&] { return done; }, 60'000);
            qWarning("The attach did not end until the pipe was released");
            return nullptr;
        }
        return failure;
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
    // The image is named by the record's identifier and, for a JPEG, the picked file's suffix
    // as it was written, else ".jpg"; it holds the picked image as JPEG at quality 80. The
    // folder is made on the first photo; the record is the row's last photo.
    void attachesAnImageUnderANewIdentifier_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("jpeg") << "site.jpeg"
                              << "jpeg";
        QTest::newRow("upper case kept") << "IMG_2231.JPG"
                                         << "JPG";
        QTest::newRow("dotted folder, png") << "shots.2024/plan.v2.png"
                                            << "jpg";
    }
    void attachesAnImageUnderANewIdentifier() {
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
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImage::fromData(PhotoRun::imageBytes()).save(&buffer, "JPEG", 80));
        QFile file(photo.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(photo.caption, QString());
        QCOMPARE(photo.timestamp, run.clock->now());
        QCOMPARE(run.stored(QStringLiteral("R")), QList<RowPhoto>{photo});
        QCOMPARE(run.photos.state().forRow(QStringLiteral("R")), QList<RowPhoto>{photo});
        QVERIFY(QFileInfo::exists(source));
    }

    // Every photo is kept within 1200 x 1200 with its proportions, a smaller one at its own
    // size, each turned upright as its orientation tag says (6: turned a quarter clockwise, so
    // the red left half comes on top).
    void keepsThePhotoWithin1200Upright_data() {
        QTest::addColumn<QSize>("picked");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("large landscape")
            << QSize(3000, 2000) << QByteArray("PNG") << 1 << QSize(1200, 800);
        QTest::newRow("large portrait jpeg")
            << QSize(1500, 4500) << QByteArray("JPEG") << 1 << QSize(400, 1200);
        QTest::newRow("the box itself")
            << QSize(1200, 1200) << QByteArray("PNG") << 1 << QSize(1200, 1200);
        QTest::newRow("one pixel over")
            << QSize(1201, 600) << QByteArray("PNG") << 1 << QSize(1200, 599);
        QTest::newRow("small") << QSize(240, 160) << QByteArray("PNG") << 1 << QSize(240, 160);
        QTest::newRow("small turned") << QSize(40, 20) << QByteArray("JPEG") << 6 << QSize(20, 40);
        QTest::newRow("large turned")
            << QSize(3000, 1500) << QByteArray("JPEG") << 6 << QSize(600, 1200);
    }
    void keepsThePhotoWithin1200Upright() {
        QFETCH(QSize, picked);
        QFETCH(QByteArray, format);
        QFETCH(int, orientation);
        QFETCH(QSize, kept);
        PhotoRun run;
        const QString source =
            run.pickedImage(QStringLiteral("shot.") + QString::fromLatin1(format).toLower(), picked,
                            format.constData(), quint16(orientation));
        const RowPhoto photo = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));

        QImageReader reader(photo.filePath);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), kept);
        const bool turned = orientation == 6;
        const QPoint first = turned ? QPoint(kept.width() / 2, kept.height() / 4)
                                    : QPoint(kept.width() / 4, kept.height() / 2);
        const QPoint second = turned ? QPoint(kept.width() / 2, kept.height() * 3 / 4)
                                     : QPoint(kept.width() * 3 / 4, kept.height() / 2);
        const QColor red = image.pixelColor(first);
        const QColor blue = image.pixelColor(second);
        QVERIFY2(red.red() > 200 && red.blue() < 60, qPrintable(red.name()));
        QVERIFY2(blue.blue() > 200 && blue.red() < 60, qPrintable(blue.name()));
    }

    // JPEG has no transparency: what showed through is white, not black.
    void transparentPartsTurnWhite() {
        PhotoRun run;
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QString source = run.pickedImage(QStringLiteral("logo.png"));
        QVERIFY(image.save(source, "PNG"));
        const RowPhoto photo = syncAwait(run.photos.addPhoto(QStringLiteral("R"), source));
        const QColor colour = QImage(photo.filePath).pixelColor(10, 10);
        QVERIFY2(colour.lightness() > 245, qPrintable(colour.name()));
    }

    // A name without an image suffix, a file that does not decode, a folder and a pipe with
    // an image's name are refused, each for its reason; the pipe is never waited on, and
    // nothing at all is written.
    void refusesWhatIsNotAnImage_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reason");
        const int notAnImage = int(PhotoRefusal::notAnImage);
        QTest::newRow("no suffix under a dotted folder") << "site.photos/IMG_0001"
                                                         << "file" << notAnImage;
        QTest::newRow("a document") << "notes.pdf"
                                    << "file" << notAnImage;
        QTest::newRow("a suffix with a separator") << "a.jpg\\..\\x"
                                                   << "file" << notAnImage;
        QTest::newRow("not an image inside") << "site.jpg"
                                             << "text" << int(PhotoRefusal::unreadable);
        QTest::newRow("a folder") << "album.jpg"
                                  << "folder" << int(PhotoRefusal::notAFile);
        QTest::newRow("a pipe") << "camera.jpg"
                                << "pipe" << int(PhotoRefusal::notAFile);
    }
    void refusesWhatIsNotAnImage() {
        QFETCH(QString, picked);
        QFETCH(QString, kind);
        QFETCH(int, reason);
        PhotoRun run;
        const QString source = run.app.folder.filePath(QStringLiteral("picked/") + picked);
        QDir().mkpath(QFileInfo(source).absolutePath());
        if (kind == u"file") {
            run.pickedImage(picked);
        } else if (kind == u"text") {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a site visit, not a photo");
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(source));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        }
        const std::exception_ptr failure = run.failureOfAttaching(source);
        QVERIFY(failure != nullptr);
        try {
            std::rethrow_exception(failure);
        } catch (const PhotoRefusedException& refused) {
            QCOMPARE(int(refused.reason()), reason);
        } catch (...) {
            QFAIL("refused for another cause");
        }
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
