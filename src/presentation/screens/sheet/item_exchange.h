#pragma once

#include "domain/entities/price_list_item.h"
#include "presentation/providers/computation/new_row_values.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

/// The price-list items that reach the sheet from outside the picker, as the rows they become:
/// an item file dropped from the desktop (camelCase keys) and an item held as text on the
/// clipboard (snake_case keys), each one JSON object of type "price_list_item". Neither is
/// trusted: a text over `maxBytes`, a key of the wrong JSON type, a price that is not a finite
/// number or a percentage outside 0 to 100 refuses the item with the reason.
namespace ItemExchange {

/// Longest file or clipboard text read.
inline constexpr qsizetype maxBytes = 1024 * 1024;

/// The row of a price-list item dropped from the picker or tapped in it.
NewRowValues rowOfItem(const PriceListItem& item);

/// A dropped item file's row, with its "id" (the repeated-drop guard's key) and the name its
/// message shows ("✓ " and that name).
struct DroppedItem {
    NewRowValues row;
    std::optional<QString> id;
    QString shownName;
};

/// The reason an item is refused, or why the text is not one.
struct Refusal {
    enum class Kind { notAnItem, invalid };
    Kind kind;
    QString reason;
};

/// A JSON object of the text, or the reason it is none (too long, not JSON, not an object).
std::variant<QJsonObject, Refusal> objectOf(const QByteArray& text);

/// The row of a dropped item file's object; `notAnItem` when its "type" is not
/// "price_list_item".
std::variant<DroppedItem, Refusal> droppedItem(const QJsonObject& object);
/// The row of a pasted item's object; `notAnItem` when its "type" is not "price_list_item".
std::variant<NewRowValues, Refusal> pastedItem(const QJsonObject& object);

} // namespace ItemExchange
