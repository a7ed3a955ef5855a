#pragma once

#include <QObject>

#include <utility>

/// The signal side of a notifier; a template cannot carry Q_OBJECT itself.
class StateNotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    /// Emitted after every replacement of the state.
    void changed();
};

/// Owns one immutable state value and replaces it as a whole; watchers connect to changed().
template <typename State> class StateNotifier : public StateNotifierBase {
public:
    const State& state() const { return m_state; }

protected:
    explicit StateNotifier(State initial, QObject* parent = nullptr)
        : StateNotifierBase(parent)
        , m_state(std::move(initial)) {}

    void setState(State next) {
        m_state = std::move(next);
        emit changed();
    }

private:
    State m_state;
};
