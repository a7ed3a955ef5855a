/*
 * Feeds the open part of a row card from one cached copy of the sheet's row, and sends the user's
 * typing back as edits. The field texts and figures are computed from m_row, which refresh and
 * refreshAlways load from the table by m_rowId; rowChanged then makes the view read them again.
 * Edits run the other way: edit, editNotes and applyMeasurement hand a change to the table and
 * leave m_row alone, so a new figure shows once the table reports it through sheetChanged. The
 * width functions at the end use no state and pass their arguments on to DetailsLineWidths.
 */
#include "presentation/screens/sheet/row_details_controller.h"

#include "core/utils/input_validators.h"
#include "core/utils/number_formatter.h"
#include "core/utils/quantity_calculator.h"
#include "domain/contract/measurement_book.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "presentation/screens/sheet/details_line_widths.h"

#include <QColor>

#include <array>
#include <cmath>

namespace {

// The view passes these names as plain strings to focusText and edit, so a changed spelling must
// change there too; a name that matches none is ignored rather than reported.
const QString multiplierField = QStringLiteral("multiplier");
const QString lengthField = QStringLiteral("length");
const QString widthField = QStringLiteral("width");
const QString heightField = QStringLiteral("height");
const QString priceField = QStringLiteral("unitPrice");
const QString quantityField = QStringLiteral("quantity");

// An absent number becomes a variant holding nullptr, which QML sees as null; a default QVariant
// would arrive as undefined instead.
QVariant optionalNumber(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

} // namespace

RowDetailsController::RowDetailsController(QObject* parent)
    : RowDetailsController(AppContainer::current(), parent) {}

// The container is kept by reference, so it must outlive this controller.
RowDetailsController::RowDetailsController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    // laborHours reads its rate from this state, and the language decides the looked-up words.
    // Neither changes the row itself, so the comparing refresh would emit nothing here; both
    // connections go to refreshAlways.
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &RowDetailsController::refreshAlways);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &RowDetailsController::refreshAlways);
}

void RowDetailsController::setTable(ComputationTableController* table) {
    if (table == m_table) {
        return;
    }
    // The stored handles drop just these two connections. Left in place, a former table would go
    // on refreshing the card and reporting its refusals.
    disconnect(m_tableChanges);
    disconnect(m_tableRefusals);
    m_table = table;
    if (m_table) {
        m_tableChanges = connect(m_table, &ComputationTableController::sheetChanged, this,
                                 &RowDetailsController::refresh);
        // The table reports refusals for any of its rows, so the identifier picks out this card's
        // own.
        m_tableRefusals = connect(m_table, &ComputationTableController::editRefused, this,
                                  [this](const QString& rowId) {
                                      if (rowId == m_rowId) {
                                          // The kept row is loaded before the signal goes out,
                                          // because a handler that calls focusText reads m_row. A
                                          // refusal often leaves m_row equal, so rowChanged may
                                          // stay silent and editRefused is what makes the field
                                          // drop the typed text.
                                          refresh();
                                          emit editRefused();
                                      }
                                  });
    }
    emit tableChanged();
    refreshAlways();
}

// The new identifier must be in place before the reload, which looks the row up by it; later edits
// are addressed with it as well.
void RowDetailsController::setRowId(const QString& rowId) {
    if (rowId == m_rowId) {
        return;
    }
    m_rowId = rowId;
    emit rowIdChanged();
    refreshAlways();
}

// The view has to keep this in step with what is typed, since applyMeasurement refuses keypad
// results through dimensionsBlocked, which looks at this text and not at the row's manual
// quantity.
void RowDetailsController::setQuantityFieldText(const QString& text) {
    if (text != m_quantityFieldText) {
        m_quantityFieldText = text;
        emit quantityFieldTextChanged();
    }
}

