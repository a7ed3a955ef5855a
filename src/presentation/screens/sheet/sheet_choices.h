#pragma once

#include "core/enums/category_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/entities/zone.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

/// What the row card's choosers offer: the three work categories, the fifteen trade sections
/// and the zones, each with the colour it is drawn in.
class SheetChoices {
public:
    /// The accent of a category, on the card's edge and on its chip.
    static QColor categoryColor(CategoryType category);
    /// {value: stored text, label, color} for each category, labelled in the language.
    static QVariantList categories(const AppLocalizations& texts);

    /// The colour of a section name: that of the trade it reads as; none for no section.
    static QColor sectionColor(const QString& sectionName);
    /// {value: stored text, label, color} for each trade, in the chooser's order.
    static QVariantList sections();

    /// The zone names offered in every project, in every language.
    static const QStringList& fixedZoneNames();
    /// {name, zoneId} for each fixed name ("" as its identifier), then each project zone whose
    /// name is not offered already, in list order.
    static QVariantList zones(const QList<Zone>& projectZones);
};
