#pragma once

#include "core/utils/state_notifier.h"

#include <QtQml/qqml.h>

/// The module panel's share of the window width: 0.3 at the start of the run, always within
/// 0.2 … 0.5 once set. Nothing stores it. The panel is never narrower than `minimumWidth`,
/// whatever the share, so that a small window's panel keeps its screens readable.
class PanelFractionNotifier : public StateNotifier<double> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
public:
    static constexpr double initial = 0.3;
    static constexpr double minimum = 0.2;
    static constexpr double maximum = 0.5;
    /// The narrowest share of a 1440 px window: the module screens are laid out to read whole
    /// from there on, and a smaller window's narrowest share (180 px at 900) cuts their names
    /// and amounts.
    static constexpr double minimumWidth = 288;

    explicit PanelFractionNotifier(QObject* parent = nullptr);

    /// Stores the share clamped to its limits and gives what was stored.
    Q_INVOKABLE double set(double fraction);
    /// The share a divider dragged to `pointerX` (in window coordinates) leaves the panel at
    /// the window's right: 1 − pointerX ÷ windowWidth, clamped as `set` does. A window of no
    /// width keeps the share held.
    Q_INVOKABLE double setFromPointer(double pointerX, double windowWidth);
    double fraction() const { return state(); }
    /// The panel's width in a window of that width at that share: the share of the window, but
    /// never below `minimumWidth` nor beyond the window. Given the share, so that a binding on
    /// it follows the divider.
    Q_INVOKABLE static double widthOf(double fraction, double windowWidth);

signals:
    void fractionChanged();
};
