#pragma once

// Header only: it needs the presentation layer, which only the presentation and view tests
// link.

#include "presentation/platform/platform_facilities.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>

/// Answers each open-file request with the next answer the test queued (none when the queue
/// is empty, as if the user cancelled) and records the filters asked for.
class FakeFileDialog : public FileDialog {
public:
    using FileDialog::openFile;
    QCoro::Task<std::optional<QString>> openFile(FileFilter filter, QString startFolder) override {
        requests.append(filter.extensions);
        labels.append(filter.label);
        startFolders.append(startFolder);
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }

    std::deque<std::optional<QString>> answers;
    /// The extensions, the label and the start folder of each request, in order.
    QList<QStringList> requests;
    QStringList labels;
    QStringList startFolders;
};

class FakeClipboard : public Clipboard {
public:
    QString plainText() const override { return text; }

    QString text;
};

/// Drops paths as they are, without a drag.
class FakeFileDrops : public FileDrops {
public:
    void drop(const QStringList& paths) { emit filesDropped(paths); }
};

/// Records every URI instead of opening it; answers `opens`.
class FakeDesktopOpener : public DesktopOpener {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return opens;
    }

    QList<QUrl> opened;
    bool opens = true;
};

/// Answers every pick with `answer`, a captured image or a picked file as the test wrote it;
/// a camera given `cameraFailure` fails that way instead.
class FakeImageSource : public ImageSource {
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) override {
        origins.append(origin);
        if (origin == ImageOrigin::camera && cameraFailure) {
            throw CameraFailedException(*cameraFailure, QStringLiteral("The camera failed"));
        }
        // A copy: GCC 12 moves a member named by co_return out of the object.
        std::optional<QString> given = answer;
        co_return given;
    }

    std::optional<QString> answer;
    std::optional<CameraFailure> cameraFailure;
    QList<ImageOrigin> origins;
};

/// Enters the states the test names.
class FakeWindowLifecycle : public WindowLifecycle {
public:
    void enter(WindowLifecycleState state) { setState(state); }
};

/// A machine with a camera or without one, as the test says.
class FakeCameraDevices : public CameraDevices {
public:
    bool hasCamera() const override { return present; }

    bool present = false;
};

/// One fake of each facility, ready to hand to `AppContainer::replacePlatform`.
struct FakePlatform {
    std::shared_ptr<FakeFileDialog> fileDialog = std::make_shared<FakeFileDialog>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeFileDrops> fileDrops = std::make_shared<FakeFileDrops>();
    std::shared_ptr<FakeDesktopOpener> desktopOpener = std::make_shared<FakeDesktopOpener>();
    std::shared_ptr<FakeImageSource> imageSource = std::make_shared<FakeImageSource>();
    std::shared_ptr<FakeWindowLifecycle> windowLifecycle = std::make_shared<FakeWindowLifecycle>();
    std::shared_ptr<FakeCameraDevices> cameraDevices = std::make_shared<FakeCameraDevices>();

    PlatformFacilities facilities() const {
        return {.fileDialog = fileDialog,
                .clipboard = clipboard,
                .fileDrops = fileDrops,
                .desktopOpener = desktopOpener,
                .imageSource = imageSource,
                .windowLifecycle = windowLifecycle,
                .cameraDevices = cameraDevices};
    }
};
