#pragma once

#include <QString>

#include <exception>

/// The text a screen shows for a caught failure: the store's own sentence when it has one,
/// else the failure's text, else `fallback`.
QString failureText(const std::exception_ptr& error, const QString& fallback);
