#pragma once

#include "core/utils/clock.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

/// The date field and its picker: the field's text, the days the picker offers (1 January 2020
/// to `daysAhead` days from now, 730 unless told), the month it shows and the day it has selected.
/// Dates cross to the views as ISO texts ("2024-03-05", "" for none), so no time zone can move them
/// by a day.
class DatePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstDate READ firstDateText CONSTANT)
    Q_PROPERTY(QString lastDate READ lastDateText NOTIFY rangeChanged)
    /// How many days after today the picker offers.
    Q_PROPERTY(int daysAhead READ daysAhead WRITE setDaysAhead NOTIFY rangeChanged)
    /// The day selected in the picker.
    Q_PROPERTY(QString selected READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectionChanged)
    /// The month shown: its year, its month counted from 0 (as the month grid counts), its title.
    Q_PROPERTY(int shownYear READ shownYear NOTIFY shownMonthChanged)
    Q_PROPERTY(int shownMonth READ shownGridMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY shownMonthChanged)
    Q_PROPERTY(QLocale locale READ locale CONSTANT)
public:
    static constexpr qint64 lastDaySeconds = 63'072'000; // 730 days
    static inline const QDate first{2020, 1, 1};

    /// Follows the run's clock and interface locale.
    explicit DatePickerState(QObject* parent = nullptr);
    DatePickerState(std::shared_ptr<const Clock> clock, QLocale locale, QObject* parent = nullptr);

    /// The field's text: day and month with two digits and the full year, "05/03/2024"; empty
    /// for no date.
    static QString fieldText(const std::optional<QDate>& date);
    Q_INVOKABLE QString textOf(const QString& isoDate) const;

    QDate firstDate() const { return first; }
    QDate lastDate() const { return m_last; }
    int daysAhead() const { return m_daysAhead; }
    void setDaysAhead(int days);
    QString firstDateText() const { return first.toString(Qt::ISODate); }
    QString lastDateText() const { return m_last.toString(Qt::ISODate); }

    QDate selectedDate() const { return m_selected; }
    QString selectedText() const { return m_selected.toString(Qt::ISODate); }
    QString selectedLabel() const;
    int shownYear() const { return m_shown.year(); }
    int shownGridMonth() const { return m_shown.month() - 1; }
    QString monthTitle() const;
    bool canShowPrevious() const;
    bool canShowNext() const;
    QLocale locale() const { return m_locale; }

    /// Opens the picker on the value (ISO text), or on today without one; a value outside the
    /// range opens it on the nearest day of the range.
    Q_INVOKABLE void startAt(const QString& isoDate);
    /// Whether the picker offers that day; months count from 1 here.
    Q_INVOKABLE bool offers(int year, int month, int day) const;
    /// Selects the day when the picker offers it, and shows its month.
    Q_INVOKABLE void select(int year, int month, int day);
    /// The ISO text of that day ("" when there is no such day); months count from 1.
    Q_INVOKABLE static QString isoOf(int year, int month, int day);
    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();

signals:
    void selectionChanged();
    void shownMonthChanged();
    void rangeChanged();

private:
    void show(QDate month);

    std::shared_ptr<const Clock> m_clock;
    QLocale m_locale;
    int m_daysAhead = int(lastDaySeconds / 86'400);
    QDate m_last;
    QDate m_selected;
    // The first day of the month shown.
    QDate m_shown;
};
