#pragma once

#include "presentation/theme/theme_data.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqml.h>

class ThemeModeNotifier;

/// The look of the application: the light and dark themes, the shared shadows and panel
/// decoration, and the sizes every view uses. In QML `AppTheme.current` is the theme on screen;
/// a change of theme mode blends it from the old colours to the new ones in 200 milliseconds,
/// so every view that binds to it changes together.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeData lightTheme READ lightTheme CONSTANT)
    Q_PROPERTY(ThemeData darkTheme READ darkTheme CONSTANT)
    Q_PROPERTY(ThemeData current READ current NOTIFY currentChanged)
    /// The brightness being shown (or being blended to).
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(int changeDuration READ changeDuration CONSTANT)
    Q_PROPERTY(QVariantList shadowSm READ shadowSmList CONSTANT)
    Q_PROPERTY(QVariantList shadowMd READ shadowMdList CONSTANT)

    Q_PROPERTY(QColor seed READ seed CONSTANT)
    Q_PROPERTY(QColor failure READ failure CONSTANT)
    /// The backdrop of a modal popup: it darkens the screen in both themes.
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)

    // The sizes shared by both themes, in logical pixels.
    Q_PROPERTY(int cardRadius MEMBER m_cardRadius CONSTANT)
    Q_PROPERTY(int cardMarginH MEMBER m_cardMarginH CONSTANT)
    Q_PROPERTY(int cardMarginV MEMBER m_cardMarginV CONSTANT)
    Q_PROPERTY(int toolbarHeight MEMBER m_toolbarHeight CONSTANT)
    Q_PROPERTY(int appBarTitleSize MEMBER m_appBarTitleSize CONSTANT)
    Q_PROPERTY(double appBarTitleSpacing MEMBER m_appBarTitleSpacing CONSTANT)
    Q_PROPERTY(int fieldRadius MEMBER m_fieldRadius CONSTANT)
    Q_PROPERTY(int fieldPaddingH MEMBER m_fieldPaddingH CONSTANT)
    Q_PROPERTY(int fieldPaddingV MEMBER m_fieldPaddingV CONSTANT)
    Q_PROPERTY(int fieldLabelSize MEMBER m_fieldLabelSize CONSTANT)
    Q_PROPERTY(int fieldHintSize MEMBER m_fieldHintSize CONSTANT)
    Q_PROPERTY(double focusedBorderWidth MEMBER m_focusedBorderWidth CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER m_buttonRadius CONSTANT)
    Q_PROPERTY(int buttonTextSize MEMBER m_buttonTextSize CONSTANT)
    Q_PROPERTY(int textButtonTextSize MEMBER m_textButtonTextSize CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER m_chipRadius CONSTANT)
    Q_PROPERTY(int chipLabelSize MEMBER m_chipLabelSize CONSTANT)
    Q_PROPERTY(double dividerThickness MEMBER m_dividerThickness CONSTANT)
    Q_PROPERTY(int dividerSpace MEMBER m_dividerSpace CONSTANT)
    Q_PROPERTY(int navigationBarHeight MEMBER m_navigationBarHeight CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER m_dialogRadius CONSTANT)
    Q_PROPERTY(int dialogTitleSize MEMBER m_dialogTitleSize CONSTANT)
    Q_PROPERTY(int popupRadius MEMBER m_popupRadius CONSTANT)
    Q_PROPERTY(int popupTextSize MEMBER m_popupTextSize CONSTANT)
    Q_PROPERTY(int snackBarRadius MEMBER m_snackBarRadius CONSTANT)
    Q_PROPERTY(int tooltipRadius MEMBER m_tooltipRadius CONSTANT)
    Q_PROPERTY(int tooltipTextSize MEMBER m_tooltipTextSize CONSTANT)
    /// The pointer rests this long on a control before its tip shows. Writable, as the timeout
    /// below, so that a test waits on a tip for a time of its own.
    Q_PROPERTY(int tooltipDelay MEMBER m_tooltipDelay NOTIFY tooltipTimingChanged)
    /// A tip goes after this long even when no leave of the pointer reached its control (the
    /// pointer went onto a popup or the control moved from under it).
    Q_PROPERTY(int tooltipTimeout MEMBER m_tooltipTimeout NOTIFY tooltipTimingChanged)
public:
    /// Follows the theme mode of the run's container (light when there is none).
    explicit AppTheme(QObject* parent = nullptr);
    /// Follows the given theme mode.
    explicit AppTheme(ThemeModeNotifier* mode, QObject* parent = nullptr);

    static ThemeData lightTheme();
    static ThemeData darkTheme();
    static QList<BoxShadow> shadowSm();
    static QList<BoxShadow> shadowMd();
    /// A panel filled with the colour (0xFFFAFAFA when none is given), whatever the brightness.
    static BoxDecoration sectionDecoration(std::optional<QColor> color = std::nullopt);
    static QColor seed() { return QColor::fromRgba(0xFF1565C0); }
    /// The red of failures and destructive actions.
    static QColor failure() { return QColor::fromRgba(0xFFD32F2F); }
    static QColor scrim() { return QColor::fromRgba(0x8A000000); }

    Q_INVOKABLE BoxDecoration sectionDecoration(const QColor& color) const;

    /// The contrast ratio of two colours, 1 to 21.
    static double contrast(const QColor& a, const QColor& b);
    /// The contrast a text needs against what lies behind it.
    static constexpr double minimumTextContrast() { return 4.5; }
    /// The ink in its own hue, darkened on a light background or lightened on a dark one until
    /// it reads at 4.5:1 there; an ink that already does is kept.
    Q_INVOKABLE static QColor legible(const QColor& ink, const QColor& background);
    /// The text colour for a filled shape: white where it reads at 4.5:1, else near-black.
    Q_INVOKABLE static QColor textOn(const QColor& fill);
    Q_INVOKABLE BoxDecoration defaultSectionDecoration() const;

    ThemeData current() const { return m_current; }
    bool dark() const { return m_target.dark; }
    static int changeDuration() { return 200; }

signals:
    void currentChanged();
    void tooltipTimingChanged();
    void darkChanged();

private:
    static ThemeData buildTheme(bool dark);
    void follow(bool dark);
    QVariantList shadowSmList() const;
    QVariantList shadowMdList() const;

    QPointer<ThemeModeNotifier> m_mode;
    ThemeData m_from;
    ThemeData m_target;
    ThemeData m_current;
    QVariantAnimation m_blend;

    int m_cardRadius = 16;
    int m_cardMarginH = 8;
    int m_cardMarginV = 4;
    int m_toolbarHeight = 52;
    int m_appBarTitleSize = 16;
    double m_appBarTitleSpacing = -0.2;
    int m_fieldRadius = 12;
    int m_fieldPaddingH = 12;
    int m_fieldPaddingV = 14;
    int m_fieldLabelSize = 12;
    int m_fieldHintSize = 13;
    double m_focusedBorderWidth = 1.5;
    int m_buttonRadius = 12;
    int m_buttonTextSize = 15;
    int m_textButtonTextSize = 13;
    int m_chipRadius = 24;
    int m_chipLabelSize = 12;
    double m_dividerThickness = 0.5;
    int m_dividerSpace = 24;
    int m_navigationBarHeight = 56;
    int m_dialogRadius = 16;
    int m_dialogTitleSize = 16;
    int m_popupRadius = 12;
    int m_popupTextSize = 13;
    int m_snackBarRadius = 8;
    int m_tooltipRadius = 8;
    int m_tooltipTextSize = 12;
    int m_tooltipDelay = 500;
    int m_tooltipTimeout = 5000;
};
