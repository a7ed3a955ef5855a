#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

/// The platform's open-file dialog.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    /// Asks the user for one existing file whose name ends in one of the extensions, given
    /// without the dot ("csv"). Gives the picked file's local path, or none when the user
    /// cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(QStringList extensions) = 0;
};
