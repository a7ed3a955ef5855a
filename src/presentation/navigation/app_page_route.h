#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqml.h>

/// How a pushed page comes in. The route runs the same curves backwards, over 250 milliseconds,
/// when the page is closed; the page below stays still.
struct AppPageRoute {
    Q_GADGET
    QML_VALUE_TYPE(appPageRoute)
    Q_PROPERTY(TransitionType kind MEMBER kind)
    Q_PROPERTY(int forwardDuration MEMBER forwardDuration)
    Q_PROPERTY(int reverseDuration READ reverseDuration)
    Q_PROPERTY(bool fullscreenDialog MEMBER fullscreenDialog)
public:
    enum class TransitionType { fadeSlide, slideRight, fadeThrough, slideUp, scaleReveal };
    Q_ENUM(TransitionType)

    TransitionType kind = TransitionType::fadeSlide;
    int forwardDuration = 300;
    bool fullscreenDialog = false;

    /// A project or a new project's set-up form from the dashboard, a reopened project.
    static AppPageRoute forward();
    /// The takeoff sheet, the recycle bin, the set-up form from the sheet.
    static AppPageRoute slideRight();
    /// A fresh home screen that replaces the whole stack.
    static AppPageRoute home();
    /// Modules, summary and preview: full-screen dialogs.
    static AppPageRoute slideUp();
    /// History, dashboard and set-up form from the home screen.
    static AppPageRoute scaleReveal();

    static int reverseDuration() { return 250; }

    /// The page's opacity at animation value t (0 hidden side, 1 in place); pops run t back.
    Q_INVOKABLE double opacityAt(double t) const;
    /// The page's offset at t, as fractions of its own width (x) and height (y).
    Q_INVOKABLE QPointF offsetAt(double t) const;
    /// The page's scale about its centre at t.
    Q_INVOKABLE double scaleAt(double t) const;

    friend bool operator==(const AppPageRoute&, const AppPageRoute&) = default;

private:
    static AppPageRoute make(TransitionType kind, int duration, bool fullscreenDialog);
};

/// The named routes for QML: `AppPageRoutes.slideUp()` and so on.
class AppPageRoutes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int reverseDuration READ reverseDuration CONSTANT)
public:
    using QObject::QObject;
    static int reverseDuration() { return AppPageRoute::reverseDuration(); }
    Q_INVOKABLE AppPageRoute forward() const { return AppPageRoute::forward(); }
    Q_INVOKABLE AppPageRoute slideRight() const { return AppPageRoute::slideRight(); }
    Q_INVOKABLE AppPageRoute home() const { return AppPageRoute::home(); }
    Q_INVOKABLE AppPageRoute slideUp() const { return AppPageRoute::slideUp(); }
    Q_INVOKABLE AppPageRoute scaleReveal() const { return AppPageRoute::scaleReveal(); }
};

/// The standard easing curves as cubic Béziers from (0, 0) to (1, 1).
namespace Easing {
double easeOut(double t);
double easeOutCubic(double t);
double easeOutExpo(double t);
/// The curve run over [0, end] of the animation and held at its end value after it.
double interval(double t, double end, double (*curve)(double));
} // namespace Easing