void RowDetailsController::refresh() {
    // The row as held, not as an edit on its way left it: that edit may yet be refused.
    std::optional<ComputationRow> row = m_table ? m_table->heldRow(m_rowId) : std::nullopt;
    // With no table, or no row of this identifier, the card falls back to a default row carrying
    // just the identifier, so the getters have a row to read.
    ComputationRow shown = row ? std::move(*row) : ComputationRow{.id = m_rowId};
    // Only the card whose row changed redraws its details.
    if (!(shown == m_row)) {
        m_row = std::move(shown);
        emit rowChanged();
    }
}

// Reloads like refresh but signals without comparing, for changes that alter the shown texts while
// the row stays equal, such as another language.
void RowDetailsController::refreshAlways() {
    std::optional<ComputationRow> row = m_table ? m_table->heldRow(m_rowId) : std::nullopt;
    m_row = row ? std::move(*row) : ComputationRow{.id = m_rowId};
    emit rowChanged();
}

// Asked of the container at each call and not cached, so the next rowChanged shows amounts in the
// currency then active.
CurrencyType RowDetailsController::currency() const {
    return m_container.activeCurrencyProvider();
}

AppLocalizations RowDetailsController::texts() const {
    return m_container.trProvider();
}

// Takes the row as an argument because typedRefusal words a row handed over by the sheet, which
// need not equal m_row. The text getters below pass m_row.
QString RowDetailsController::fieldText(const QString& field, const ComputationRow& row) const {
    if (field == multiplierField) {
        return RowFieldTexts::multiplier(row.multiplier);
    }
    if (field == lengthField) {
        return NumberFormatter::formatDimensionForDisplay(row.length);
    }
    if (field == widthField) {
        return NumberFormatter::formatDimensionForDisplay(row.width);
    }
    if (field == heightField) {
        return NumberFormatter::formatDimensionForDisplay(row.height);
    }
    if (field == priceField) {
        return RowFieldTexts::price(currency(), row.unitPrice);
    }
    if (field == quantityField) {
        return RowFieldTexts::manualQuantity(row.manualQuantity);
    }
    return {};
}

QString RowDetailsController::multiplierText() const {
    return fieldText(multiplierField, m_row);
}

QString RowDetailsController::lengthText() const {
    return fieldText(lengthField, m_row);
}

QString RowDetailsController::widthText() const {
    return fieldText(widthField, m_row);
}

QString RowDetailsController::heightText() const {
    return fieldText(heightField, m_row);
}

QString RowDetailsController::priceText() const {
    return fieldText(priceField, m_row);
}

QString RowDetailsController::quantityText() const {
    return fieldText(quantityField, m_row);
}

// Builds the message from the label the field bears on the card and the figure the row kept. The
// label for the length depends on the kept row's mode: R for a circular row, L otherwise.
QString RowDetailsController::typedRefusal(const QString& field, const ComputationRow& kept) const {
    const AppLocalizations tr = texts();
    QString label;
    if (field == multiplierField) {
        label = QStringLiteral("n");
    } else if (field == lengthField) {
        label = kept.calcMode == CalcMode::circular ? QStringLiteral("R") : QStringLiteral("L");
    } else if (field == widthField) {
        label = QStringLiteral("l/e");
    } else if (field == heightField) {
        label = QStringLiteral("H/P");
    } else if (field == priceField) {
        label = tr.lookup(u"unitPrice");
    } else {
        label = tr.lookup(u"qty");
    }
    QString shown = fieldText(field, kept);
    // A field that was blank has no kept figure to name, so it gets a wording without the {kept}
    // slot.
    if (shown.isEmpty()) {
        return AppLocalizations::fill(tr.lookup(u"typedFigureTooLargeEmpty"),
                                      {{u"{field}", label}});
    }
    if (field == priceField) {
        shown += u' ' + currencyCode();
    }
    return AppLocalizations::fill(tr.lookup(u"typedFigureTooLarge"),
                                  {{u"{field}", label}, {u"{kept}", shown}});
}

