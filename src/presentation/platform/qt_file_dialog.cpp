#include "presentation/platform/qt_file_dialog.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace {
/// Carries the dialog's answer to a member signal that a coroutine can await.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void given(const QString& path);
};
} // namespace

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

QCoro::Task<std::optional<QString>> QtFileDialog::openFile(QStringList extensions,
                                                           QString startFolder) {
    QQuickWindow* window = applicationWindow();
    QQmlEngine* engine = window != nullptr ? qmlEngine(window) : nullptr;
    if (engine == nullptr) {
        co_return std::nullopt;
    }
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/FilePickerDialog.qml")));
    QObject* dialog = component.beginCreate(engine->rootContext());
    if (dialog == nullptr) {
        qWarning().noquote() << component.errorString();
        co_return std::nullopt;
    }
    // Owned by this object while it is open, and found among its children by the tests.
    dialog->setParent(this);
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    dialog->setProperty("parent", QVariant::fromValue(window->contentItem()));
    dialog->setProperty("startFolder", startFolder);
    dialog->setProperty("extensions", extensions);
    component.completeCreate();

    auto* answer = new DialogAnswer(dialog);
    QObject::connect(dialog, SIGNAL(answered(QString)), answer, SIGNAL(given(QString)));
    // A window closed under the dialog answers none.
    QObject::connect(window, &QObject::destroyed, answer, [answer] { emit answer->given({}); });
    QMetaObject::invokeMethod(dialog, "ask");
    auto answered = qCoro(answer, &DialogAnswer::given);
    const QString path = co_await std::move(answered);
    // Answered: no longer one of the open dialogs, and gone once control is back in the loop.
    dialog->setParent(nullptr);
    dialog->deleteLater();
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

#include "qt_file_dialog.moc"
