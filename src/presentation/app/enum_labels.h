#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

/// The labels of the record enumerations for the views, by the values of their QML forms
/// (`EnumLabels.unit(UnitType.Value.m2)`). A number that is no value of the enumeration gives
/// an empty text. Labels that depend on the interface language are given as translation keys,
/// so a binding such as `Tr[EnumLabels.categoryKey(row.category)]` follows the language.
class EnumLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The unit as shown after a quantity: "m²", "u", "ff".
    Q_INVOKABLE static QString unit(int value);
    /// The trade's fixed section label: "Maçonnerie", "Elenco Prezzi".
    Q_INVOKABLE static QString section(int value);
    /// The currency's code: "EUR", "FCFA", "USD".
    Q_INVOKABLE static QString currency(int value);
    /// The translation key of the row category's label: "catDemolition".
    Q_INVOKABLE static QString categoryKey(int value);
    /// The translation key of the client type's label: "physicalPerson", "legalEntity".
    Q_INVOKABLE static QString clientTypeKey(int value);
};