QString RowDetailsController::notesText() const {
    return m_row.notes;
}

QString RowDetailsController::lengthLabel() const {
    return m_row.calcMode == CalcMode::circular ? QStringLiteral("R") : QStringLiteral("L");
}

// Worked out from the dimensions and multiplier alone; a manual quantity in the row plays no part,
// so the hint still tells what the dimensions would give.
QString RowDetailsController::quantityHint() const {
    return NumberFormatter::formatQuantity(QuantityCalculator::calculate(
        m_row.calcMode, m_row.length, m_row.width, m_row.height, m_row.multiplier));
}

QString RowDetailsController::totalText() const {
    return NumberFormatter::formatValue(currency(), m_row.total());
}

QString RowDetailsController::currencyCode() const {
    return toString(currency());
}

// For a customNote row the note is held back; for the other categories it is returned, or an empty
// string when the row has none.
QString RowDetailsController::priceListNote() const {
    if (m_row.category == CategoryType::customNote) {
        return {};
    }
    return m_row.customNote.value_or(QString());
}

// Overhead does not open the box: a row with 10% overhead and no other share keeps it closed,
// although costChips would give a chip for it.
bool RowDetailsController::showCostBox() const {
    return m_row.laborPercent > 0.0 || m_row.materialPercent > 0.0 || m_row.equipmentPercent > 0.0;
}

// The label rounds the percentage while the amount uses it unrounded: a share of 33.4 on a total
// of 200 reads 33% but comes to 66.8. A share of 0.4 still gets a chip, labelled 0%.
QVariantList RowDetailsController::costChips() const {
    struct Share {
        const char* name;
        QString label;
        QRgb color;
        double percent;
    };
    const AppLocalizations tr = texts();
    const Share shares[] = {
        {"labor", tr.lookup(u"laborShort"), 0xFF1E88E5, m_row.laborPercent},
        {"material", tr.lookup(u"materialShort"), 0xFF43A047, m_row.materialPercent},
        {"equipment", tr.lookup(u"equipmentShort"), 0xFFFB8C00, m_row.equipmentPercent},
        {"overhead", tr.lookup(u"overheadShort"), 0xFF757575, m_row.overheadPercent},
    };
    QVariantList chips;
    const double total = m_row.total();
    for (const Share& share : shares) {
        if (share.percent <= 0.0) {
            continue;
        }
        chips.append(QVariantMap{
            {QStringLiteral("name"), QString::fromLatin1(share.name)},
            {QStringLiteral("label"),
             share.label + u' ' + QString::number(std::round(share.percent), 'f', 0) + u'%'},
            {QStringLiteral("color"), QColor::fromRgba(share.color)},
            {QStringLiteral("amount"),
             NumberFormatter::formatValue(currency(), total * share.percent / 100.0)},
        });
    }
    return chips;
}

// Labour's part of the total divided by the hourly rate: a total of 1200 with 30% labour is 360,
// which at a rate of 30 makes 12 hours.
std::optional<double> RowDetailsController::laborHours() const {
    const double rate = m_container.projectConfigNotifierProvider().state().config.hourlyRate;
    // Written as a negated comparison so that a NaN rate is turned away together with zero and
    // negative ones, before the division.
    if (m_row.laborPercent <= 0.0 || !(rate > 0.0)) {
        return std::nullopt;
    }
    return m_row.total() * m_row.laborPercent / 100.0 / rate;
}

QString RowDetailsController::laborHoursText() const {
    const std::optional<double> hours = laborHours();
    return hours ? texts().lookup(u"laborHours") + QStringLiteral(": ") +
                       RowFieldTexts::oneDecimal(*hours) + u'h'
                 : QString();
}

QString RowDetailsController::laborDaysText() const {
    // Working days of eight hours.
    const std::optional<double> hours = laborHours();
    // Twelve hours give 1.5d. Rounding to one decimal happens after the division, on the exact
    // hours and not on the text of laborHoursText.
    return hours ? RowFieldTexts::oneDecimal(*hours / 8.0) + u'd' : QString();
}

