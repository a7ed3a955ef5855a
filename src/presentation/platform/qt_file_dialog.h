#pragma once

#include "presentation/platform/file_dialog.h"

#include <QObject>

class QQuickWindow;

/// The application's own open-file dialog (`FilePickerDialog`), shown inside the
/// application's window, so that it fits the window at every size and lists only the files
/// asked for. Without a window built by a QML engine there is nothing to show it over, and the
/// answer is none at once.
class QtFileDialog : public QObject, public FileDialog {
    Q_OBJECT
public:
    using FileDialog::openFile;
    using QObject::QObject;

    QCoro::Task<std::optional<QString>> openFile(QStringList extensions,
                                                 QString startFolder) override;

    /// The object name of the dialog while it is open, for tests that answer it.
    static constexpr const char* dialogObjectName = "openFileDialog";

    /// The window a dialog or page is shown over: the focused one, else the first built by a
    /// QML engine; null when there is none.
    static QQuickWindow* applicationWindow();
};
