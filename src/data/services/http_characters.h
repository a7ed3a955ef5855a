#pragma once

#include <string_view>

// The characters HTTP/1.1 allows in the parts of a message this client writes and reads.

/// A token (a method, a field name): letters, digits and these marks.
inline bool isHttpTokenCharacter(char c) {
    static constexpr std::string_view marks("!#$%&'*+-.^_`|~");
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           marks.find(c) != std::string_view::npos;
}

/// A field value: no control character but the tab. A line break would end the field early and
/// start one nobody wrote; other controls would reach whatever reads the value later.
inline bool isHttpFieldValueCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '\t' || (byte >= 0x20 && byte != 0x7F);
}
