/*
 * Tests the choice of a camera, the capture object and the page that controls it, without camera
 * hardware. A CameraCapture ends with an outcome that holds a path, a failure or neither. The page
 * tests give it a null QCameraDevice, open its page on the root window and then end it by the
 * cancel button or by start. Page items are looked up by name and polled for, since they come and
 * go while the event loop runs.
 */
#include "presentation/platform/camera_capture.h"
#include "presentation/platform/camera_image_source.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"

#include <QMediaDevices>
#include <QPointer>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

Q_DECLARE_METATYPE(QList<QCameraDevice::Position>)

namespace {

// A bare root window for the capture page to open on. It is visible from the start because the
// tests first require it to be exposed.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Quillbrook.App

ApplicationWindow {
    visible: true
}
)";

} // namespace

class TestCameraCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    // Runs before each test and each data row, whereas initTestCase runs once.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // The rear camera where there is one, else the platform's default, else the first.
    void prefersTheRearCamera_data() {
        using Position = QCameraDevice::Position;
        QTest::addColumn<QList<Position>>("positions");
        QTest::addColumn<int>("defaultIndex");
        QTest::addColumn<int>("chosen");
        // The rear camera at index 1 wins although the default is index 0.
        QTest::newRow("rear after front")
            << QList<Position>{QCameraDevice::FrontFace, QCameraDevice::BackFace} << 0 << 1;
        QTest::newRow("no rear: the default")
            << QList<Position>{QCameraDevice::FrontFace, QCameraDevice::UnspecifiedPosition} << 1
            << 1;
        // A default of -1 means that there is none, so the choice falls to index 0.
        QTest::newRow("no rear, no default: the first")
            << QList<Position>{QCameraDevice::UnspecifiedPosition} << -1 << 0;
        // An empty list gives -1, which is no valid index, so the result needs a check before it
        // is used to pick a device.
        QTest::newRow("none") << QList<Position>{} << -1 << -1;
    }
    void prefersTheRearCamera() {
        QFETCH(QList<QCameraDevice::Position>, positions);
        QFETCH(int, defaultIndex);
        QFETCH(int, chosen);
        QCOMPARE(CameraCapture::preferredCamera(positions, defaultIndex), chosen);
    }

    // Image files come from the gallery; without a camera, taking a photo fails at once as a
    // camera that does not start, and shows no page.
    void withoutACameraNothingIsTaken() {
        // With a video input present the camera request would not fail in the way expected below,
        // so the test is skipped there.
        if (!QMediaDevices::videoInputs().isEmpty()) {
            QSKIP("this machine has a camera");
        }
        AppWorkspace app;
        RootWindowDriver ui(scene, QSize(390, 700));
        QVERIFY(ui.exposed());
        auto gallery = std::make_shared<FakeImageSource>();
        gallery->answer = QStringLiteral("/pictures/site.jpg");
        CameraImageSource source(gallery);
        QCOMPARE(syncAwait(source.pickImage(ImageOrigin::gallery)),
                 QStringLiteral("/pictures/site.jpg"));
        try {
            // A missing camera arrives as an exception carrying a reason, not as an empty path.
            syncAwait(source.pickImage(ImageOrigin::camera));
            QFAIL("a photo was taken without a camera");
        } catch (const CameraFailedException& failed) {
            QVERIFY(failed.reason() == CameraFailure::start);
        }
        // Only the gallery request reached the wrapped source; the camera request did not fall
        // back to it.
        QCOMPARE(gallery->origins, QList<ImageOrigin>{ImageOrigin::gallery});
        QVERIFY(ui.find(QStringLiteral("cameraShutter")) == nullptr);
    }

    // The capture page shows the viewfinder, "Starting the camera…" and a shutter that waits
    // for the camera; its cancel button ends the capture without a photo and closes the page.
    void thePageCancelsTheCapture() {
        AppWorkspace app;
        RootWindowDriver ui(scene, QSize(390, 700));
        QVERIFY(ui.exposed());
        QTemporaryDir folder;
        // The QPointers watch without owning. The test deletes the capture itself further down and
        // uses the page pointer to see whether the page went too.
        QPointer<CameraCapture> capture = new CameraCapture(QCameraDevice(), folder.path());
        QPointer<QObject> page = CameraImageSource::openCapturePage(ui.window(), capture);
        QVERIFY(page != nullptr);
        QQuickItem* cancel = nullptr;
        // The assignment sits inside the polled condition, so cancel holds the item as soon as the
        // lookup succeeds.
        QTRY_VERIFY((cancel = ui.find(QStringLiteral("cameraCancel"))) != nullptr);
        QVERIFY(ui.find(QStringLiteral("cameraViewfinder")) != nullptr);
        QVERIFY(ui.find(QStringLiteral("cameraStarting")) != nullptr);
        QVERIFY(!ui.find(QStringLiteral("cameraShutter"))->isEnabled());
        // A click on a button that is still moving with its page could miss it.
        QVERIFY(RootWindowDriver::waitAtRest(cancel));
        // A picture is saved only when the variable names a folder; an ordinary run writes none.
        if (const QByteArray dir = qgetenv("QB_VIEW_SHOTS"); !dir.isEmpty()) {
            ui.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/camera_page.png"));
        }
        QSignalSpy finished(capture.data(), &CameraCapture::finished);
        ui.click(cancel);
        QTRY_COMPARE(finished.count(), 1);
        // Both parts stay empty after a cancel, which tells it apart from a photo taken and from a
        // camera failure.
        QCOMPARE(capture->outcome().path, std::nullopt);
        QCOMPARE(capture->outcome().failure, std::nullopt);
        QTRY_VERIFY(ui.find(QStringLiteral("cameraCancel")) == nullptr);
        delete capture;
        // No event loop turn lies between the delete and this check, so the page must be destroyed
        // by now, not merely queued for deletion.
        QVERIFY(page == nullptr);
    }

    // A camera that cannot start ends the capture as failed and closes its page; the shutter
    // then takes nothing.
    void aCameraThatCannotStartFails() {
        AppWorkspace app;
        RootWindowDriver ui(scene, QSize(390, 700));
        QVERIFY(ui.exposed());
        QTemporaryDir folder;
        // Declared after the window driver, so the capture is destroyed first.
        CameraCapture capture(QCameraDevice(), folder.path());
        QVERIFY(CameraImageSource::openCapturePage(ui.window(), &capture) != nullptr);
        QTRY_VERIFY(ui.find(QStringLiteral("cameraShutter")) != nullptr);
        // With the null device start fails before it returns, so the outcome is read without
        // waiting. Only the closing of the page is polled.
        capture.start();
        QVERIFY(capture.isFinished());
        QVERIFY(capture.outcome().failure == CameraFailure::start);
        QTRY_VERIFY(ui.find(QStringLiteral("cameraShutter")) == nullptr);
        // Shooting after the end must leave the outcome as it was and put no file in the folder.
        capture.shoot();
        QCOMPARE(capture.outcome().path, std::nullopt);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestCameraCapture)
#include "tst_camera_capture.moc"
