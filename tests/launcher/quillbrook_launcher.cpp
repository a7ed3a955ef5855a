// The application for screenshots and demonstrations: the same run, started in another
// language or theme, with a page opened over the first one, or with a module open in the panel
// at a share of the width of its own. Nothing is stored, so the next plain start is French and
// follows the system again.

#include "presentation/app/app_container.h"
#include "presentation/app/application_run.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QVariant>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

int main(int argc, char* argv[]) {
    // Built before the options are read, because the parser takes its arguments from the
    // application object.
    QGuiApplication app(argc, argv);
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
    const QCommandLineOption moduleOption(
        QStringLiteral("module"),
        QStringLiteral("Opens the module in the panel beside the sheet, from 900 px wide: "
                       "libretto, sal, variants, quadroEconomico, priceRevision or "
                       "priceAnalysis."),
        QStringLiteral("name"));
    const QCommandLineOption panelShareOption(
        QStringLiteral("panel-share"),
        QStringLiteral("The module panel's share of the window width, 0.2 to 0.5."),
        QStringLiteral("fraction"));
    options.addOptions({languageOption, themeOption, openOption, moduleOption, panelShareOption});
    options.addHelpOption();
    // For the help option or an unknown option this ends the process itself, so the code below
    // runs with options that parsed.
    options.process(app);

    StartHooks hooks;
    // Captures the parser by reference, which holds because runApplication is called while main's
    // locals are still alive.
    hooks.beforeWindow = [&](AppContainer& container) {
        if (options.isSet(languageOption)) {
            container.languageNotifierProvider().setCode(options.value(languageOption));
        }
        // An option that was not given reads as an empty text, so no isSet is needed: "system", no
        // value and an unknown word all leave the theme mode as it is.
        if (options.value(themeOption) == u"light") {
            container.themeModeProvider().setLight();
        } else if (options.value(themeOption) == u"dark") {
            container.themeModeProvider().setDark();
        }
        if (options.isSet(moduleOption)) {
            container.activeModuleProvider().open(options.value(moduleOption));
        }
        if (options.isSet(panelShareOption)) {
            container.panelFractionProvider().set(options.value(panelShareOption).toDouble());
        }
    };
    // Without the option the hook stays unset and no page is opened over the first one.
    if (options.isSet(openOption)) {
        // The page name is copied into the hook, so this one does not refer back to the parser.
        hooks.afterWindow = [page = options.value(openOption)](QObject* root) {
            // Called by name because the root is known here just as a QObject. A QML function with
            // untyped parameters takes them as QVariant, so the argument has to be passed as one
            // for the call to match.
            QMetaObject::invokeMethod(root, "openForDemonstration", Q_ARG(QVariant, page));
        };
    }
    return runApplication(app, hooks);
}
