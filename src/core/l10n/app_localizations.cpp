/*
 * Looks up interface texts by key in one of three maps, one per language, built on first use from
 * the constant translation table. Each AppLocalizations points to one of these static maps. For a
 * counted text, count picks the key, lookup finds the text and fill puts the number in.
 */
#include "core/l10n/app_localizations.h"

#include "core/l10n/translation_table.h"

#include <array>

namespace {

QStringView viewOf(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size()));
}

struct LanguageMaps {
    AppLocalizations::LanguageMap en;
    AppLocalizations::LanguageMap fr;
    AppLocalizations::LanguageMap it;
    QStringList keys;
};

// Built once from the constant table; the maps hold views of the table's own storage, so a
// lookup neither copies nor allocates.
const LanguageMaps& maps() {
    static const LanguageMaps built = [] {
        LanguageMaps result;
        const auto table = translationTable();
        result.en.reserve(qsizetype(table.size()));
        result.fr.reserve(qsizetype(table.size()));
        result.it.reserve(qsizetype(table.size()));
        for (const TranslationRow& row : table) {
            const QStringView key = viewOf(row.key);
            result.en.insert(key, viewOf(row.en));
            result.fr.insert(key, viewOf(row.fr));
            result.it.insert(key, viewOf(row.it));
            result.keys.append(key.toString());
        }
        return result;
    }();
    return built;
}

} // namespace

// Any code but exactly "fr" or "it" gives English, "FR" included. The flag makes count treat zero
// as singular, which only French does here.
AppLocalizations AppLocalizations::of(const QString& code) {
    const LanguageMaps& all = maps();
    if (code == u"fr") {
        return AppLocalizations(&all.fr, true);
    }
    if (code == u"it") {
        return AppLocalizations(&all.it, false);
    }
    return AppLocalizations(&all.en, false);
}

const QStringList& AppLocalizations::keys() {
    return maps().keys;
}

QString AppLocalizations::lookup(QStringView key) const {
    const auto found = m_map->constFind(key);
    if (found == m_map->cend()) {
        // A missing key comes back in brackets, as "[save]", so it shows up instead of leaving a
        // blank.
        return u'[' + key.toString() + u']';
    }
    // The string points at the table's characters without copying them, which holds only while
    // that storage stays in place. Changing the string, as fill does, makes it take its own copy
    // first.
    return QString::fromRawData(found->data(), found->size());
}

bool AppLocalizations::contains(QStringView key) const {
    return m_map->contains(key);
}

QString AppLocalizations::fill(QString text,
                               std::initializer_list<std::pair<QStringView, QString>> values) {
    // Placeholders are replaced in the order given, at every occurrence, and a later one is also
    // searched for in values already put in.
    for (const auto& [placeholder, value] : values) {
        text.replace(placeholder.data(), placeholder.size(), value.constData(), value.size());
    }
    return text;
}

QString AppLocalizations::count(QStringView key, qsizetype n) const {
    // For n = 0 French takes the key ending in "One" and the others the one ending in "Many".
    const bool one = n == 1 || (n == 0 && m_noneIsOne);
    const QString form = key.toString() + (one ? QStringLiteral("One") : QStringLiteral("Many"));
    return fill(lookup(form), {{u"{n}", QString::number(n)}});
}
