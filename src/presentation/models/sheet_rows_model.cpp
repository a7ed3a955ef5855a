#include "presentation/models/sheet_rows_model.h"

#include "core/enums/calc_mode.h"
#include "core/enums/unit_type.h"
#include "core/utils/number_formatter.h"
#include "domain/entities/sheet_sections.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"

namespace {

QVariant optionalNumber(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QString shortestDecimal(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString multiplierText(double multiplier) {
    if (multiplier <= 0.0 || multiplier == 1.0) {
        return {};
    }
    return u'×' + shortestDecimal(multiplier);
}

// A whole multiplier keeps one decimal in its editor ("2.0"), so that it reads as a factor.
QString multiplierInput(double multiplier) {
    if (multiplier == 1.0) {
        return {};
    }
    QString text = shortestDecimal(multiplier);
    if (!text.contains(u'.')) {
        text += u".0";
    }
    return text;
}

} // namespace

SheetRowsModel::SheetRowsModel(QObject* parent)
    : KeyedListModel(parent)
    , m_container(AppContainer::instance()) {
    if (m_container) {
        followCurrency();
        followSheet();
        connect(m_container, &AppContainer::computationNotifierChanged, this,
                &SheetRowsModel::followSheet);
    }
}

SheetRowsModel::SheetRowsModel(AppContainer& container, QObject* parent)
    : KeyedListModel(parent)
    , m_container(&container) {
    followCurrency();
    followSheet();
    connect(m_container, &AppContainer::computationNotifierChanged, this,
            &SheetRowsModel::followSheet);
}

void SheetRowsModel::followSheet() {
    // The former sheet may still finish an operation on its own rows: none of it shows here.
    disconnect(m_sheetChanges);
    m_sheet = &m_container->computationNotifierProvider();
    m_sheetChanges = connect(m_sheet, &StateNotifierBase::changed, this,
                             [this] { showRows(m_sheet->state().rows); });
    m_shown = m_sheet->state().rows;
    resetItems(m_shown.rowPointers());
}

void SheetRowsModel::followCurrency() {
    m_currency = m_container->activeCurrencyProvider();
    connect(&m_container->projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            [this] {
                const CurrencyType currency = m_container->activeCurrencyProvider();
                if (currency != m_currency) {
                    m_currency = currency;
                    refreshAll({amountTextRole, accessibleNameRole, unitPriceInputRole});
                }
            });
}

void SheetRowsModel::showRows(const SharedRowList& rows) {
    if (rows.version() == m_shown.version()) {
        return; // another part of the state changed
    }
    // Where one list was made from the other, their shared ends need no comparing. The
    // relation holds both ways, so an undo back to the rows before an edit is as cheap.
    std::optional<SharedRowList::SameEnds> same = rows.sameEndsAs(m_shown.version());
    if (!same) {
        same = m_shown.sameEndsAs(rows.version());
    }
    m_shown = rows;
    const SharedRowList::SameEnds known = same.value_or(SharedRowList::SameEnds{});
    updateItems(m_shown.rowPointers(), known.head, known.tail);
}

QHash<int, QByteArray> SheetRowsModel::roleNames() const {
    return {
        {rowIdRole, "rowId"},
        {orderNumberRole, "orderNumber"},
        {descriptionRole, "description"},
        {categoryRole, "category"},
        {categoryLockedRole, "categoryLocked"},
        {customNoteRole, "customNote"},
        {multiplierRole, "multiplier"},
        {lengthRole, "length"},
        {widthRole, "width"},
        {heightRole, "height"},
        {unitPriceRole, "unitPrice"},
        {sectionNameRole, "sectionName"},
        {manualQuantityRole, "manualQuantity"},
        {unitTypeRole, "unitType"},
        {zoneNameRole, "zoneName"},
        {calcModeRole, "calcMode"},
        {notesRole, "notes"},
        {isLinkedToPriceRole, "isLinkedToPrice"},
        {quantityRole, "quantity"},
        {totalRole, "total"},
        {orderTextRole, "orderText"},
        {amountTextRole, "amountText"},
        {quantityTextRole, "quantityText"},
        {multiplierTextRole, "multiplierText"},
        {hasNegativeMultiplierRole, "hasNegativeMultiplier"},
        {hasNotesRole, "hasNotes"},
        {sectionLabelRole, "sectionLabel"},
        {accessibleNameRole, "accessibleName"},
        {multiplierInputRole, "multiplierInput"},
        {lengthInputRole, "lengthInput"},
        {widthInputRole, "widthInput"},
        {heightInputRole, "heightInput"},
        {unitPriceInputRole, "unitPriceInput"},
        {manualQuantityInputRole, "manualQuantityInput"},
    };
}

QVariant SheetRowsModel::itemData(const SharedRowList::RowPointer& pointer, int role) const {
    const ComputationRow& row = *pointer;
    switch (role) {
    case rowIdRole:
        return row.id;
    case orderNumberRole:
        return row.orderNumber;
    case descriptionRole:
        return row.description;
    case categoryRole:
        return toString(row.category);
    case categoryLockedRole:
        return row.categoryLocked;
    case customNoteRole:
        return row.customNote.value_or(QString());
    case multiplierRole:
        return row.multiplier;
    case lengthRole:
        return optionalNumber(row.length);
    case widthRole:
        return optionalNumber(row.width);
    case heightRole:
        return optionalNumber(row.height);
    case unitPriceRole:
        return row.unitPrice;
    case sectionNameRole:
        return row.sectionName;
    case manualQuantityRole:
        return optionalNumber(row.manualQuantity);
    case unitTypeRole:
        return toString(row.unitType);
    case zoneNameRole:
        return row.zoneName;
    case calcModeRole:
        return toString(row.calcMode);
    case notesRole:
        return row.notes;
    case isLinkedToPriceRole:
        return row.isLinkedToPrice();
    case quantityRole:
        return row.quantity();
    case totalRole:
        return row.total();
    case orderTextRole:
        return QStringLiteral("#%1").arg(row.orderNumber);
    case amountTextRole:
        return NumberFormatter::formatValue(m_currency, row.total());
    case quantityTextRole:
        return NumberFormatter::formatQuantity(row.quantity()) + u' ' + label(row.unitType);
    case multiplierTextRole:
        return multiplierText(row.multiplier);
    case hasNegativeMultiplierRole:
        return row.multiplier < 0.0;
    case hasNotesRole:
        return !row.notes.isEmpty();
    case sectionLabelRole:
        return SheetSections::label(row.sectionName);
    case accessibleNameRole:
        return QStringLiteral("Row %1: %2, %3")
            .arg(QString::number(row.orderNumber), row.description,
                 NumberFormatter::formatCurrency(row.total(), m_currency));
    case multiplierInputRole:
        return multiplierInput(row.multiplier);
    case lengthInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.length);
    case widthInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.width);
    case heightInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.height);
    case unitPriceInputRole:
        return row.unitPrice > 0.0
                   ? NumberFormatter::formatPriceForDisplay(m_currency, row.unitPrice)
                   : QString();
    case manualQuantityInputRole:
        return row.manualQuantity && *row.manualQuantity > 0.0
                   ? NumberFormatter::formatQuantityForDisplay(*row.manualQuantity)
                   : QString();
    default:
        return {};
    }
}
