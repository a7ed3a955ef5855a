#include "presentation/providers/computation/shared_row_list.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Versions are never reused, so one version names one content for the whole run.
quint64 nextVersion() {
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

SharedRowList::SharedRowList(QList<ComputationRow> rows)
    : m_version(nextVersion()) {
    m_slots.reserve(rows.size());
    for (ComputationRow& row : rows) {
        m_slots.append(std::make_shared<const ComputationRow>(std::move(row)));
    }
}

SharedRowList::SharedRowList(std::initializer_list<ComputationRow> rows)
    : m_version(nextVersion()) {
    m_slots.reserve(static_cast<qsizetype>(rows.size()));
    for (const ComputationRow& row : rows) {
        m_slots.append(std::make_shared<const ComputationRow>(row));
    }
}

SharedRowList::SharedRowList(SharedRowList&& other) noexcept
    : m_slots(std::exchange(other.m_slots, {}))
    , m_version(std::exchange(other.m_version, 0))
    , m_ancestors(other.m_ancestors)
    , m_ancestorsKept(std::exchange(other.m_ancestorsKept, 0)) {}

SharedRowList& SharedRowList::operator=(SharedRowList&& other) noexcept {
    if (this != &other) {
        m_slots = std::exchange(other.m_slots, {});
        m_version = std::exchange(other.m_version, 0);
        m_ancestors = other.m_ancestors;
        m_ancestorsKept = std::exchange(other.m_ancestorsKept, 0);
    }
    return *this;
}

std::optional<SharedRowList::SameEnds> SharedRowList::sameEndsAs(quint64 version) const {
    if (version == m_version) {
        return SameEnds{.head = m_slots.size(), .tail = 0};
    }
    for (qsizetype i = 0; i < m_ancestorsKept; ++i) {
        if (m_ancestors[i].version == version) {
            return m_ancestors[i].same;
        }
    }
    return std::nullopt;
}

void SharedRowList::recordChange(SameEnds kept) {
    // What an earlier version still shares is what it shared before and this change kept.
    for (qsizetype i = 0; i < m_ancestorsKept; ++i) {
        SameEnds& same = m_ancestors[i].same;
        same.head = std::min(same.head, kept.head);
        same.tail = std::min(same.tail, kept.tail);
    }
    m_ancestorsKept = std::min(m_ancestorsKept + 1, ancestorCount);
    std::move_backward(m_ancestors.begin(), m_ancestors.begin() + m_ancestorsKept - 1,
                       m_ancestors.begin() + m_ancestorsKept);
    m_ancestors[0] = Ancestor{.version = m_version, .same = kept};
    m_version = nextVersion();
}

SharedRowList SharedRowList::sharing(QList<ComputationRow> rows, const SharedRowList& shown) {
    const QHash<QString, qsizetype> at = shown.positions();
    SharedRowList shared;
    shared.m_version = nextVersion();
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
    recordChange({.head = m_slots.size(), .tail = 0});
    m_slots.append(std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::insert(qsizetype i, ComputationRow row) {
    const qsizetype at = std::clamp<qsizetype>(i, 0, m_slots.size());
    recordChange({.head = at, .tail = m_slots.size() - at});
    m_slots.insert(at, std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::replace(qsizetype i, ComputationRow row) {
    recordChange({.head = i, .tail = m_slots.size() - 1 - i});
    m_slots.replace(i, std::make_shared<const ComputationRow>(std::move(row)));
}

void SharedRowList::removeAt(qsizetype i) {
    recordChange({.head = i, .tail = m_slots.size() - 1 - i});
    m_slots.removeAt(i);
}

void SharedRowList::renumber() {
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // Read through at(): a changing read would unshare the list even when no number moves.
        if (m_slots.at(i)->orderNumber != number) {
            ComputationRow numbered = *m_slots.at(i);
            numbered.orderNumber = number;
            m_slots.replace(i, std::make_shared<const ComputationRow>(std::move(numbered)));
            first = first < 0 ? i : first;
            last = i;
        }
    }
    // One new version for the whole renumbering, not one per row.
    if (first >= 0) {
        recordChange({.head = first, .tail = m_slots.size() - 1 - last});
    }
}

void SharedRowList::takeNumbersFrom(const SharedRowList& numbered) {
    const QHash<QString, qsizetype> at = numbered.positions();
    qsizetype first = -1;
    qsizetype last = -1;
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
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first >= 0) {
        recordChange({.head = first, .tail = m_slots.size() - 1 - last});
    }
}

SharedRowList SharedRowList::arrangedBy(const QStringList& rowIds) const {
    const QHash<QString, qsizetype> at = positions();
    QList<bool> placed(m_slots.size(), false);
    SharedRowList arranged;
    arranged.m_version = nextVersion();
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
