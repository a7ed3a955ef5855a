#pragma once

#include "presentation/platform/file_dialog.h"

#include <QObject>

class QQmlEngine;
class QQuickWindow;

/// The open-file dialog of Qt Quick Dialogs (the desktop's native dialog where the platform
/// has one), shown over the application's window. Without a window built by a QML engine
/// there is nothing to show it over, and the answer is none at once.
class QtFileDialog : public QObject, public FileDialog {
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<std::optional<QString>> openFile(QStringList extensions) override;

    /// The dialog's name filter: every extension in lower and in upper case, "*.csv *.CSV".
    static QString nameFilter(const QStringList& extensions);
    /// The object name of the dialog while it is open, for tests that answer it.
    static constexpr const char* dialogObjectName = "openFileDialog";

    /// The window a dialog or page is shown over: the focused one, else the first built by a
    /// QML engine; null when there is none.
    static QQuickWindow* applicationWindow();
};
