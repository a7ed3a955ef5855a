/*
 * Keeps the country names in one shared list and answers two lookups over it: a substring search
 * that narrows the options while the user types, and a whole-name match that turns typed text into
 * the listed spelling. Both walk the list from its start and ignore case.
 */
#include "presentation/widgets/form/country_list.h"

const QStringList& CountryList::names() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The names stand in alphabetical order, and matching() passes that order on to its
    // results.
    static const QStringList list{
        QStringLiteral("Algeria"),
        QStringLiteral("Angola"),
        QStringLiteral("Argentina"),
        QStringLiteral("Australia"),
        QStringLiteral("Belgium"),
        QStringLiteral("Benin"),
        QStringLiteral("Botswana"),
        QStringLiteral("Brazil"),
        QStringLiteral("Burkina Faso"),
        QStringLiteral("Burundi"),
        QStringLiteral("Cameroon"),
        QStringLiteral("Canada"),
        QStringLiteral("Cape Verde"),
        QStringLiteral("Central African Republic"),
        QStringLiteral("Chad"),
        QStringLiteral("China"),
        QStringLiteral("Comoros"),
        QStringLiteral("Congo (Brazzaville)"),
        QStringLiteral("Congo (DRC)"),
        QStringLiteral("Côte d'Ivoire"),
        QStringLiteral("Djibouti"),
        QStringLiteral("Egypt"),
        QStringLiteral("Equatorial Guinea"),
        QStringLiteral("Eritrea"),
        QStringLiteral("Eswatini"),
        QStringLiteral("Ethiopia"),
        QStringLiteral("France"),
        QStringLiteral("Gabon"),
        QStringLiteral("Gambia"),
        QStringLiteral("Germany"),
        QStringLiteral("Ghana"),
        QStringLiteral("Guinea"),
        QStringLiteral("Guinea-Bissau"),
        QStringLiteral("India"),
        QStringLiteral("Italy"),
        QStringLiteral("Japan"),
        QStringLiteral("Kenya"),
        QStringLiteral("Lesotho"),
        QStringLiteral("Liberia"),
        QStringLiteral("Libya"),
        QStringLiteral("Madagascar"),
        QStringLiteral("Malawi"),
        QStringLiteral("Mali"),
        QStringLiteral("Mauritania"),
        QStringLiteral("Mauritius"),
        QStringLiteral("Morocco"),
        QStringLiteral("Mozambique"),
        QStringLiteral("Namibia"),
        QStringLiteral("Netherlands"),
        QStringLiteral("Niger"),
        QStringLiteral("Nigeria"),
        QStringLiteral("Portugal"),
        QStringLiteral("Rwanda"),
        QStringLiteral("São Tomé and Príncipe"),
        QStringLiteral("Senegal"),
        QStringLiteral("Seychelles"),
        QStringLiteral("Sierra Leone"),
        QStringLiteral("Somalia"),
        QStringLiteral("South Africa"),
        QStringLiteral("South Sudan"),
        QStringLiteral("Spain"),
        QStringLiteral("Sudan"),
        QStringLiteral("Switzerland"),
        QStringLiteral("Tanzania"),
        QStringLiteral("Togo"),
        QStringLiteral("Tunisia"),
        QStringLiteral("Turkey"),
        QStringLiteral("Uganda"),
        QStringLiteral("United Arab Emirates"),
        QStringLiteral("United Kingdom"),
        QStringLiteral("United States"),
        QStringLiteral("Zambia"),
        QStringLiteral("Zimbabwe"),
    };
    return list;
}

QStringList CountryList::matching(const QString& query) {
    // Both sides are lower-cased, so case plays no part, but accents do: "côte" finds "Côte
    // d'Ivoire" and "cote" finds nothing. " NIGER " becomes "niger" and finds both "Niger" and
    // "Nigeria".
    const QString needle = query.toLower().trimmed();
    if (needle.isEmpty()) {
        return names();
    }
    QStringList found;
    for (const QString& name : names()) {
        if (name.toLower().contains(needle)) {
            found.append(name);
        }
    }
    return found;
}

// Compares whole names, so "niger" gives "Niger" and never "Nigeria", and a bare "Congo" gives
// none because both listed names go on after it. The result is the list's own spelling, not the
// typed one. Blank text equals no name and gives none.
std::optional<QString> CountryList::named(const QString& text) {
    const QString wanted = text.trimmed();
    for (const QString& name : names()) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return std::nullopt;
}
