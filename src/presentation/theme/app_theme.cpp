#include "presentation/theme/app_theme.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/theme_mode_notifier.h"

namespace {
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QVariantList toVariants(const QList<BoxShadow>& shadows) {
    QVariantList list;
    for (const BoxShadow& shadow : shadows) {
        list.append(QVariant::fromValue(shadow));
    }
    return list;
}
} // namespace

AppTheme::AppTheme(QObject* parent)
    : AppTheme(AppContainer::instance() != nullptr ? &AppContainer::instance()->themeModeProvider()
                                                   : nullptr,
               parent) {}

AppTheme::AppTheme(ThemeModeNotifier* mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode) {
    const bool dark = mode != nullptr && mode->isDark();
    m_from = m_target = m_current = buildTheme(dark);
    m_blend.setStartValue(0.0);
    m_blend.setEndValue(1.0);
    m_blend.setDuration(changeDuration());
    connect(&m_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        m_current = ThemeData::lerp(m_from, m_target, t.toDouble());
        emit currentChanged();
    });
    if (mode != nullptr) {
        connect(mode, &ThemeModeNotifier::darkChanged, this, [this] { follow(m_mode->isDark()); });
    }
}

ThemeData AppTheme::lightTheme() {
    return buildTheme(false);
}

ThemeData AppTheme::darkTheme() {
    return buildTheme(true);
}

ThemeData AppTheme::buildTheme(bool dark) {
    ThemeData theme;
    theme.dark = dark;
    theme.scaffold = argb(dark ? 0xFF121218 : 0xFFFAFAFA);
    theme.surface = argb(dark ? 0xFF1E1E2A : 0xFFFFFFFF);
    theme.border = argb(dark ? 0xFF363648 : 0xFFE5E7EB);
    theme.strongText = argb(dark ? 0xFFE8E8EE : 0xFF1A1A2E);
    theme.appBarBackground = argb(dark ? 0xFF0D1B2A : 0xFFFFFFFF);
    theme.appBarForeground = argb(dark ? 0xFFFFFFFF : 0xFF1A1A2E);
    theme.fieldLabel = argb(dark ? 0xFFA0A0B0 : 0xFF6B7280);
    theme.fieldHint = argb(dark ? 0xFF707080 : 0xFF9CA3AF);
    theme.fieldFill = argb(dark ? 0xFF252535 : 0xFFF9FAFB);
    theme.divider = argb(dark ? 0xFF2A2A3A : 0xFFF3F4F6);
    // The strong-text colour at 90 % opacity.
    theme.tooltipBackground = argb(dark ? 0xE6E8E8EE : 0xE61A1A2E);
    theme.tooltipText = argb(dark ? 0xFF121218 : 0xFFFFFFFF);
    // Qt 6.4 has no Material 3 tonal palette: the primary roles are the seed's own tone in
    // light and a light tone of the same blue in dark.
    theme.primary = dark ? argb(0xFFA8C8FF) : seed();
    theme.onPrimary = argb(dark ? 0xFF00315F : 0xFFFFFFFF);
    theme.focusedBorder = seed();
    theme.error = failure();
    return theme;
}

QList<BoxShadow> AppTheme::shadowSm() {
    return {BoxShadow{.color = argb(0x0A000000), .offsetX = 0, .offsetY = 1, .blurRadius = 8}};
}

QList<BoxShadow> AppTheme::shadowMd() {
    return {BoxShadow{.color = argb(0x0A000000), .offsetX = 0, .offsetY = 2, .blurRadius = 8}};
}

BoxDecoration AppTheme::sectionDecoration(std::optional<QColor> color) {
    return BoxDecoration{.color = color.value_or(argb(0xFFFAFAFA)),
                         .borderColor = argb(0x80E5E7EB),
                         .borderWidth = 1,
                         .radius = 8};
}

BoxDecoration AppTheme::sectionDecoration(const QColor& color) const {
    return sectionDecoration(std::optional<QColor>(color));
}

BoxDecoration AppTheme::defaultSectionDecoration() const {
    return sectionDecoration(std::optional<QColor>());
}

QVariantList AppTheme::shadowSmList() const {
    return toVariants(shadowSm());
}

QVariantList AppTheme::shadowMdList() const {
    return toVariants(shadowMd());
}

void AppTheme::follow(bool dark) {
    if (dark == m_target.dark) {
        return;
    }
    // A change during a blend starts the next one from the colours on screen.
    m_blend.stop();
    m_from = m_current;
    m_target = buildTheme(dark);
    emit darkChanged();
    m_blend.start();
}
