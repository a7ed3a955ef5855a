/*
 * Builds the light and dark palettes, blends between them when the mode changes, and supplies
 * decorations and readable text colours. A mode change reaches follow(), which fixes the blend's
 * two ends and starts the animation; each tick then mixes them into the current theme and
 * announces it. The contrast helpers are independent of the mode and work from the colours passed
 * in.
 */
#include "presentation/theme/app_theme.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/theme_mode_notifier.h"

#include <algorithm>
#include <cmath>

namespace {
// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores; the shadows
// and the tooltip would turn opaque without it.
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

// Without a container the mode is null, which gives a light theme that follows nothing.
AppTheme::AppTheme(QObject* parent)
    : AppTheme(AppContainer::instance() != nullptr ? &AppContainer::instance()->themeModeProvider()
                                                   : nullptr,
               parent) {}

AppTheme::AppTheme(ThemeModeNotifier* mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode) {
    const bool dark = mode != nullptr && mode->isDark();
    // All three start equal, so the first paint has a complete theme and follow() has a target to
    // compare with before any blend has run.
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
    // Labels and hints read at 4.5:1 or more on the surfaces and fields they stand on.
    theme.fieldLabel = argb(dark ? 0xFFB4B4C4 : 0xFF4B5563);
    theme.fieldHint = argb(dark ? 0xFF9A9AAE : 0xFF5B6270);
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

// Without a colour the fill is the light scaffold's, in dark mode too. The border's alpha of 0x80
// is 128 of 255, about half opaque.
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
    // Compares with the target, not the colours on screen, so repeating the mode during a blend
    // does not restart it, while switching back does.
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

// The WCAG contrast ratio: channels are made linear before weighting, and the lighter colour is
// always on top, so the order of arguments does not matter. Black and white give 1.05 / 0.05 = 21.
// Alpha is ignored.
double AppTheme::contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The direction is whichever of black and white contrasts more with the background. Mid grey
// 0x808080 gives about 5.3 against black and 3.9 against white, so it counts as light and the ink
// darkens.
QColor AppTheme::legible(const QColor& ink, const QColor& background) {
    // Darker on a light background, lighter on a dark one, in small steps of lightness, until
    // the text reads at 4.5:1; the ink's hue stays, so a category keeps its colour.
    const bool lightBehind = contrast(background, Qt::black) > contrast(background, Qt::white);
    QColor adjusted = ink.toHsl();
    adjusted.setAlphaF(1.0);
    // A hundred steps of 0.01 span the whole lightness range, so the loop ends even when the ink
    // has to go nearly to black or white. An ink that already reads well takes no step.
    for (int step = 0; step < 100 && contrast(adjusted, background) < minimumTextContrast();
         ++step) {
        const float lightness = adjusted.lightnessF() + (lightBehind ? -0.01F : 0.01F);
        adjusted.setHslF(adjusted.hslHueF(), adjusted.hslSaturationF(),
                         std::clamp(lightness, 0.0F, 1.0F));
    }
    return adjusted.toRgb();
}

QColor AppTheme::textOn(const QColor& fill) {
    // White is preferred whenever it passes: on pure yellow it reaches only about 1.07, so the
    // dark ink is used.
    return contrast(Qt::white, fill) >= minimumTextContrast() ? QColor(Qt::white)
                                                              : QColor::fromRgba(0xFF111827);
}
