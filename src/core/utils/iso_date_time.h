#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// The one shape of every stored time: local "yyyy-MM-ddTHH:mm:ss.zzz", no zone designator, so
/// that the text order of stamps is their time order.
QString toIsoText(const QDateTime& time);

/// Reads an ISO-8601 date or date-time (with or without fractions or a zone); none when the
/// text does not parse. A time with a zone is converted to local time.
std::optional<QDateTime> parseIsoText(const QString& text);
