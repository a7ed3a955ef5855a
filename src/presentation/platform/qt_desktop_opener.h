#pragma once

#include "presentation/platform/desktop_opener.h"

/// Opens through `QDesktopServices::openUrl`, never through a shell command.
class QtDesktopOpener : public DesktopOpener {
public:
    bool openUrl(const QUrl& url) override;
};
