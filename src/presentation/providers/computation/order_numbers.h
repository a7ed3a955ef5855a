#pragma once

#include <QList>

/// The order numbers of a sheet's rows by position, kept as runs of consecutive numbers: a
/// sheet numbered 1..n is one run whatever its length, and an insert or a renumbering that
/// leaves it so costs no more. Numbers that follow no run cost one run each.
///
/// A value: copies share their runs, and a change gives the changed copy runs of its own.
class OrderNumbers {
public:
    OrderNumbers() = default;
    /// The numbers in position order.
    explicit OrderNumbers(const QList<int>& numbers);
    /// 1, 2, ... `count`.
    static OrderNumbers oneTo(qsizetype count);

    qsizetype size() const { return m_size; }
    /// The number at position `i`, 0 <= i < size().
    int at(qsizetype i) const;
    /// The numbers in position order.
    QList<int> toList() const;
    /// Each number is above the one before it.
    bool ascend() const;
    /// Two copies that share their runs hold the same numbers.
    bool isSharedWith(const OrderNumbers& other) const { return m_runs.isSharedWith(other.m_runs); }

    friend bool operator==(const OrderNumbers& a, const OrderNumbers& b) {
        return a.m_size == b.m_size && a.m_runs == b.m_runs;
    }

private:
    /// The rows from `start` up to the next run's start are numbered `first`, `first` + 1, ...
    struct Run {
        qsizetype start = 0;
        int first = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    QList<Run> m_runs;
    qsizetype m_size = 0;
};
