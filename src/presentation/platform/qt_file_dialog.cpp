/*
 * Shows a QML file dialog over a window and turns its answer into a coroutine result. openFile
 * finds the window, builds the dialog matching m_kind, sets its properties before creation
 * completes, then suspends until DialogAnswer emits a path. Either dialog's answer and the
 * destruction of the window all end in that one signal, with an empty path meaning no file, so the
 * code after the wait has a single route.
 */
#include "presentation/platform/qt_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <QtGui/private/qguiapplication_p.h>
#include <qcoro/qcorosignal.h>
#include <qpa/qplatformtheme.h>

namespace {
/// Carries the dialog's answer to a member signal that a coroutine can await.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void given(const QString& path);
public slots:
    // An empty or non-local URL becomes an empty path, which openFile reports as none, so callers
    // get only paths on the local file system.
    void givenFile(const QUrl& file) {
        emit given(file.isLocalFile() ? file.toLocalFile() : QString());
    }
};
} // namespace

QtFileDialog::QtFileDialog(QObject* parent)
    : QtFileDialog(platformKind(), parent) {}

QtFileDialog::QtFileDialog(Kind kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind) {}

// The theme is asked through Qt's private headers, which carry no compatibility promise between Qt
// releases. Without a theme the application's own dialog is used.
QtFileDialog::Kind QtFileDialog::platformKind() {
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    return theme != nullptr && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog)
               ? Kind::platform
               : Kind::own;
}

QString QtFileDialog::startingFolder(const QString& startFolder) {
    if (!startFolder.isEmpty() && QFileInfo(startFolder).isDir()) {
        return startFolder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A window counts only if it has a QML engine, since callers build their component with that
// engine. A focused window without one is passed over in favour of the first top-level window that
// has one.
QQuickWindow* QtFileDialog::applicationWindow() {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
        focused && qmlEngine(focused)) {
        return focused;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && qmlEngine(quick)) {
            return quick;
        }
    }
    return nullptr;
}

QCoro::Task<std::optional<QString>> QtFileDialog::openFile(FileFilter filter, QString startFolder) {
    QQuickWindow* window = applicationWindow();
    QQmlEngine* engine = window != nullptr ? qmlEngine(window) : nullptr;
    if (engine == nullptr) {
        co_return std::nullopt;
    }
    const bool platform = m_kind == Kind::platform;
    QQmlComponent component(
        engine, QUrl(platform ? QStringLiteral("qrc:/qt/qml/Quillbrook/App/PlatformFileDialog.qml")
                              : QStringLiteral("qrc:/qt/qml/Quillbrook/App/FilePickerDialog.qml")));
    // Creation is split in two so that the properties below are in place before completeCreate
    // runs the completion handlers; set afterwards, they would be missed by those handlers.
    QObject* dialog = component.beginCreate(engine->rootContext());
    if (dialog == nullptr) {
        qWarning().noquote() << component.errorString();
        co_return std::nullopt;
    }
    // Owned by this object while it is open, and found among its children by the tests.
    dialog->setParent(this);
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    const QString folder = startingFolder(startFolder);
    auto* answer = new DialogAnswer(dialog);
    if (platform) {
        dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(window));
        dialog->setProperty("nameFilters", QStringList{filter.nameFilter()});
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
        // The answered signal is declared in QML, so there is no C++ member to point to and the
        // connection is made by name. This dialog answers with a URL, which needs converting; the
        // other answers with a path, which is forwarded signal to signal.
        QObject::connect(dialog, SIGNAL(answered(QUrl)), answer, SLOT(givenFile(QUrl)));
    } else {
        dialog->setProperty("parent", QVariant::fromValue(window->contentItem()));
        dialog->setProperty("startFolder", folder);
        dialog->setProperty("extensions", filter.extensions);
        QObject::connect(dialog, SIGNAL(answered(QString)), answer, SIGNAL(given(QString)));
    }
    component.completeCreate();

    // A window closed under the dialog answers none.
    QObject::connect(window, &QObject::destroyed, answer, [answer] { emit answer->given({}); });
    QMetaObject::invokeMethod(dialog, "ask");
    auto answered = qCoro(answer, &DialogAnswer::given);
    const QString path = co_await std::move(answered);
    // Answered: no longer one of the open dialogs, and gone once control is back in the loop.
    dialog->setParent(nullptr);
    // The coroutine resumes inside the signal of the answer object, a child of the dialog.
    // Deleting the dialog at once would destroy the sender while it is still emitting.
    dialog->deleteLater();
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

#include "qt_file_dialog.moc"
