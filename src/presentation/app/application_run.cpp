#include "presentation/app/application_run.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/services/auth_client.h"
#include "presentation/app/app_container.h"
#include "presentation/app/single_store_run.h"
#include "presentation/app/start_refusal_text.h"
#include "presentation/app/toolkit_translator.h"
#include "presentation/platform/qt_window_lifecycle.h"
#include "presentation/providers/language_notifier.h"

#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <qcoro/qcoroqml.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdio>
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

// How long a later start waits for the running copy to show its window.
constexpr std::chrono::seconds handOverWait{10};

// A start that ends without the store: the reason, in the system's language when it is one of
// the application's (the interface's own language is chosen inside a run, which this start never
// reaches), on the error output and in a small window. Gives the exit code.
int refuseStart(SingleStoreRun::Start why, const SingleStoreRun::Refusal& refusal) {
    const QString language = QLocale::system().name().left(2);
    const QString code = language == u"en" || language == u"it" ? language : QStringLiteral("fr");
    const AppLocalizations texts = AppLocalizations::of(code);
    const QString message = startRefusalText(why, refusal, texts, QLocale(code));
    std::fputs(qPrintable(message + u'\n'), stderr);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("message"), message},
                                 {QStringLiteral("closeText"), texts.lookup(u"understood")}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/StartRefusedWindow.qml")));
    if (!engine.rootObjects().isEmpty()) {
        QGuiApplication::exec();
    }
    return 1;
}

void bringToFront(QWindow* window) {
    if (window->visibility() == QWindow::Minimized || !window->isVisible()) {
        window->showNormal();
    }
    window->raise();
    window->requestActivate();
}
} // namespace

int runApplication(QGuiApplication& app, const StartHooks& hooks) {
    Q_UNUSED(app)
    QGuiApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // One running copy per store: a later start shows the running window and ends before it
    // opens anything.
    SingleStoreRun storeRun(DatabaseHelper::instance().databasePath());
    switch (const SingleStoreRun::Start start = storeRun.start(handOverWait)) {
    case SingleStoreRun::Start::first:
        break;
    case SingleStoreRun::Start::handedOver:
        return 0;
    case SingleStoreRun::Start::noAnswer:
    case SingleStoreRun::Start::openElsewhere:
    case SingleStoreRun::Start::lockInTheWay:
    case SingleStoreRun::Start::notWritable:
        return refuseStart(start, storeRun.refusal());
    }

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
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    windowLifecycle->watchWindow(window);
    QObject::connect(&storeRun, &SingleStoreRun::showRequested, window,
                     [window] { bringToFront(window); });
    if (hooks.afterWindow) {
        hooks.afterWindow(engine.rootObjects().constFirst());
    }
    return QGuiApplication::exec();
}
