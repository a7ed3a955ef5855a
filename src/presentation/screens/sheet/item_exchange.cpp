#include "presentation/screens/sheet/item_exchange.h"

#include "core/enums/unit_type.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace ItemExchange {
namespace {

const QString itemType = QStringLiteral("price_list_item");

/// A key's value of the wanted kind; none when the key is missing or null.
struct Reader {
    // Held by reference, so the object must outlive the reader; both users keep it on their own
    // stack for the length of one call.
    const QJsonObject& object;
    std::optional<QString> refusal{};

    // A missing key reads as undefined and a JSON null as null; both count as absent, which is
    // never a reason to refuse.
    bool present(const QString& key) const {
        const QJsonValue value = object.value(key);
        return !value.isUndefined() && !value.isNull();
    }

    // Gives none both for an absent key and for one of the wrong type; only the second sets the
    // refusal. An empty text is present and comes back as "".
    std::optional<QString> text(const QString& key) {
        if (!present(key)) {
            return std::nullopt;
        }
        const QJsonValue value = object.value(key);
        if (!value.isString()) {
            refuse(QStringLiteral("\"%1\" is not a text").arg(key));
            return std::nullopt;
        }
        return value.toString();
    }

    // An absent key gives 0 without a range check. The default bounds let every finite number
    // through, negative ones included.
    double number(const QString& key, double low = -HUGE_VAL, double high = HUGE_VAL) {
        if (!present(key)) {
            return 0.0;
        }
        const QJsonValue value = object.value(key);
        const double number = value.toDouble();
        if (!value.isDouble() || !std::isfinite(number)) {
            refuse(QStringLiteral("\"%1\" is not a finite number").arg(key));
            return 0.0;
        }
        // Both bounds are themselves allowed: as a percentage 0 and 100 pass, 100.5 is refused.
        if (number < low || number > high) {
            refuse(QStringLiteral("\"%1\" is out of range").arg(key));
            return 0.0;
        }
        return number;
    }

    double percent(const QString& key) { return number(key, 0.0, 100.0); }

    // Keeps the first reason only. Keys are read in the order they are written in the callers, so
    // a bad "unitPrice" is reported ahead of a bad "laborPercent".
    void refuse(QString reason) {
        if (!refusal) {
            refusal = std::move(reason);
        }
    }
};

// A missing or non-text "type" reads as "" here and so fails the comparison.
bool isItem(const QJsonObject& object) {
    return object.value(QStringLiteral("type")).toString() == itemType;
}

Refusal notAnItem() {
    return Refusal{.kind = Refusal::Kind::notAnItem,
                   .reason = QStringLiteral("not a price list item")};
}

Refusal invalid(QString reason) {
    return Refusal{.kind = Refusal::Kind::invalid, .reason = std::move(reason)};
}

} // namespace

NewRowValues rowOfItem(const PriceListItem& item) {
    return NewRowValues{
        .category = CategoryType::newConstruction,
        .description = item.displayName(),
        .unitPrice = item.unitPrice,
        .categoryLocked = item.catalogId == u"default_catalog",
        .customNote =
            item.description.isEmpty() ? std::nullopt : std::optional<QString>(item.description),
        .laborPercent = item.laborPercent,
        .materialPercent = item.materialPercent,
        .equipmentPercent = item.equipmentPercent,
        .overheadPercent = item.overheadPercent,
        .isSafety = item.isSafety,
        .priceListItemId = item.id,
        .rentalType = item.rentalType,
        .sectionName = toString(item.category),
        .unitType = item.unitType,
    };
}

std::variant<QJsonObject, Refusal> objectOf(const QByteArray& text) {
    // Checked before parsing, so an oversized text costs no parse; exactly 1,048,576 bytes still
    // pass.
    if (text.size() > maxBytes) {
        return invalid(QStringLiteral("the text is larger than 1 MB"));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        return invalid(error.errorString());
    }
    // Well-formed JSON of another shape, such as an array, counts as not an item rather than as
    // invalid.
    if (!document.isObject()) {
        return notAnItem();
    }
    return document.object();
}

std::variant<DroppedItem, Refusal> droppedItem(const QJsonObject& object) {
    if (!isItem(object)) {
        return notAnItem();
    }
    Reader read{object};
    const std::optional<QString> id = read.text(QStringLiteral("id"));
    const std::optional<QString> name = read.text(QStringLiteral("name"));
    const std::optional<QString> description = read.text(QStringLiteral("description"));
    // The unit is not read from the file, so the row keeps its default one. With neither name nor
    // description the row's description is empty and the shown name is "Item".
    DroppedItem item{
        .row =
            NewRowValues{
                .category = CategoryType::newConstruction,
                .description = name && !name->isEmpty() ? *name : description.value_or(QString()),
                .unitPrice = read.number(QStringLiteral("unitPrice")),
                .customNote = description,
                .laborPercent = read.percent(QStringLiteral("laborPercent")),
                .materialPercent = read.percent(QStringLiteral("materialPercent")),
                .equipmentPercent = read.percent(QStringLiteral("equipmentPercent")),
                .overheadPercent = read.percent(QStringLiteral("overheadPercent")),
                .priceListItemId = id,
                .sectionName = read.text(QStringLiteral("category")).value_or(QString()),
            },
        .id = id,
        .shownName = name ? *name : description.value_or(QStringLiteral("Item")),
    };
    // Must follow the last read: a refused number stands in the row as 0 and would otherwise pass
    // for a real value.
    if (read.refusal) {
        return invalid(*read.refusal);
    }
    return item;
}

std::variant<NewRowValues, Refusal> pastedItem(const QJsonObject& object) {
    if (!isItem(object)) {
        return notAnItem();
    }
    Reader read{object};
    const std::optional<QString> name = read.text(QStringLiteral("name"));
    const std::optional<QString> description = read.text(QStringLiteral("description"));
    const std::optional<QString> unit = read.text(QStringLiteral("unit_type"));
    // Takes only name, description, price and unit. For example a "name" of "Tile" with a
    // "unit_price" of 12.5 and no "unit_type" gives a row "Tile" at 12.5 in m2.
    NewRowValues row{
        .category = CategoryType::newConstruction,
        .description = name ? *name : description.value_or(QString()),
        .unitPrice = read.number(QStringLiteral("unit_price")),
        .unitType = fromString<UnitType>(unit.value_or(QStringLiteral("m2"))),
    };
    if (read.refusal) {
        return invalid(*read.refusal);
    }
    return row;
}

} // namespace ItemExchange
