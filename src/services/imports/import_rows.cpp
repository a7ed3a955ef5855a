/*
 * Builds the rows in two passes, because a number that reads two ways depends on its whole column.
 * ImportRows::add stores a row and its number cells at the same position and counts those cells in
 * their columns' votes; take then has finish turn them into values. The votes outlive take, so one
 * object serves one read.
 */
#include "services/imports/import_rows.h"

#include <cmath>
#include <optional>

namespace {

// Where each number column's cell stands among a line's NumberCells.
enum NumberSlot { priceSlot, quantitySlot, lengthSlot, widthSlot, heightSlot, totalSlot };
// The slots index the cells, votes and values alike. Reordering numberColumns alone stops the
// build here instead of swapping, say, price and quantity.
static_assert(ImportColumns::numberColumns[priceSlot] == ImportColumns::unitPrice &&
              ImportColumns::numberColumns[quantitySlot] == ImportColumns::quantity &&
              ImportColumns::numberColumns[lengthSlot] == ImportColumns::length &&
              ImportColumns::numberColumns[widthSlot] == ImportColumns::width &&
              ImportColumns::numberColumns[heightSlot] == ImportColumns::height &&
              ImportColumns::numberColumns[totalSlot] == ImportColumns::total);

// Zero, negative values and NaN all give none, since each fails the comparison.
std::optional<double> positive(double value) {
    return value > 0.0 ? std::optional<double>(value) : std::nullopt;
}

} // namespace

ImportRows::ImportRows(const ImportColumns& columns)
    : m_columns(columns) {
    for (std::size_t i = 0; i < m_tells.size(); ++i) {
        m_tells[i] = m_columns.tellsNumbers(ImportColumns::numberColumns[i]);
    }
}

ImportedRow& ImportRows::add(const QString& description,
                             const std::array<QStringView, ImportColumns::count>& cells) {
    // Both lists grow by one in each call, which is what lets take pair them by index. The
    // returned row reference holds only until the next add, which may move the rows.
    ImportColumns::NumberCells& numbers = m_numbers.emplace_back();
    m_rows.append(m_columns.buildRow(description, cells, numbers));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        m_votes[i].count(numbers[i]);
    }
    return m_rows.back();
}

QList<ImportedRow> ImportRows::take() {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        finish(m_rows[i], m_numbers[static_cast<std::size_t>(i)]);
    }
    m_numbers.clear();
    return std::move(m_rows);
}

void ImportRows::finish(ImportedRow& row, const ImportColumns::NumberCells& numbers) const {
    std::array<double, ImportColumns::numberColumns.size()> values{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const NumberCell& cell = numbers[i];
        if (cell.ambiguous()) {
            const NumberConvention convention = m_votes[i].conventionOf(cell);
            values[i] = cell.value(convention);
            // A text column's cell still gets its value; only the count is withheld.
            if (m_tells[i]) {
                ++(convention == NumberConvention::english ? row.ambiguousEnglish
                                                           : row.ambiguousFrench);
            }
        } else {
            values[i] = cell.english;
            if (cell.form == NumberForm::unread && m_tells[i]) {
                ++row.unreadNumbers;
            }
        }
    }
    const double unitPrice = values[priceSlot];
    const double quantity = values[quantitySlot];
    const double length = values[lengthSlot];
    const double width = values[widthSlot];
    const double total = values[totalSlot];
    row.unitPrice = unitPrice;
    // With no price and a total of 120, a quantity of 4 gives 30; without a quantity, 5 by 3 gives
    // 8; with neither, the price is 120. Height plays no part.
    if (unitPrice == 0.0 && total > 0.0) {
        double divisor = 1.0;
        if (quantity > 0.0) {
            divisor = quantity;
        } else if (length > 0.0 && width > 0.0) {
            divisor = length * width;
        }
        // A huge total over a tiny quantity can overflow; an infinite price would poison every
        // sum it enters, so it is read like any other unreadable number.
        const double derived = total / divisor;
        row.unitPrice = std::isfinite(derived) ? derived : 0.0;
    }
    // Filtering waits until the price is derived from the plain values. The unit price itself is
    // not filtered, so a negative one is kept.
    row.length = positive(length);
    row.width = positive(width);
    row.height = positive(values[heightSlot]);
    row.quantity = positive(quantity);
}