// The multiplier and the price always yield a number here; the dimensions and the manual quantity
// may be absent, and an unknown field name yields none.
std::optional<double> RowDetailsController::storedValue(const QString& field) const {
    if (field == multiplierField) {
        return m_row.multiplier;
    }
    if (field == lengthField) {
        return m_row.length;
    }
    if (field == widthField) {
        return m_row.width;
    }
    if (field == heightField) {
        return m_row.height;
    }
    if (field == priceField) {
        return m_row.unitPrice;
    }
    if (field == quantityField) {
        return m_row.manualQuantity;
    }
    return std::nullopt;
}

QString RowDetailsController::focusText(const QString& field, const QString& shown) const {
    const QString trimmed = shown.trimmed();
    // The stored number, not the shown text read back: a CFA franc "15.000" is fifteen
    // thousand, and a price shown rounded keeps its digits.
    const std::optional<double> value = storedValue(field);
    // A blank field stays blank even when a value is stored behind it, and a stored zero keeps the
    // text as shown.
    if (trimmed.isEmpty() || !value || *value == 0.0) {
        return shown;
    }
    return RowFieldTexts::plainNumber(*value);
}

bool RowDetailsController::certified() const {
    return MeasurementBook::isCertified(m_row);
}

// Sends the typed text as a change to one field of the row. Nothing is written to m_row here; the
// card follows when the table signals.
void RowDetailsController::edit(const QString& field, const QString& text) {
    static const QStringList numericFields{multiplierField, lengthField, widthField,
                                           heightField,     priceField,  quantityField};
    // Every numeric field moves the figures a certificate covers.
    if (!m_table || !numericFields.contains(field) || certified()) {
        return;
    }
    // Read before the lambda is made and copied into it, so the price is parsed in the currency
    // active when the user typed.
    const CurrencyType priceCurrency = currency();
    // Holds the field and text by reference, so it must not be run after this call returns.
    const auto change = [&field, &text, priceCurrency](ComputationRow& row) {
        const std::optional<double> number = InputValidators::safeParseDoubleNullable(text);
        if (field == multiplierField) {
            row.multiplier = number.value_or(1.0);
        } else if (field == priceField) {
            // Read back in the currency's own format, so that what the field showed is what
            // it stores.
            row.unitPrice = NumberFormatter::parseAmount(text, priceCurrency).value_or(0.0);
        } else if (field == quantityField) {
            row.manualQuantity = number;
        } else {
            // Only the three dimensions reach this branch, because the name list above has already
            // turned away unknown fields.
            if (field == lengthField) {
                row.length = number;
            } else if (field == widthField) {
                row.width = number;
            } else {
                row.height = number;
            }
            // Clearing a dimension counts as typing one: the manual quantity goes then too, so
            // that the dimensions decide the quantity again.
            row.manualQuantity = std::nullopt;
        }
    };
    // Worded in the sheet's turn, from the row as it keeps it then.
    const QPointer<RowDetailsController> self(this);
    // Owns a copy of the field name and watches the controller through a QPointer, since the card
    // may be gone when the sheet asks for the wording; the text is then empty.
    const auto wording = [self, field](const ComputationRow& kept) {
        return self ? self->typedRefusal(field, kept) : QString();
    };
    m_table->editRow(m_rowId, change, wording);
}

// Text of spaces alone is stored as empty notes. No refusal wording is passed, as there is no
// figure to name.
void RowDetailsController::editNotes(const QString& text) {
    if (m_table) {
        m_table->editRow(m_rowId, [&text](ComputationRow& row) { row.notes = text.trimmed(); });
    }
}

