#include "domain/repositories/row_photo_repository.h"
#include "presentation/providers/photo_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Quillbrook.App

ApplicationWindow {
    visible: true
    color: AppTheme.current.surface

    RowPhotoStrip {
        x: 16; y: 16
        width: parent.width - 32
        rowId: "R"
    }
}
)";

/// A run whose image picker and cameras are fakes, with the strip of row "R" on screen.
struct StripRun {
    StripRun() { app.container.replacePlatform(platform.facilities()); }

    /// An image outside the documents folder, as the user picks it.
    QString pickedImage(const QString& name, const QColor& colour,
                        QSize size = QSize(240, 160)) const {
        const QString path = app.folder.filePath(QStringLiteral("picked/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }

    void showStrip() {
        ui = std::make_unique<RootWindowDriver>(scene, QSize(390, 200));
        QVERIFY(ui->exposed());
    }

    /// Picks `path` through the add tile's gallery entry.
    void attach(const QString& path) {
        platform.imageSource->answer = path;
        openSheet();
        QQuickItem* gallery = nullptr;
        QTRY_VERIFY((gallery = ui->find(QStringLiteral("photoGalleryEntry"))) != nullptr);
        QTRY_COMPARE(sheet()->property("position").toDouble(), 1.0);
        ui->click(gallery);
    }

    /// Takes a photo through the add tile's "Take Photo" entry.
    void takePhoto() {
        openSheet();
        QQuickItem* take = nullptr;
        QTRY_VERIFY((take = ui->find(QStringLiteral("photoTakeEntry"))) != nullptr);
        QTRY_COMPARE(sheet()->property("position").toDouble(), 1.0);
        // Its entries are laid out again once the camera shows: click where "Take Photo" rests.
        QVERIFY(RootWindowDriver::waitAtRest(take));
        ui->click(take);
    }

    /// Opens the add sheet once the previous one has gone.
    void openSheet() {
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        ui->click(QStringLiteral("photoAddTile"));
    }

    QObject* sheet() const {
        QQuickItem* strip = ui->find(QStringLiteral("rowPhotoStrip"));
        return strip->findChild<QObject*>(QStringLiteral("photoSourceSheet"));
    }
    int thumbnails() const {
        QQuickItem* list = ui->find(QStringLiteral("photoThumbnails"));
        return list != nullptr ? list->property("count").toInt() : 0;
    }
    QList<RowPhoto> stored() {
        return syncAwait(app.container.rowPhotoRepositoryProvider()->getByRowId("R"));
    }

    AppWorkspace app;
    FakePlatform platform;
    std::unique_ptr<RootWindowDriver> ui;
};

} // namespace

class TestRowPhotoStrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // "No photos" until a picked image is attached; "Take Photo" is offered only with a
    // camera, and each entry asks the picker for its own source.
    void attachesFromTheGalleryOrTheCamera() {
        StripRun run;
        run.showStrip();
        QVERIFY(run.ui->find(QStringLiteral("photoStripEmpty")) != nullptr);

        run.attach(run.pickedImage(QStringLiteral("site.jpeg"), QColor(0x26, 0x8B, 0xD2)));
        QVERIFY(run.ui->find(QStringLiteral("photoTakeEntry")) == nullptr);
        QTRY_COMPARE(run.thumbnails(), 1);
        QVERIFY(run.ui->find(QStringLiteral("photoStripEmpty")) == nullptr);
        QCOMPARE(run.platform.imageSource->origins, QList<ImageOrigin>{ImageOrigin::gallery});

        // The camera's photo, larger than the kept size, is kept within 1200 x 1200.
        run.platform.cameraDevices->present = true;
        run.platform.imageSource->answer =
            run.pickedImage("shot.jpg", QColor(0xE0, 0x8E, 0x2B), QSize(4000, 3000));
        run.takePhoto();
        QTRY_COMPARE(run.thumbnails(), 2);
        QCOMPARE(run.platform.imageSource->origins.last(), ImageOrigin::camera);
        const QList<RowPhoto> stored = run.stored();
        QCOMPARE(stored.size(), 2);
        QList<QSize> kept;
        for (const RowPhoto& photo : stored) {
            kept.append(QImageReader(photo.filePath).size());
        }
        QVERIFY2(kept.contains(QSize(1200, 900)) && kept.contains(QSize(240, 160)),
                 qPrintable(QDebug::toString(kept)));
        if (const QByteArray dir = qgetenv("QB_VIEW_SHOTS"); !dir.isEmpty()) {
            QTest::qWait(200); // the thumbnails decode away from the user-interface thread
            run.ui->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/photo_strip.png"));
        }
    }

    // A file that is not an image is refused with a red message and nothing changes; a
    // cancelled picker changes nothing either.
    void refusesAFileThatIsNotAnImage() {
        StripRun run;
        run.showStrip();
        const QString document = run.app.folder.filePath(QStringLiteral("notes.pdf"));
        QFile(document).open(QIODevice::WriteOnly);
        run.attach(document);
        SnackBarHelper* snacks = &run.app.container.snackBarHelperProvider();
        QTRY_COMPARE(snacks->message(), run.app.container.trProvider().photoNotAnImage());
        QCOMPARE(snacks->backgroundColor(), AppTheme::failure());
        run.attach(QString());
        QTRY_COMPARE(run.platform.imageSource->origins.size(), 2);
        // An image's name over what is no image says the image could not be read.
        const QString broken = run.app.folder.filePath(QStringLiteral("broken.jpg"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        run.attach(broken);
        QTRY_COMPARE(snacks->message(), run.app.container.trProvider().photoUnreadable());
        QCOMPARE(run.thumbnails(), 0);
        QVERIFY(run.stored().isEmpty());
        const QDir folder(PhotoNotifier::photoFolder(run.app.container.appFoldersProvider()));
        QVERIFY(folder.entryList(QDir::Files).isEmpty());
    }

    // A camera that cannot be started, or cannot take the photo, says so in red; the row keeps
    // the photos it had, and the strip can be used again.
    void aFailingCameraSaysSo_data() {
        QTest::addColumn<int>("failure");
        QTest::newRow("not started") << int(CameraFailure::start);
        QTest::newRow("no photo taken") << int(CameraFailure::capture);
    }
    void aFailingCameraSaysSo() {
        QFETCH(int, failure);
        StripRun run;
        run.showStrip();
        run.attach(run.pickedImage(QStringLiteral("site.png"), Qt::darkGreen));
        QTRY_COMPARE(run.thumbnails(), 1);
        run.platform.cameraDevices->present = true;
        run.platform.imageSource->cameraFailure = CameraFailure(failure);
        // The camera's own words go to the log, the user's text to the screen.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The camera failed: .+"));
        run.takePhoto();
        SnackBarHelper* snacks = &run.app.container.snackBarHelperProvider();
        const AppLocalizations texts = run.app.container.trProvider();
        QTRY_COMPARE(snacks->message(), CameraFailure(failure) == CameraFailure::start
                                            ? texts.cameraStartFailed()
                                            : texts.cameraCaptureFailed());
        QCOMPARE(snacks->backgroundColor(), AppTheme::failure());
        QCOMPARE(run.platform.imageSource->origins.last(), ImageOrigin::camera);
        QCOMPARE(run.thumbnails(), 1);
        QCOMPARE(run.stored().size(), 1);
        QTRY_VERIFY(run.ui->find(QStringLiteral("photoAddTile"))->isEnabled());
    }

    // A photo whose file went shows the broken tile; its delete, asked by a long press and
    // confirmed, removes the record and leaves "No photos". Cancelling from the full view
    // keeps the photo.
    void deletesAPhotoWhoseFileIsGone() {
        StripRun run;
        PhotoNotifier& photos = run.app.container.photoNotifierProvider();
        const RowPhoto photo = syncAwait(
            photos.addPhoto(QStringLiteral("R"), run.pickedImage("a.png", Qt::darkGreen)));
        QVERIFY(QFile::remove(photo.filePath));
        run.showStrip();
        QTRY_COMPARE(run.thumbnails(), 1);
        QVERIFY(run.ui->find(QStringLiteral("photoBroken")) != nullptr);

        run.ui->click(QStringLiteral("photoThumbnail"));
        QTRY_VERIFY(run.ui->find(QStringLiteral("photoDeleteButton")) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(run.ui->find(QStringLiteral("photoDeleteButton"))));
        run.ui->click(QStringLiteral("photoDeleteButton"));
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY((cancel = run.ui->find(QStringLiteral("confirmCancel"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(cancel));
        run.ui->click(cancel);
        QTRY_VERIFY(run.ui->find(QStringLiteral("confirmCancel")) == nullptr);
        QCOMPARE(run.stored().size(), 1);

        QQuickItem* thumbnail = run.ui->find(QStringLiteral("photoThumbnail"));
        const QPoint centre = thumbnail->mapToScene({25, 25}).toPoint();
        QTest::mousePress(run.ui->window(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_VERIFY(run.ui->find(QStringLiteral("confirmConfirm")) != nullptr);
        QTest::mouseRelease(run.ui->window(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(RootWindowDriver::waitAtRest(run.ui->find(QStringLiteral("confirmConfirm"))));
        run.ui->click(QStringLiteral("confirmConfirm"));
        QTRY_VERIFY(run.ui->find(QStringLiteral("photoStripEmpty")) != nullptr);
        QVERIFY(run.stored().isEmpty());

        // The same question asked again after that "Delete" and closed by Escape answers no.
        run.attach(run.pickedImage("b.png", Qt::darkBlue));
        QTRY_COMPARE(run.thumbnails(), 1);
        QObject* question = run.ui->find(QStringLiteral("rowPhotoStrip"))
                                ->findChild<QObject*>(QStringLiteral("photoDeleteDialog"));
        QVERIFY(question != nullptr);
        QSignalSpy answers(question, SIGNAL(answered(QVariant)));
        // The source sheet has gone, and the new thumbnail rests where it is pressed.
        QTRY_VERIFY(!run.sheet()->property("visible").toBool());
        // The strip lays its thumbnails out anew: look for the one that comes to rest, not the
        // one found first, which may be the deleted photo's on its way out.
        thumbnail = RootWindowDriver::restingIn(
            [&] { return run.ui->find(QStringLiteral("photoThumbnail")); }, 20000);
        QVERIFY(thumbnail != nullptr);
        const QPoint again = thumbnail->mapToScene({25, 25}).toPoint();
        QTest::mousePress(run.ui->window(), Qt::LeftButton, Qt::NoModifier, again);
        QTRY_VERIFY(run.ui->find(QStringLiteral("confirmConfirm")) != nullptr);
        QTest::mouseRelease(run.ui->window(), Qt::LeftButton, Qt::NoModifier, again);
        QVERIFY(RootWindowDriver::waitAtRest(run.ui->find(QStringLiteral("confirmConfirm"))));
        QTest::keyClick(run.ui->window(), Qt::Key_Escape);
        QTRY_COMPARE(answers.count(), 1);
        QVERIFY(answers.constFirst().constFirst().toBool() == false);
        QCOMPARE(run.thumbnails(), 1);
        QCOMPARE(run.stored().size(), 1);
    }
};

QTEST_MAIN(TestRowPhotoStrip)
#include "tst_row_photo_strip.moc"
