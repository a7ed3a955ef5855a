#pragma once

#include "core/utils/state_notifier.h"

#include <QtQml/qqml.h>

#include <functional>

enum class ThemeMode { light, dark, system };

/// The theme mode of the run: follow the system at every start; nothing is stored.
/// Qt 6.4 has no colour-scheme query, so "system" reads the brightness of the platform
/// palette and follows its changes.
class ThemeModeNotifier : public StateNotifier<ThemeMode> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    /// "light", "dark" or "system".
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    /// Whether the dark theme is the one to show now, the system's brightness included.
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
public:
    explicit ThemeModeNotifier(QObject* parent = nullptr);

    Q_INVOKABLE void setLight();
    Q_INVOKABLE void setDark();
    Q_INVOKABLE void setSystem();

    QString modeName() const;
    bool isDark() const;

    /// Replaces the reading of the system's brightness (tests) and re-reads it.
    void setSystemDarkSource(std::function<bool()> source);
    /// Re-reads the system's brightness, after the platform palette changed.
    void refreshSystemBrightness();

signals:
    void modeChanged();
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void assign(ThemeMode mode);
    void update(ThemeMode mode, bool systemDark);

    std::function<bool()> m_systemDarkSource;
    bool m_systemDark = false;
    bool m_dark = false;
};
