#pragma once

#include "core/enums/category_type.h"

#include <QList>

#include <algorithm>

/// The display order of a project's rows: demolition first, then new construction, then free
/// notes, each in ascending order number. Works on any row type with `category` and
/// `orderNumber`, so the rule stays here while the row record lives in the domain.
class SortUtils {
public:
    template <typename Row> static QList<Row> sortByCategory(QList<Row> rows) {
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            const int rankA = static_cast<int>(a.category);
            const int rankB = static_cast<int>(b.category);
            return rankA != rankB ? rankA < rankB : a.orderNumber < b.orderNumber;
        });
        return rows;
    }
};
