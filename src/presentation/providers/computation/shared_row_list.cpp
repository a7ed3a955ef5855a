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

SharedRowList SharedRowList::sharing(QList<ComputationRow> rows, const SharedRowList& shown) {
    const QHash<QString, qsizetype> at = shown.positions();
    SharedRowList shared;
    shared.m_slots.reserve(rows.size());
    for (ComputationRow& row : rows) {
        const auto found = at.constFind(row.id);
        shared.m_slots.append(found == at.cend()
                                  ? std::make_shared<const ComputationRow>(std::move(row))
                                  : reuse(shown.m_slots.at(*found), std::move(row)));
    }
    return shared;
}

SharedRowList::Slot SharedRowList::reuse(const Slot& candidate, ComputationRow row) {
    // Copying a row copies references to its texts, not the texts.
    ComputationRow renumbered = *candidate;
    renumbered.orderNumber = row.orderNumber;
    if (!(renumbered == row)) {
        return std::make_shared<const ComputationRow>(std::move(row));
    }
    if (candidate->orderNumber == row.orderNumber) {
        return candidate;
    }
    return std::make_shared<const ComputationRow>(std::move(renumbered));
}

QHash<QString, qsizetype> SharedRowList::positions() const {
    QHash<QString, qsizetype> at;
    at.reserve(m_slots.size());
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        at.insert(m_slots.at(i)->id, i);
    }
    return at;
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

void SharedRowList::takeNumbersFrom(const SharedRowList& numbered) {
    const QHash<QString, qsizetype> at = numbered.positions();
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const auto found = at.constFind(m_slots.at(i)->id);
        if (found == at.cend()) {
            continue;
        }
        const Slot& source = numbered.m_slots.at(*found);
        if (m_slots.at(i)->orderNumber != source->orderNumber) {
            ComputationRow row = *m_slots.at(i);
            row.orderNumber = source->orderNumber;
            m_slots.replace(i, reuse(source, std::move(row)));
        }
    }
}

SharedRowList SharedRowList::arrangedBy(const QStringList& rowIds) const {
    const QHash<QString, qsizetype> at = positions();
    QList<bool> placed(m_slots.size(), false);
    SharedRowList arranged;
    arranged.m_slots.reserve(m_slots.size());
    for (const QString& rowId : rowIds) {
        const auto found = at.constFind(rowId);
        if (found != at.cend() && !placed.at(*found)) {
            placed[*found] = true;
            arranged.m_slots.append(m_slots.at(*found));
        }
    }
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        if (!placed.at(i)) {
            arranged.m_slots.append(m_slots.at(i));
        }
    }
    return arranged;
}

QList<ComputationRow> SharedRowList::toList() const {
    QList<ComputationRow> rows;
    rows.reserve(m_slots.size());
    for (const Slot& slot : m_slots) {
        rows.append(*slot);
    }
    return rows;
}
