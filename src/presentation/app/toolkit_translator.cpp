/*
 * Swaps the application's single qtbase translator when the locale changes. The old one is
 * uninstalled first, then the default locale is set and the new file loaded, and bindings are
 * evaluated again last, so they see the final state.
 */
#include "presentation/app/toolkit_translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QQmlEngine>

ToolkitTranslator::ToolkitTranslator(QObject* parent)
    : QObject(parent) {}

ToolkitTranslator::~ToolkitTranslator() {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
}

void ToolkitTranslator::setEngine(QQmlEngine* engine) {
    m_engine = engine;
}

QString ToolkitTranslator::translationsPath() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ToolkitTranslator::apply(const QLocale& locale) {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    QLocale::setDefault(locale);
    bool loaded = true;
    // For English the removal above is enough, and the result stays true.
    if (locale.language() != QLocale::English) {
        auto translator = std::make_unique<QTranslator>();
        loaded = translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  translationsPath());
        if (loaded) {
            // The application does not own an installed translator, so m_translator must keep it
            // alive until it is removed.
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
    if (m_engine) {
        m_engine->retranslate();
    }
    return loaded;
}
