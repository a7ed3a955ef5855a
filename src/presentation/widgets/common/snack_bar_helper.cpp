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

void SnackBarHelper::show(QQuickItem* context, const QString& message, SnackBarOptions options) {
    if (!mounted(context)) {
        return;
    }
    m_queue.clear();
    present(Entry{message, std::move(options)});
}

void SnackBarHelper::enqueue(QQuickItem* context, const QString& message, SnackBarOptions options) {
    if (!mounted(context)) {
        return;
    }
    if (m_current) {
        m_queue.push_back(Entry{message, std::move(options)});
        emit currentChanged();
        return;
    }
    present(Entry{message, std::move(options)});
}

void SnackBarHelper::show(QQuickItem* context, const QString& message, const QVariantMap& options) {
    show(context, message, fromVariant(options));
}

void SnackBarHelper::enqueue(QQuickItem* context, const QString& message,
                             const QVariantMap& options) {
    enqueue(context, message, fromVariant(options));
}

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
    const bool persists = !entry.options.actionLabel.isEmpty();
    const auto duration = entry.options.duration;
    m_current = std::move(entry);
    ++m_serial;
    if (!persists) {
        m_timer.start(duration);
    }
    emit currentChanged();
}

void SnackBarHelper::next() {
    m_timer.stop();
    if (m_queue.empty()) {
        m_current.reset();
        emit currentChanged();
        return;
    }
    Entry entry = std::move(m_queue.front());
    m_queue.pop_front();
    present(std::move(entry));
}

void SnackBarHelper::dismiss() {
    if (m_current) {
        next();
    }
}

void SnackBarHelper::triggerAction() {
    if (!m_current) {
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

QColor SnackBarHelper::backgroundColor() const {
    return m_current ? m_current->options.backgroundColor.value_or(QColor()) : QColor();
}

bool SnackBarHelper::hasBackgroundColor() const {
    return m_current && m_current->options.backgroundColor.has_value();
}
