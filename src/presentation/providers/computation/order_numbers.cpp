#include "presentation/providers/computation/order_numbers.h"

#include <algorithm>

OrderNumbers::OrderNumbers(const QList<int>& numbers)
    : m_size(numbers.size()) {
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i == 0 || numbers.at(i) != numbers.at(i - 1) + 1) {
            m_runs.append(Run{.start = i, .first = numbers.at(i)});
        }
    }
    // Held as long as the sheet's state or a snapshot holds it: no spare room.
    m_runs.squeeze();
}

OrderNumbers OrderNumbers::oneTo(qsizetype count) {
    OrderNumbers numbers;
    numbers.m_size = count;
    if (count > 0) {
        numbers.m_runs.append(Run{.start = 0, .first = 1});
    }
    return numbers;
}

int OrderNumbers::at(qsizetype i) const {
    // The last run that starts at or before i.
    const auto after =
        std::upper_bound(m_runs.cbegin(), m_runs.cend(), i,
                         [](qsizetype at, const Run& run) { return at < run.start; });
    const Run& run = *(after - 1);
    return run.first + static_cast<int>(i - run.start);
}

QList<int> OrderNumbers::toList() const {
    QList<int> numbers;
    numbers.reserve(m_size);
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        const qsizetype end = r + 1 < m_runs.size() ? m_runs.at(r + 1).start : m_size;
        for (qsizetype i = m_runs.at(r).start; i < end; ++i) {
            numbers.append(m_runs.at(r).first + static_cast<int>(i - m_runs.at(r).start));
        }
    }
    return numbers;
}

bool OrderNumbers::ascend() const {
    // Within a run each number is one above the one before; a run must start above the
    // last number of the run before it.
    for (qsizetype r = 1; r < m_runs.size(); ++r) {
        const Run& before = m_runs.at(r - 1);
        const int last = before.first + static_cast<int>(m_runs.at(r).start - 1 - before.start);
        if (m_runs.at(r).first <= last) {
            return false;
        }
    }
    return true;
}
