/*
 * Keeps the chosen theme mode and works out whether the dark theme shows. The setters, a new
 * brightness source and palette events all end in update, the one place that writes the mode and
 * both flags after construction. The setters pass on the brightness read last, while a refresh
 * keeps the mode and takes a new reading.
 */
#include "presentation/providers/theme_mode_notifier.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {
// The platform palette's window colour is dark in a dark desktop theme.
bool platformPaletteIsDark() {
    if (qGuiApp == nullptr) {
        return false;
    }
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
} // namespace

// The fields are initialised in the order the header declares them: the source must be set before
// m_systemDark calls it. m_dark can copy that reading because the mode starts as system.
ThemeModeNotifier::ThemeModeNotifier(QObject* parent)
    : StateNotifier(ThemeMode::system, parent)
    , m_systemDarkSource(platformPaletteIsDark)
    , m_systemDark(m_systemDarkSource())
    , m_dark(m_systemDark) {
    if (qGuiApp != nullptr) {
        qGuiApp->installEventFilter(this);
    }
}

void ThemeModeNotifier::setLight() {
    assign(ThemeMode::light);
}

void ThemeModeNotifier::setDark() {
    assign(ThemeMode::dark);
}

void ThemeModeNotifier::setSystem() {
    assign(ThemeMode::system);
}

QString ThemeModeNotifier::modeName() const {
    switch (state()) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        return QStringLiteral("system");
    }
    return {};
}

bool ThemeModeNotifier::isDark() const {
    return m_dark;
}

void ThemeModeNotifier::setSystemDarkSource(std::function<bool()> source) {
    m_systemDarkSource = std::move(source);
    refreshSystemBrightness();
}

void ThemeModeNotifier::refreshSystemBrightness() {
    update(state(), m_systemDarkSource());
}

bool ThemeModeNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        refreshSystemBrightness();
    }
    return StateNotifier::eventFilter(watched, event);
}

void ThemeModeNotifier::assign(ThemeMode mode) {
    update(mode, m_systemDark);
}

void ThemeModeNotifier::update(ThemeMode mode, bool systemDark) {
    const bool modeChanges = mode != state();
    m_systemDark = systemDark;
    // With a dark system, going from system to dark leaves this true and emits modeChanged alone;
    // going from system to light emits both signals.
    const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && systemDark);
    const bool darkChanges = dark != m_dark;
    // Written before setState, so a listener told of the new mode already reads the matching
    // isDark.
    m_dark = dark;
    if (modeChanges) {
        setState(mode);
        emit modeChanged();
    }
    if (darkChanges) {
        emit darkChanged();
    }
}
