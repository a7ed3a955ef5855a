#include "presentation/platform/qt_file_dialog.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace {
// The dialog reports both answers through one signal: the picked file, or an empty URL.
constexpr auto dialogSource = R"(import QtQuick.Dialogs
FileDialog {
    signal answered(url file)
    fileMode: FileDialog.OpenFile
    onAccepted: answered(selectedFile)
    onRejected: answered("")
}
)";

/// Carries the dialog's answer to a member signal that a coroutine can await.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void given(const QUrl& file);
};
} // namespace

QString QtFileDialog::nameFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension.toLower()
                 << QStringLiteral("*.") + extension.toUpper();
    }
    patterns.removeDuplicates();
    return patterns.join(u' ');
}

QQuickWindow* QtFileDialog::applicationWindow() {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
        return focused;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && qmlEngine(quick)) {
            return quick;
        }
    }
    return nullptr;
}

QCoro::Task<std::optional<QString>> QtFileDialog::openFile(QStringList extensions) {
    QQuickWindow* window = applicationWindow();
    QQmlEngine* engine = window != nullptr ? qmlEngine(window) : nullptr;
    if (engine == nullptr) {
        co_return std::nullopt;
    }
    QQmlComponent component(engine);
    component.setData(dialogSource, QUrl());
    QObject* dialog = component.create();
    if (dialog == nullptr) {
        qWarning().noquote() << component.errorString();
        co_return std::nullopt;
    }
    dialog->setParent(this);
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(window));
    dialog->setProperty("nameFilters", QStringList{nameFilter(extensions)});

    auto* answer = new DialogAnswer(dialog);
    QObject::connect(dialog, SIGNAL(answered(QUrl)), answer, SIGNAL(given(QUrl)));
    QMetaObject::invokeMethod(dialog, "open");
    auto answered = qCoro(answer, &DialogAnswer::given);
    const QUrl file = co_await std::move(answered);
    // Answered: no longer one of the open dialogs, and gone once control is back in the loop.
    dialog->setParent(nullptr);
    dialog->deleteLater();
    if (file.isEmpty() || !file.isLocalFile()) {
        co_return std::nullopt;
    }
    co_return file.toLocalFile();
}

#include "qt_file_dialog.moc"
