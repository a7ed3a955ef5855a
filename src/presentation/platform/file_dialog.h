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
    /// without the dot ("csv") and matched in any case, starting in `startFolder` (the user's
    /// home folder when it is empty or gone). Gives the picked file's local path, or none when
    /// the user cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(QStringList extensions,
                                                         QString startFolder) = 0;

    /// The same, starting in the user's home folder.
    QCoro::Task<std::optional<QString>> openFile(QStringList extensions) {
        return openFile(std::move(extensions), QString());
    }
};
