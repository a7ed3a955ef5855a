#pragma once

#include <QString>

#include <array>
#include <optional>

// The rows every enumeration's source file describes itself with: the value, its stored text
// and its name in code (for the diagnostic text form).
template <typename E> struct EnumEntry {
    E value;
    const char* stored;
    const char* name;
};

template <typename E, std::size_t N>
QString storedTextOf(const std::array<EnumEntry<E>, N>& entries, E value) {
    for (const auto& entry : entries) {
        if (entry.value == value) {
            return QString::fromUtf8(entry.stored);
        }
    }
    return {};
}

template <typename E, std::size_t N>
QString debugNameOf(const char* enumName, const std::array<EnumEntry<E>, N>& entries, E value) {
    for (const auto& entry : entries) {
        if (entry.value == value) {
            return QString::fromUtf8(enumName) + u'.' + QString::fromUtf8(entry.name);
        }
    }
    return QString::fromUtf8(enumName);
}

// The first value, in declaration order, whose stored text equals the text exactly.
template <typename E, std::size_t N>
std::optional<E> findStored(const std::array<EnumEntry<E>, N>& entries, const QString& text) {
    for (const auto& entry : entries) {
        // Stored texts are ASCII: compared in place, without building a string per entry.
        if (text == QLatin1String(entry.stored)) {
            return entry.value;
        }
    }
    return std::nullopt;
}
