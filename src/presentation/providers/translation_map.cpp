#include "presentation/providers/translation_map.h"

#include "presentation/providers/language_notifier.h"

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
