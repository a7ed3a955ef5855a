#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

/// How a transient message looks and how long it stays.
struct SnackBarOptions {
    /// The theme's colour when none is given; failures pass AppTheme::failure().
    std::optional<QColor> backgroundColor{};
    /// How long the message shows, with an action or without: it goes sooner when its action
    /// is used, when it is swiped away, or when the view that showed it leaves.
    std::chrono::milliseconds duration{10'000};
    QString actionLabel{};
    std::function<void()> onAction{};
};

/// The one transient message of the window. `show` clears the message on screen and every
/// queued one before it shows its own; `enqueue` is for the callers that want their message to
/// wait its turn. The message host view draws `current*` and reports swipes and taps back.
///
/// A message belongs to the view that showed it: it goes when that view is hidden (another
/// screen covers it), leaves the window or is destroyed, and a queued one of such a view is
/// dropped. A change of the interface language takes the messages away, since they were
/// worded in the former language.
class SnackBarHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    /// Counts the messages shown, so the host can tell a new message from the same text again.
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY currentChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY currentChanged)
    Q_PROPERTY(bool hasBackgroundColor READ hasBackgroundColor NOTIFY currentChanged)
    Q_PROPERTY(int queued READ queued NOTIFY currentChanged)
public:
    explicit SnackBarHelper(QObject* parent = nullptr);

    /// Shows the message at once, dropping what is on screen and queued. Does nothing when
    /// `context` is gone or no longer in a window (the view that asked was closed).
    void show(QQuickItem* context, const QString& message, SnackBarOptions options = {});
    /// Shows the message after those on screen and queued have gone.
    void enqueue(QQuickItem* context, const QString& message, SnackBarOptions options = {});

    /// From QML: options may hold "backgroundColor", "duration" (milliseconds), "actionLabel"
    /// and "onAction" (a function).
    Q_INVOKABLE void show(QQuickItem* context, const QString& message, const QVariantMap& options);
    Q_INVOKABLE void enqueue(QQuickItem* context, const QString& message,
                             const QVariantMap& options);

    /// The user swiped the message away.
    Q_INVOKABLE void dismiss();
    /// The user used the message's action.
    Q_INVOKABLE void triggerAction();

    bool showing() const { return m_current.has_value(); }
    int serial() const { return m_serial; }
    QString message() const;
    QString actionLabel() const;
    QColor backgroundColor() const;
    bool hasBackgroundColor() const;
    int queued() const { return int(m_queue.size()); }
    /// How long the message on screen shows, counted from when it appeared; 0 for none.
    std::chrono::milliseconds shownFor() const;

    /// The interface language changed: the messages worded in the former one go.
    void dropAll();

signals:
    void currentChanged();

private:
    struct Entry {
        QString message;
        SnackBarOptions options;
        QPointer<QQuickItem> context;
    };

    static bool mounted(const QQuickItem* context);
    /// The view that showed `entry` is still seen.
    static bool seen(const Entry& entry);
    /// The message on screen goes when its view is no longer seen.
    void follow(QQuickItem* context);
    void leaveIfUnseen();
    static SnackBarOptions fromVariant(const QVariantMap& options);
    void present(Entry entry);
    void next();

    std::optional<Entry> m_current;
    std::deque<Entry> m_queue;
    QTimer m_timer;
    int m_serial = 0;
    // The connections to the view of the message on screen.
    QList<QMetaObject::Connection> m_following;
};