QVariantMap RowDetailsController::keypadStart() const {
    return {
        {QStringLiteral("label"),
         m_row.calcMode == CalcMode::circular ? QStringLiteral("R") : QStringLiteral("a")},
        {QStringLiteral("length"), optionalNumber(m_row.length)},
        {QStringLiteral("width"), optionalNumber(m_row.width)},
        {QStringLiteral("height"), optionalNumber(m_row.height)},
    };
}

// Unpacks what the view got from the keypad; a value of another type counts as dismissed.
bool RowDetailsController::applyKeypad(const QVariant& result) {
    if (!result.isValid() || result.isNull() || !result.canConvert<MeasurementResult>()) {
        return false;
    }
    return applyMeasurement(result.value<MeasurementResult>());
}

bool RowDetailsController::applyMeasurement(const MeasurementResult& result) {
    if (!m_table || dimensionsBlocked() || certified() ||
        (!result.first && !result.second && !result.third)) {
        return false;
    }
    // The row handed in decides which dimensions were shown, not m_row, so the factors are matched
    // against the state being edited.
    m_table->editRow(m_rowId, [&result](ComputationRow& row) {
        // The keypad showed the dimensions above 0 in their order, the others left out, so
        // each factor goes back to the dimension it showed; a factor typed past them fills the
        // dimensions it did not show, in their order.
        std::array<std::optional<double>*, 3> shown{};
        std::size_t count = 0;
        for (std::optional<double>* dimension : {&row.length, &row.width, &row.height}) {
            if (dimension->has_value() && **dimension > 0) {
                shown[count++] = dimension;
            }
        }
        // This test is the exact opposite of the one above, so the two passes together place each
        // dimension once and fill all three slots; no pointer stays null for the loop below.
        for (std::optional<double>* dimension : {&row.length, &row.width, &row.height}) {
            if (!(dimension->has_value() && **dimension > 0)) {
                shown[count++] = dimension;
            }
        }
        // With length 4, no width and height 3, the slots run length, height, width. Factors 5 and
        // 2 then set the length to 5 and the height to 2; a third factor of 6 would become the
        // width. The slots are settled before any write, because writing a dimension could change
        // which ones count as shown.
        const std::array<std::optional<double>, 3> factors{result.first, result.second,
                                                           result.third};
        for (std::size_t i = 0; i < factors.size(); ++i) {
            if (factors[i]) {
                *shown[i] = factors[i];
            }
        }
        row.manualQuantity = std::nullopt;
    });
    return true;
}

double RowDetailsController::dimensionShare(double lineWidth, double keypadWidth,
                                            double multiplierWidth, double spacing) const {
    // The braces are matched by position, so these four values must keep the order line, keypad,
    // multiplier, spacing.
    return DetailsLineWidths::dimensionShare({lineWidth, keypadWidth, multiplierWidth, spacing});
}

bool RowDetailsController::dimensionsBreak(double lineWidth, double keypadWidth,
                                           double multiplierWidth, double spacing,
                                           const QList<double>& needs) const {
    return DetailsLineWidths::dimensionsBreak({lineWidth, keypadWidth, multiplierWidth, spacing},
                                              needs);
}

double RowDetailsController::dimensionRoom(int index, bool broken, double lineWidth,
                                           double keypadWidth, double multiplierWidth,
                                           double spacing) const {
    // The index and the broken flag come first in this method but last in the call.
    return DetailsLineWidths::dimensionRoom({lineWidth, keypadWidth, multiplierWidth, spacing},
                                            index, broken);
}

double RowDetailsController::fieldWidth(double lineWidth, double room, double need) const {
    return DetailsLineWidths::fieldWidth(lineWidth, room, need);
}

double RowDetailsController::priceFifth(double lineWidth, double spacing) const {
    return DetailsLineWidths::priceFifth(lineWidth, spacing);
}

double RowDetailsController::totalWidth(double lineWidth, double spacing, double priceWidth,
                                        double quantityWidth) const {
    return DetailsLineWidths::totalWidth(lineWidth, spacing, priceWidth, quantityWidth);
}
