#include "presentation/providers/translation_map.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/language_notifier.h"

#include <QQmlEngine>

TranslationMap::TranslationMap(const LanguageNotifier& language, QObject* parent)
    : QQmlPropertyMap(this, parent)
    , m_language(language)
    , m_localizations(AppLocalizations::of(language.code())) {
    load();
    connect(&language, &LanguageNotifier::languageChanged, this, [this] {
        m_localizations = AppLocalizations::of(m_language.code());
        load();
    });
}

QVariant TranslationMap::updateValue(const QString& key, const QVariant&) {
    return value(key);
}

void TranslationMap::load() {
    for (const QString& key : AppLocalizations::keys()) {
        insert(key, m_localizations.lookup(key));
    }
}

TranslationMap* TranslationMapForeign::create(QQmlEngine*, QJSEngine*) {
    AppContainer* container = AppContainer::instance();
    Q_ASSERT_X(container != nullptr, "Tr", "created by main before the engine loads");
    TranslationMap* map = container->translationMap();
    QQmlEngine::setObjectOwnership(map, QQmlEngine::CppOwnership);
    return map;
}
