/*
 * Builds the choosers' lists as plain maps for QML from two enumerations, the fixed zone names and
 * the project's zones. Apart from the fixed names nothing is kept between calls, so a list must be
 * requested again when the language or the project's zones change. The coloured lists take each
 * colour from the same lookups that serve single values, so a row and its chooser cannot disagree.
 */
#include "presentation/screens/sheet/sheet_choices.h"

#include "core/enums/item_category.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"

#include <QSet>
#include <QVariantMap>

#include <array>

namespace {

// In the order of ItemCategory.
constexpr std::array<QRgb, 15> sectionColors{
    0xFF607D8B, // masonry: blue grey
    0xFFFF9800, // electrical: orange
    0xFF2196F3, // plumbing: blue
    0xFF009688, // ventilation: teal
    0xFF795548, // joinery: brown
    0xFF8D6E63, // wood joinery
    0xFF9E9E9E, // metal joinery: grey
    0xFF3F51B5, // formwork: indigo
    0xFFFFC107, // rental: amber
    0xFFFF5722, // framework: deep orange
    0xFF2E7D32, // earthworks
    0xFF1565C0, // structure
    0xFFFF8A65, // roofing
    0xFF9C27B0, // finishing: purple
    0xFF00796B, // price list
};

QVariantMap choice(const QString& value, const QString& label, const QColor& color) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("color"), color}};
}

} // namespace

QColor SheetChoices::categoryColor(CategoryType category) {
    switch (category) {
    case CategoryType::demolition:
        return QColor::fromRgba(0xFFEF5350);
    case CategoryType::newConstruction:
        return QColor::fromRgba(0xFF42A5F5);
    case CategoryType::customNote:
        break;
    }
    // Reached by custom notes, and by a value outside the enumerators, so an accent is returned in
    // every case.
    return QColor::fromRgba(0xFFFFA726);
}

QVariantList SheetChoices::categories(const AppLocalizations& texts) {
    QVariantList list;
    for (const CategoryType category : allCategoryTypeValues) {
        list.append(choice(toString(category),
                           texts.lookup(DocumentConventions::categoryLabelKey(category)),
                           categoryColor(category)));
    }
    return list;
}

QColor SheetChoices::sectionColor(const QString& sectionName) {
    if (sectionName.isEmpty()) {
        // An invalid QColor rather than black: callers can test isValid() to tell "no section"
        // from a real colour.
        return {};
    }
    // The enumerator's position is the index into the colour table, so a trade inserted or moved
    // in ItemCategory needs the same change there. A position of 15 or more makes at() throw
    // instead of reading past the table.
    const auto index = static_cast<std::size_t>(fromString<ItemCategory>(sectionName));
    return QColor::fromRgba(sectionColors.at(index));
}

QVariantList SheetChoices::sections() {
    QVariantList list;
    for (const ItemCategory section : allItemCategoryValues) {
        const QString value = toString(section);
        // The colour is found by reading the stored text back into its trade, so toString and
        // fromString must stay inverse.
        list.append(choice(value, SheetSections::label(value), sectionColor(value)));
    }
    return list;
}

const QStringList& SheetChoices::fixedZoneNames() {
    static const QStringList names{
        QStringLiteral("Salon"),        QStringLiteral("Cuisine"),
        QStringLiteral("Chambre 1"),    QStringLiteral("Chambre 2"),
        QStringLiteral("Chambre 3"),    QStringLiteral("Salle de bain"),
        QStringLiteral("Toilettes"),    QStringLiteral("Couloir"),
        QStringLiteral("Entrée"),       QStringLiteral("Terrasse"),
        QStringLiteral("Garage"),       QStringLiteral("Bureau"),
        QStringLiteral("Buanderie"),    QStringLiteral("Façade Nord"),
        QStringLiteral("Façade Sud"),   QStringLiteral("Façade Est"),
        QStringLiteral("Façade Ouest"), QStringLiteral("Toiture"),
        QStringLiteral("Sous-sol"),     QStringLiteral("Étage 1"),
    };
    return names;
}

// Fixed names go first and therefore win: a project zone called "Garage" adds no second entry, and
// the one offered carries no identifier. The comparison is exact, so "garage" would be listed
// separately; of two project zones sharing a name, the first is kept.
QVariantList SheetChoices::zones(const QList<Zone>& projectZones) {
    QVariantList list;
    QSet<QString> offered;
    const auto offer = [&](const QString& name, const QString& zoneId) {
        if (!offered.contains(name)) {
            offered.insert(name);
            list.append(
                QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("zoneId"), zoneId}});
        }
    };
    for (const QString& name : fixedZoneNames()) {
        offer(name, QString());
    }
    for (const Zone& zone : projectZones) {
        offer(zone.name, zone.zoneId);
    }
    return list;
}
