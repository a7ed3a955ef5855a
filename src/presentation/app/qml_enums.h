/*
 * Mirrors the core record enumerations in namespaces that can be registered with QML. Each
 * namespace pairs a meta-object with a scoped enumeration whose numbers are computed from the core
 * enumerators, so no number is typed twice. Nothing runs here: the compiler fixes the values, and
 * the registration exposes them by name. The lists of names are kept by hand, so a new core
 * enumerator reaches QML only once it is added here.
 */
#pragma once

#include "core/enums/calc_mode.h"
#include "core/enums/category_type.h"
#include "core/enums/client_type.h"
#include "core/enums/config_status.h"
#include "core/enums/currency_type.h"
#include "core/enums/item_category.h"
#include "core/enums/rental_type.h"
#include "core/enums/unit_type.h"

#include <QObject>
#include <QtQml/qqml.h>

// The record enumerations as QML sees them: `UnitType.Value.m2`, `CategoryType.Value.demolition`.
// Each `Value` lists the enumeration's values under their names in code and with their
// numbers, so a value crosses between C++ and QML as it is. QML reaches enumeration keys that
// start with a lower-case letter only through the scoped form `Name.Value.key`.
// EnumLabels gives their labels.

namespace CategoryTypeForQml {
// Gives the namespace the static meta-object that the registration needs. The namespace has a name
// of its own because `CategoryType` must go on meaning the core enumeration inside it, while QML
// sees the mirror under that name.
Q_NAMESPACE
QML_NAMED_ELEMENT(CategoryType)
enum class Value {
    // Renumbering the core enumeration carries over at the next build; renaming or removing an
    // enumerator there stops the build here.
    demolition = qToUnderlying(CategoryType::demolition),
    newConstruction = qToUnderlying(CategoryType::newConstruction),
    customNote = qToUnderlying(CategoryType::customNote),
};
// Has to follow the enumeration, whose name it uses. Without it the keys would be missing from the
// meta-object, and `CategoryType.Value.demolition` would not resolve in QML.
Q_ENUM_NS(Value)
} // namespace CategoryTypeForQml

namespace CalcModeForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(CalcMode)
enum class Value {
    area = qToUnderlying(CalcMode::area),
    volume = qToUnderlying(CalcMode::volume),
    perimeter = qToUnderlying(CalcMode::perimeter),
    circular = qToUnderlying(CalcMode::circular),
    count = qToUnderlying(CalcMode::count),
};
Q_ENUM_NS(Value)
} // namespace CalcModeForQml

namespace UnitTypeForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(UnitType)
enum class Value {
    // A view passes this number to EnumLabels::unit, which looks for the core value with the same
    // number and returns its label.
    m2 = qToUnderlying(UnitType::m2),
    m3 = qToUnderlying(UnitType::m3),
    ml = qToUnderlying(UnitType::ml),
    unit = qToUnderlying(UnitType::unit),
    kg = qToUnderlying(UnitType::kg),
    forfait = qToUnderlying(UnitType::forfait),
    ensemble = qToUnderlying(UnitType::ensemble),
};
Q_ENUM_NS(Value)
} // namespace UnitTypeForQml

namespace ItemCategoryForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ItemCategory)
enum class Value {
    // The order of these lines carries no meaning, since each enumerator gets an explicit number.
    masonry = qToUnderlying(ItemCategory::masonry),
    electrical = qToUnderlying(ItemCategory::electrical),
    plumbing = qToUnderlying(ItemCategory::plumbing),
    ventilation = qToUnderlying(ItemCategory::ventilation),
    joinery = qToUnderlying(ItemCategory::joinery),
    woodJoinery = qToUnderlying(ItemCategory::woodJoinery),
    metalJoinery = qToUnderlying(ItemCategory::metalJoinery),
    formwork = qToUnderlying(ItemCategory::formwork),
    rental = qToUnderlying(ItemCategory::rental),
    framework = qToUnderlying(ItemCategory::framework),
    earthworks = qToUnderlying(ItemCategory::earthworks),
    structure = qToUnderlying(ItemCategory::structure),
    roofing = qToUnderlying(ItemCategory::roofing),
    finishing = qToUnderlying(ItemCategory::finishing),
    elencoPrezzi = qToUnderlying(ItemCategory::elencoPrezzi),
};
Q_ENUM_NS(Value)
} // namespace ItemCategoryForQml

namespace RentalTypeForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(RentalType)
enum class Value {
    none = qToUnderlying(RentalType::none),
    cold = qToUnderlying(RentalType::cold),
    hot = qToUnderlying(RentalType::hot),
};
Q_ENUM_NS(Value)
} // namespace RentalTypeForQml

namespace CurrencyTypeForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(CurrencyType)
enum class Value {
    eur = qToUnderlying(CurrencyType::eur),
    fcfa = qToUnderlying(CurrencyType::fcfa),
    usd = qToUnderlying(CurrencyType::usd),
};
Q_ENUM_NS(Value)
} // namespace CurrencyTypeForQml

namespace ClientTypeForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ClientType)
enum class Value {
    // EnumLabels::clientTypeKey answers "physicalPerson" for this number and "legalEntity" for the
    // next one.
    physical = qToUnderlying(ClientType::physical),
    legal = qToUnderlying(ClientType::legal),
};
Q_ENUM_NS(Value)
} // namespace ClientTypeForQml

namespace ConfigStatusForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ConfigStatus)
enum class Value {
    pending = qToUnderlying(ConfigStatus::pending),
    active = qToUnderlying(ConfigStatus::active),
    variant = qToUnderlying(ConfigStatus::variant),
    completed = qToUnderlying(ConfigStatus::completed),
    archived = qToUnderlying(ConfigStatus::archived),
};
Q_ENUM_NS(Value)
} // namespace ConfigStatusForQml
