#pragma once

#include <QString>

/// Reads a stored or typed text back into a value of the enumeration E. Never fails: a text
/// that matches nothing gives the enumeration's fallback value. Each enumeration's header
/// declares its specialisation.
template <typename E> E fromString(const QString& text);
