/*
 * Shows one transient message at a time, with the others waiting in a queue. Every new message
 * goes through present(), which restarts the timer and watches the view that asked. The timer, a
 * dismissal, a used action and a vanished view all end in next(), which brings up the following
 * message or clears the screen. The queue holds entries only while a message is current, so an
 * empty m_current means nothing is waiting.
 */
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QQuickWindow>

SnackBarHelper::SnackBarHelper(QObject* parent)
    : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarHelper::next);
}

bool SnackBarHelper::mounted(const QQuickItem* context) {
    return context != nullptr && context->window() != nullptr;
}

// Stricter than mounted(): isVisible() is also false when a parent item is hidden. A destroyed
// view leaves the QPointer null and counts as unseen.
bool SnackBarHelper::seen(const Entry& entry) {
    return mounted(entry.context) && entry.context->isVisible();
}

void SnackBarHelper::show(QQuickItem* context, const QString& message, SnackBarOptions options) {
    if (!mounted(context)) {
        return;
    }
    m_queue.clear();
    present(Entry{message, std::move(options), context});
}

void SnackBarHelper::enqueue(QQuickItem* context, const QString& message, SnackBarOptions options) {
    if (!mounted(context)) {
        return;
    }
    if (m_current) {
        m_queue.push_back(Entry{message, std::move(options), context});
        // The current message is unchanged, but `queued` notifies through this same signal.
        emit currentChanged();
        return;
    }
    present(Entry{message, std::move(options), context});
}

void SnackBarHelper::show(QQuickItem* context, const QString& message, const QVariantMap& options) {
    show(context, message, fromVariant(options));
}

void SnackBarHelper::enqueue(QQuickItem* context, const QString& message,
                             const QVariantMap& options) {
    enqueue(context, message, fromVariant(options));
}

// Missing or unusable entries keep the defaults: an invalid colour is ignored, and without a
// duration the message stays 10 seconds. A negative duration becomes 0, and an onAction that is
// not callable leaves the action empty.
SnackBarOptions SnackBarHelper::fromVariant(const QVariantMap& options) {
    SnackBarOptions result;
    if (const QVariant color = options.value(QStringLiteral("backgroundColor")); color.isValid()) {
        const QColor parsed = color.value<QColor>();
        if (parsed.isValid()) {
            result.backgroundColor = parsed;
        }
    }
    if (const QVariant duration = options.value(QStringLiteral("duration")); duration.isValid()) {
        result.duration = std::chrono::milliseconds(qMax(0, duration.toInt()));
    }
    result.actionLabel = options.value(QStringLiteral("actionLabel")).toString();
    QJSValue callback = options.value(QStringLiteral("onAction")).value<QJSValue>();
    if (callback.isCallable()) {
        result.onAction = [callback]() mutable { callback.call(); };
    }
    return result;
}

void SnackBarHelper::present(Entry entry) {
    m_timer.stop();
    const auto duration = entry.options.duration;
    // Read before the move below, which takes the entry's contents.
    QQuickItem* context = entry.context;
    m_current = std::move(entry);
    ++m_serial;
    follow(context);
    m_timer.start(duration);
    emit currentChanged();
}

void SnackBarHelper::follow(QQuickItem* context) {
    // Connections to the former view go first, so that only the view of the current message is
    // watched and they don't pile up.
    for (const QMetaObject::Connection& connection : std::as_const(m_following)) {
        disconnect(connection);
    }
    m_following.clear();
    if (context == nullptr) {
        return;
    }
    // Queued: a view hidden and shown again within one change (a relayout) keeps the message.
    const auto check = [this] {
        QMetaObject::invokeMethod(this, &SnackBarHelper::leaveIfUnseen, Qt::QueuedConnection);
    };
    m_following = {
        connect(context, &QQuickItem::visibleChanged, this, check),
        connect(context, &QQuickItem::windowChanged, this, check),
        connect(context, &QObject::destroyed, this, check),
    };
}

// Runs later than the signal that asked for it, when another message may be current, so it tests
// the present state anew.
void SnackBarHelper::leaveIfUnseen() {
    if (m_current && !seen(*m_current)) {
        next();
    }
}

// Skips waiting messages until one has a visible view. With A hidden, B visible and C hidden, A is
// dropped and B shown; C stays counted in queued() and is judged at its own turn.
void SnackBarHelper::next() {
    m_timer.stop();
    while (!m_queue.empty() && !seen(m_queue.front())) {
        m_queue.pop_front();
    }
    if (m_queue.empty()) {
        follow(nullptr);
        m_current.reset();
        emit currentChanged();
        return;
    }
    Entry entry = std::move(m_queue.front());
    m_queue.pop_front();
    present(std::move(entry));
}

void SnackBarHelper::dropAll() {
    // Emptied first, so that next() finds nothing to bring up and clears the screen.
    m_queue.clear();
    if (m_current) {
        next();
    }
}

std::chrono::milliseconds SnackBarHelper::shownFor() const {
    // This is the full interval the timer was started with, not the time remaining.
    return m_current ? std::chrono::milliseconds(m_timer.interval()) : std::chrono::milliseconds(0);
}

void SnackBarHelper::dismiss() {
    if (m_current) {
        next();
    }
}

void SnackBarHelper::triggerAction() {
    if (!m_current) {
        // The action is copied because next() overwrites or destroys the entry that holds it.
        return;
    }
    // The action may show another message; take this one away first so that one stays.
    std::function<void()> action = m_current->options.onAction;
    next();
    if (action) {
        action();
    }
}

QString SnackBarHelper::message() const {
    return m_current ? m_current->message : QString();
}

QString SnackBarHelper::actionLabel() const {
    return m_current ? m_current->options.actionLabel : QString();
}

// An invalid colour means no message or no colour of its own; hasBackgroundColor() tells whether
// one was given.
QColor SnackBarHelper::backgroundColor() const {
    return m_current ? m_current->options.backgroundColor.value_or(QColor()) : QColor();
}

bool SnackBarHelper::hasBackgroundColor() const {
    return m_current && m_current->options.backgroundColor.has_value();
}
