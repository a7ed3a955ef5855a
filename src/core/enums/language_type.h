#pragma once

#include "core/enums/enum_text.h"

#include <QLocale>
#include <QString>

#include <array>

enum class LanguageType { fr, en, it };

inline constexpr std::array allLanguageTypeValues{LanguageType::fr, LanguageType::en,
                                                  LanguageType::it};

/// The text under which the value is stored.
QString toString(LanguageType value);

template <> LanguageType fromString<LanguageType>(const QString& text);

/// "LanguageType.<value>", for diagnostics only.
QString debugName(LanguageType value);

/// The stored code ("fr", "en", "it"); the same text as toString.
QString code(LanguageType value);

/// The display label ("Français", "English", "Italiano").
QString label(LanguageType value);

/// The locale of the language alone, with no country or script.
QLocale locale(LanguageType value);
