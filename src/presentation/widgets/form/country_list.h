#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The countries a project can be set in, stored as they are named here (in English whatever
/// the interface language), and how the country field looks them up.
class CountryList {
public:
    /// The 73 names in their fixed order.
    static const QStringList& names();

    /// The names that contain the query (lower-cased and trimmed) anywhere, in list order; all
    /// of them for a blank query.
    static QStringList matching(const QString& query);

    /// The listed name the text spells, in any case, once trimmed; none when it names no
    /// country.
    static std::optional<QString> named(const QString& text);
};
