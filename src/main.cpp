#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/services/auth_client.h"
#include "presentation/app/app_container.h"
#include "presentation/app/toolkit_translator.h"
#include "presentation/platform/qt_window_lifecycle.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcoroqml.h>
#include <qcoro/qcorotask.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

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

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QCoro::waitFor(setUpAccountClient());

    AppContainer container(DatabaseHelper::instance(), standardAppFolders(), systemClock());

    // For demonstrations and screenshots only: a run may start in another language or theme.
    // Nothing is stored, so the next plain start is French and follows the system again.
    QCommandLineParser options;
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Interface language: fr, en or it."),
                                            QStringLiteral("code"));
    const QCommandLineOption themeOption(QStringLiteral("theme"),
                                         QStringLiteral("Theme mode: light, dark or system."),
                                         QStringLiteral("mode"));
    const QCommandLineOption openOption(
        QStringLiteral("open"),
        QStringLiteral("Opens a page over the first one: sign-in, sign-up, dashboard, history, "
                       "recycle-bin or project (the pending project's screen)."),
        QStringLiteral("page"));
    options.addOptions({languageOption, themeOption, openOption});
    options.addHelpOption();
    options.process(app);
    if (options.isSet(languageOption)) {
        container.languageNotifierProvider().setCode(options.value(languageOption));
    }
    if (options.value(themeOption) == u"light") {
        container.themeModeProvider().setLight();
    } else if (options.value(themeOption) == u"dark") {
        container.themeModeProvider().setDark();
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
    if (options.isSet(openOption)) {
        QMetaObject::invokeMethod(engine.rootObjects().constFirst(), "openForDemonstration",
                                  Q_ARG(QVariant, options.value(openOption)));
    }
    return QGuiApplication::exec();
}
