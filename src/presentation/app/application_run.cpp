#include "presentation/app/application_run.h"

#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/services/auth_client.h"
#include "presentation/app/app_container.h"
#include "presentation/app/toolkit_translator.h"
#include "presentation/platform/qt_window_lifecycle.h"
#include "presentation/providers/language_notifier.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <qcoro/qcoroqml.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace {
// Sets up the hosted account client and waits for it. Whatever goes wrong is dropped without a
// word: the run then keeps its accounts offline.
QCoro::Task<> setUpAccountClient() {
    try {
        co_await initializeAuthClient();
    } catch (...) {
    }
}
} // namespace

int runApplication(QGuiApplication& app, const StartHooks& hooks) {
    Q_UNUSED(app)
    QGuiApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QCoro::waitFor(setUpAccountClient());

    AppContainer container(DatabaseHelper::instance(), standardAppFolders(), systemClock());
    // The run's folder for the e-mail's documents is made at start, which also removes what
    // ended runs left there: their documents are kept until now.
    container.emailAttachmentFolderProvider();
    if (hooks.beforeWindow) {
        hooks.beforeWindow(container);
    }

    // The window's lifecycle follows the root window as well as the application's state.
    auto windowLifecycle = std::make_shared<QtWindowLifecycle>();
    container.replacePlatform({.windowLifecycle = windowLifecycle});

    QCoro::Qml::registerTypes();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    // The toolkit's own texts follow the interface language.
    ToolkitTranslator toolkitTexts;
    toolkitTexts.setEngine(&engine);
    toolkitTexts.apply(container.activeLocaleProvider());
    QObject::connect(&container.languageNotifierProvider(), &LanguageNotifier::languageChanged,
                     &toolkitTexts, [&] { toolkitTexts.apply(container.activeLocaleProvider()); });

    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    windowLifecycle->watchWindow(qobject_cast<QQuickWindow*>(engine.rootObjects().first()));
    if (hooks.afterWindow) {
        hooks.afterWindow(engine.rootObjects().constFirst());
    }
    return QGuiApplication::exec();
}
