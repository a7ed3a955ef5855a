#pragma once

#include <QColor>
#include <QtQml/qqml.h>

/// The colours of one theme that depend on its brightness. Everything else of the look
/// (sizes, radii, weights) is the same in both themes and sits on AppTheme.
struct ThemeData {
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor scaffold MEMBER scaffold)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor strongText MEMBER strongText)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground)
    Q_PROPERTY(QColor fieldLabel MEMBER fieldLabel)
    Q_PROPERTY(QColor fieldHint MEMBER fieldHint)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor tooltipBackground MEMBER tooltipBackground)
    Q_PROPERTY(QColor tooltipText MEMBER tooltipText)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor focusedBorder MEMBER focusedBorder)
    Q_PROPERTY(QColor error MEMBER error)
public:
    bool dark = false;
    QColor scaffold;
    QColor surface;
    QColor border;
    QColor strongText;
    QColor appBarBackground;
    QColor appBarForeground;
    QColor fieldLabel;
    QColor fieldHint;
    QColor fieldFill;
    QColor divider;
    QColor tooltipBackground;
    QColor tooltipText;
    QColor primary;
    QColor onPrimary;
    QColor focusedBorder;
    QColor error;

    /// The theme a fraction t of the way from `from` to `to` (0 gives `from`, 1 gives `to`),
    /// colour by colour; the brightness flag switches at the end.
    static ThemeData lerp(const ThemeData& from, const ThemeData& to, double t);

    friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

/// One box shadow of a card.
struct BoxShadow {
    Q_GADGET
    QML_VALUE_TYPE(boxShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double offsetX MEMBER offsetX)
    Q_PROPERTY(double offsetY MEMBER offsetY)
    Q_PROPERTY(double blurRadius MEMBER blurRadius)
    Q_PROPERTY(double spreadRadius MEMBER spreadRadius)
public:
    QColor color;
    double offsetX = 0;
    double offsetY = 0;
    double blurRadius = 0;
    double spreadRadius = 0;

    friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

/// The fill, border and corners of a panel.
struct BoxDecoration {
    Q_GADGET
    QML_VALUE_TYPE(boxDecoration)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
public:
    QColor color;
    QColor borderColor;
    double borderWidth = 0;
    double radius = 0;

    friend bool operator==(const BoxDecoration&, const BoxDecoration&) = default;
};
