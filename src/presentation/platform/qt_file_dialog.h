#pragma once

#include "presentation/platform/file_dialog.h"

#include <QObject>

class QQuickWindow;

/// The open-file dialog shown over the application's window. Where the platform has a file
/// dialog of its own (Windows, macOS, a Linux desktop with a file-dialog portal or platform
/// theme) it is that one, through QtQuick.Dialogs' FileDialog, with the user's places, drives
/// and typed paths; where it has none (a bare X server, offscreen) it is the application's
/// own (`FilePickerDialog`), which fits the window at every size. Without a window built by a
/// QML engine there is nothing to show either over, and the answer is none at once.
class QtFileDialog : public QObject, public FileDialog {
    Q_OBJECT
public:
    enum class Kind {
        /// The platform's own dialog.
        platform,
        /// The application's own file list.
        own,
    };

    using FileDialog::openFile;

    /// The kind the platform calls for (`platformKind`).
    explicit QtFileDialog(QObject* parent = nullptr);
    explicit QtFileDialog(Kind kind, QObject* parent = nullptr);

    /// The platform's dialog where its theme provides a native file dialog, else ours.
    static Kind platformKind();
    Kind kind() const { return m_kind; }

    QCoro::Task<std::optional<QString>> openFile(FileFilter filter, QString startFolder) override;

    /// The folder a dialog opens in: `startFolder` while it is a folder, else the user's
    /// documents folder, else the home folder.
    static QString startingFolder(const QString& startFolder);

    /// The object name of the dialog while it is open, for tests that answer it.
    static constexpr const char* dialogObjectName = "openFileDialog";

    /// The window a dialog or page is shown over: the focused one, else the first built by a
    /// QML engine; null when there is none.
    static QQuickWindow* applicationWindow();

private:
    Kind m_kind;
};
