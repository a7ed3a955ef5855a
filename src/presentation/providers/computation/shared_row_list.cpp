#include "presentation/providers/computation/shared_row_list.h"

#include <algorithm>

SharedRowList::SharedRowList(QList<ComputationRow> rows) {
    m_slots.reserve(rows.size());
    for (ComputationRow& row : rows) {
        m_slots.append(std::make_shared<const ComputationRow>(std::move(row)));
    }
}

SharedRowList::SharedRowList(std::initializer_list<ComputationRow> rows) {
    m_slots.reserve(static_cast<qsizetype>(rows.size()));
    for (const ComputationRow& row : rows) {
        m_slots.append(std::make_shared<const ComputationRow>(row));
    }
}

qsizetype SharedRowList::indexOfId(const QString& rowId) const {
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i)->id == rowId) {
            return i;
        }
    }
    return -1;
}

void SharedRowList::append(ComputationRow row) {
    m_slots.append(std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::insert(qsizetype i, ComputationRow row) {
    m_slots.insert(std::clamp<qsizetype>(i, 0, m_slots.size()),
                   std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::replace(qsizetype i, ComputationRow row) {
    m_slots.replace(i, std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::renumber() {
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // Read through at(): a changing read would unshare the list even when no number moves.
        if (m_slots.at(i)->orderNumber != number) {
            ComputationRow numbered = *m_slots.at(i);
            numbered.orderNumber = number;
            replace(i, std::move(numbered));
        }
    }
}

QList<ComputationRow> SharedRowList::toList() const {
    QList<ComputationRow> rows;
    rows.reserve(m_slots.size());
    for (const Slot& slot : m_slots) {
        rows.append(*slot);
    }
    return rows;
}
