/*
 * Keeps a selected day and a shown month inside a range that runs from a fixed first day to a last
 * day counted from the clock's today. Selecting a day or starting at one also moves the shown
 * month, while paging leaves the selection alone. Signals go out only after the fields they report
 * have changed.
 */
#include "presentation/widgets/form/date_picker_state.h"

#include "presentation/app/app_container.h"

#include <algorithm>

namespace {
QDate firstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}
} // namespace

DatePickerState::DatePickerState(QObject* parent)
    : DatePickerState(AppContainer::instance()->clockProvider(),
                      AppContainer::instance()->activeLocaleProvider(), parent) {}

DatePickerState::DatePickerState(std::shared_ptr<const Clock> clock, QLocale locale,
                                 QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_locale(std::move(locale))
    , m_last(m_clock->now().addSecs(lastDaySeconds).date()) {
    startAt({});
}

void DatePickerState::setDaysAhead(int days) {
    if (days == m_daysAhead) {
        return;
    }
    m_daysAhead = days;
    // Never earlier than the first day, even for a large negative count, because std::clamp in
    // startAt() needs its lower bound not to exceed the upper one.
    m_last = std::max(first, m_clock->now().date().addDays(days));
    emit rangeChanged();
    // Runs the current selection through the clamp again, as a shorter range may have left it
    // outside.
    startAt(selectedText());
}

QString DatePickerState::fieldText(const std::optional<QDate>& date) {
    return date && date->isValid() ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DatePickerState::textOf(const QString& isoDate) const {
    return fieldText(QDate::fromString(isoDate, Qt::ISODate));
}

QString DatePickerState::selectedLabel() const {
    return m_locale.toString(m_selected, QLocale::LongFormat);
}

QString DatePickerState::monthTitle() const {
    return m_locale.standaloneMonthName(m_shown.month()) + QLatin1Char(' ') +
           QString::number(m_shown.year());
}

bool DatePickerState::canShowPrevious() const {
    // Both sides are first days of a month, so this compares whole months.
    return m_shown > firstOfMonth(first);
}

bool DatePickerState::canShowNext() const {
    return m_shown < firstOfMonth(m_last);
}

void DatePickerState::startAt(const QString& isoDate) {
    QDate start = QDate::fromString(isoDate, Qt::ISODate);
    if (!start.isValid()) {
        start = m_clock->now().date();
    }
    start = std::clamp(start, first, m_last);
    // Compared before the field is overwritten below.
    const bool changed = start != m_selected;
    m_selected = start;
    show(firstOfMonth(start));
    if (changed) {
        emit selectionChanged();
    }
}

bool DatePickerState::offers(int year, int month, int day) const {
    // A day such as 30 February makes an invalid date and is refused.
    const QDate date(year, month, day);
    return date.isValid() && date >= first && date <= m_last;
}

void DatePickerState::select(int year, int month, int day) {
    if (!offers(year, month, day)) {
        return;
    }
    const QDate date(year, month, day);
    // Done even when the day is already selected, since the user may have paged to another month.
    show(firstOfMonth(date));
    if (date != m_selected) {
        m_selected = date;
        emit selectionChanged();
    }
}

QString DatePickerState::isoOf(int year, int month, int day) {
    return QDate(year, month, day).toString(Qt::ISODate);
}

void DatePickerState::showPrevious() {
    if (canShowPrevious()) {
        show(m_shown.addMonths(-1));
    }
}

void DatePickerState::showNext() {
    if (canShowNext()) {
        show(m_shown.addMonths(1));
    }
}

void DatePickerState::show(QDate month) {
    if (month == m_shown) {
        return;
    }
    m_shown = month;
    emit shownMonthChanged();
}
