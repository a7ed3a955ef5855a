#pragma once

#include "core/utils/state_notifier.h"

#include <QtQml/qqml.h>

/// The module panel's share of the window width: 0.3 at the start of the run, always within
/// 0.2 … 0.5 once set. Nothing stores it.
class PanelFractionNotifier : public StateNotifier<double> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
public:
    static constexpr double initial = 0.3;
    static constexpr double minimum = 0.2;
    static constexpr double maximum = 0.5;

    explicit PanelFractionNotifier(QObject* parent = nullptr);

    /// Stores the share clamped to its limits and gives what was stored.
    Q_INVOKABLE double set(double fraction);
    /// The share a divider dragged to `pointerX` (in window coordinates) leaves the panel at
    /// the window's right: 1 − pointerX ÷ windowWidth, clamped as `set` does. A window of no
    /// width keeps the share held.
    Q_INVOKABLE double setFromPointer(double pointerX, double windowWidth);
    double fraction() const { return state(); }

signals:
    void fractionChanged();
};
