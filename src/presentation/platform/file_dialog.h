#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

/// The files an open-file dialog offers: what they are, as the user reads it ("Bills of
/// quantities"), and the extensions of their names, given without the dot ("csv") and matched
/// in any case.
struct FileFilter {
    QString label;
    QStringList extensions;

    /// "Bills of quantities (*.csv *.tsv *.xlsx)", as a dialog lists its filters.
    QString nameFilter() const {
        QStringList patterns;
        for (const QString& extension : extensions) {
            patterns << QStringLiteral("*.") + extension;
        }
        const QString joined = patterns.join(u' ');
        return label.isEmpty() ? joined : label + QStringLiteral(" (") + joined + u')';
    }
};

/// The platform's open-file dialog.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    /// Asks the user for one existing file of the filter, starting in `startFolder` (the user's
    /// documents folder when it is empty or gone). Gives the picked file's local path, or none
    /// when the user cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(FileFilter filter,
                                                         QString startFolder) = 0;

    /// The same, starting in the user's documents folder.
    QCoro::Task<std::optional<QString>> openFile(FileFilter filter) {
        return openFile(std::move(filter), QString());
    }
};
