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

// One insertion of every key: inserting them one by one rebuilds the map's meta-object at
// each new key, which made the first load the slowest step of the application's start.
void TranslationMap::load() {
    QVariantHash texts;
    const QStringList& keys = AppLocalizations::keys();
    texts.reserve(keys.size());
    for (const QString& key : keys) {
        texts.insert(key, m_localizations.lookup(key));
    }
    insert(texts);
}
