/*
 * Checks the facilities that tie the application to its desktop: opening files and folders, taking
 * dropped files, following the window's state, picking images and files, and swapping these parts
 * in the container. Fakes stand in where a real desktop would be needed; they hand out prepared
 * answers and record what they were asked, so a test sets the answers first, makes the calls, then
 * reads the records. Asynchronous answers are brought back into the plain test code with
 * syncAwait.
 */
#include "presentation/platform/file_dialog_image_source.h"
#include "presentation/platform/qt_clipboard.h"
#include "presentation/platform/qt_file_dialog.h"
#include "presentation/platform/qt_window_lifecycle.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Test data columns store their values by meta type, and this declares the enum as one for
// addColumn and QFETCH in applicationStates.
Q_DECLARE_METATYPE(WindowLifecycleState)

class TestPlatformFacilities : public QObject {
    Q_OBJECT

private slots:
    void filesAndFoldersOpenAsLocalUrls() {
        TestFolder folder;
        const QString file = folder.filePath(QStringLiteral("BoQ_Client_20250305.xlsx"));
        // The temporary QFile creates an empty file and closes it again at the end of the
        // statement, so the path exists on disk before the opener is asked.
        QFile(file).open(QIODevice::WriteOnly);
        FakeDesktopOpener opener;
        QVERIFY(opener.openFile(file));
        // The folder of a file's path is the folder holding it.
        QVERIFY(opener.openFolder(file));
        QVERIFY(opener.openFolder(folder.path()));
        // Both folder calls must end at this one URL: the file's path is cut back to its folder,
        // while the folder's own path is taken as it is and not cut back to its parent.
        const QUrl folderUrl = QUrl::fromLocalFile(QDir(folder.path()).absolutePath());
        QCOMPARE(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(file), folderUrl, folderUrl}));
    }

    void dropsDeliverTheLocalFilesInOrder() {
        FileDrops drops;
        QSignalSpy dropped(&drops, &FileDrops::filesDropped);
        // The escaped space must come back as a real one, the web address must drop out, and "b
        // item" must stay ahead of "a": the drop order counts, not the alphabet.
        drops.deliver({QUrl(QStringLiteral("file:///home/me/b%20item.json")),
                       QUrl(QStringLiteral("https://example.org/item.json")),
                       QUrl(QStringLiteral("file:///home/me/a.json"))});
        QCOMPARE(dropped.count(), 1);
        // The outer first() is the first emission and the inner one its first argument, so the
        // whole drop arrives as one list in one signal.
        QCOMPARE(dropped.first().first().toStringList(),
                 (QStringList{QStringLiteral("/home/me/b item.json"),
                              QStringLiteral("/home/me/a.json")}));
        // Nothing local, nothing to handle.
        drops.deliver({QUrl(QStringLiteral("https://example.org/item.json"))});
        QCOMPARE(dropped.count(), 1);
    }

    void applicationStates_data() {
        QTest::addColumn<Qt::ApplicationState>("application");
        QTest::addColumn<WindowLifecycleState>("state");
        QTest::newRow("active") << Qt::ApplicationActive << WindowLifecycleState::resumed;
        QTest::newRow("inactive") << Qt::ApplicationInactive << WindowLifecycleState::inactive;
        QTest::newRow("hidden") << Qt::ApplicationHidden << WindowLifecycleState::hidden;
        // Suspended shares its state with a minimized window, which windowVisibilities expects to
        // be paused too.
        QTest::newRow("suspended") << Qt::ApplicationSuspended << WindowLifecycleState::paused;
    }

    void applicationStates() {
        QFETCH(Qt::ApplicationState, application);
        QFETCH(WindowLifecycleState, state);
        QCOMPARE(QtWindowLifecycle::fromApplicationState(application), state);
    }

    void windowVisibilities() {
        using Visibility = QWindow::Visibility;
        QCOMPARE(QtWindowLifecycle::fromVisibility(Visibility::Minimized),
                 WindowLifecycleState::paused);
        // A hidden window is detached, unlike a hidden application, which stays merely hidden in
        // the table above.
        QCOMPARE(QtWindowLifecycle::fromVisibility(Visibility::Hidden),
                 WindowLifecycleState::detached);
        // A window on the screen yields no state at all, whatever its size; the visibility alone
        // does not make it resumed.
        for (const Visibility onScreen :
             {Visibility::Windowed, Visibility::Maximized, Visibility::FullScreen}) {
            QCOMPARE(QtWindowLifecycle::fromVisibility(onScreen), std::nullopt);
        }
    }

    // Closing the watched window detaches; a state is announced once however often it comes.
    void closingTheWatchedWindowDetaches() {
        QWindow window;
        window.show();
        // Showing a window is asynchronous. Waiting for its exposure before the watch begins keeps
        // late show events out of the changes counted below.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QtWindowLifecycle lifecycle;
        lifecycle.watchWindow(&window);
        // The spy is connected only after watchWindow, so it counts what the hiding causes and not
        // what the start of the watch might announce.
        QSignalSpy changed(&lifecycle, &WindowLifecycle::stateChanged);
        window.hide();
        window.hide();
        QCOMPARE(lifecycle.state(), WindowLifecycleState::detached);
        QCOMPARE(changed.count(), 1);
    }

    void imagesArePickedThroughTheFileDialog() {
        const auto dialog = std::make_shared<FakeFileDialog>();
        // The fake gives its answers in order: the first request gets the path, the second gets
        // none, as when the user cancels.
        dialog->answers = {QStringLiteral("/pictures/IMG_2231.JPG"), std::nullopt};
        FileDialogImageSource source(dialog, [] { return QStringLiteral("Images"); });
        QCOMPARE(syncAwait(source.pickImage(ImageOrigin::gallery)),
                 QStringLiteral("/pictures/IMG_2231.JPG"));
        // The dialog is asked the same way whatever the origin, and a cancel gives none.
        QCOMPARE(syncAwait(source.pickImage(ImageOrigin::camera)), std::nullopt);
        // One entry for each request: both origins must have asked for the same image extensions,
        // the cancelled request included.
        QCOMPARE(dialog->requests, (QList<QStringList>{FileDialogImageSource::imageExtensions(),
                                                       FileDialogImageSource::imageExtensions()}));
        QCOMPARE(dialog->labels, (QStringList{u"Images"_qs, u"Images"_qs}));
    }

    void fileDialogWithoutAWindowAnswersNone() {
        // Both kinds have to finish by themselves with no file, since no window is given and
        // nobody is there to answer a dialog.
        for (const QtFileDialog::Kind kind :
             {QtFileDialog::Kind::platform, QtFileDialog::Kind::own}) {
            QtFileDialog dialog(kind);
            QCOMPARE(syncAwait(dialog.openFile(FileFilter{.extensions = {u"csv"_qs}})),
                     std::nullopt);
        }
    }

    // Offscreen, as on a bare X server, the platform has no file dialog of its own: the
    // application's own picker stands in; a filter reads as the platform's dialogs list it.
    void theFileDialogIsOursWhereThePlatformHasNone() {
        if (QGuiApplication::platformName() != u"offscreen") {
            QSKIP("Only the offscreen platform is known to have no file dialog");
        }
        QVERIFY(QtFileDialog::platformKind() == QtFileDialog::Kind::own);
        // A dialog built without a kind must settle on the same one that platformKind reports.
        QVERIFY(QtFileDialog().kind() == QtFileDialog::Kind::own);
        const FileFilter bills{.label = u"Bills of quantities"_qs,
                               .extensions = {u"csv"_qs, u"tsv"_qs, u"xlsx"_qs}};
        // Each extension is given without a dot and gains "*." in the filter, so "csv" reads as
        // "*.csv"; spaces separate the patterns.
        QCOMPARE(bills.nameFilter(), u"Bills of quantities (*.csv *.tsv *.xlsx)"_qs);
    }

    // The Qt facilities stand in the cells until a test puts fakes in their place; a member
    // the replacement leaves empty keeps its cell.
    void platformCellsAreReplaceable() {
        AppWorkspace app;
        AppContainer& c = app.container;
        // The cast gives null unless the cell really holds a QtClipboard, so this checks the
        // concrete type and not just that something is there.
        QVERIFY(std::dynamic_pointer_cast<QtClipboard>(c.clipboardProvider()));
        const auto clipboard = c.clipboardProvider();

        FakePlatform fakes;
        fakes.fileDialog->answers = {QStringLiteral("/pictures/site.png")};
        QSignalSpy replaced(&c, &AppContainer::platformReplaced);
        // Only two members are named; the others stay empty and so must leave their cells alone.
        // Replacing both is announced by one signal.
        c.replacePlatform({.fileDialog = fakes.fileDialog, .desktopOpener = fakes.desktopOpener});
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(c.fileDialogProvider(), fakes.fileDialog);
        QCOMPARE(c.desktopOpenerProvider(), fakes.desktopOpener);
        // The same object must still be there, not merely another clipboard of the same type.
        QCOMPARE(c.clipboardProvider(), clipboard);
        // The image source is built over the file dialog cell as it stands.
        QCOMPARE(syncAwait(c.imageSourceProvider()->pickImage(ImageOrigin::gallery)),
                 QStringLiteral("/pictures/site.png"));
    }
};

// This main creates the application object that the windows and the clipboard need before any test
// runs.
QTEST_MAIN(TestPlatformFacilities)
#include "tst_platform_facilities.moc"
