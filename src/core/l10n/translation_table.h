#pragma once

#include <span>
#include <string_view>

/// One key of the user-interface texts with its text in each language.
struct TranslationRow {
    std::u16string_view key;
    std::u16string_view en;
    std::u16string_view fr;
    std::u16string_view it;
};

/// The compiled-in texts, one row per key; every key has a text in all three languages.
std::span<const TranslationRow> translationTable();
