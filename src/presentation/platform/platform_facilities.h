#pragma once

#include "presentation/platform/camera_devices.h"
#include "presentation/platform/clipboard.h"
#include "presentation/platform/desktop_opener.h"
#include "presentation/platform/file_dialog.h"
#include "presentation/platform/file_drops.h"
#include "presentation/platform/image_source.h"
#include "presentation/platform/window_lifecycle.h"

#include <memory>

/// The desktop facilities the screens use, one cell each in the container. A member left
/// empty keeps the container's cell as it is (see `AppContainer::replacePlatform`).
struct PlatformFacilities {
    std::shared_ptr<FileDialog> fileDialog{};
    std::shared_ptr<Clipboard> clipboard{};
    std::shared_ptr<FileDrops> fileDrops{};
    std::shared_ptr<DesktopOpener> desktopOpener{};
    std::shared_ptr<ImageSource> imageSource{};
    std::shared_ptr<WindowLifecycle> windowLifecycle{};
    std::shared_ptr<CameraDevices> cameraDevices{};
};
