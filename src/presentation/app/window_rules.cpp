#include "presentation/app/window_rules.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>

#include <cmath>

namespace {

// Watches the presses and releases of one window; a short press that ends where it began is a
// tap. The decision waits until the window has delivered the release, so a field that the tap
// gave the focus to already has it.
class TapToUnfocus : public QObject {
public:
    explicit TapToUnfocus(QQuickWindow* window)
        : QObject(window)
        , m_window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            m_pressAt = pointOf(event);
            m_pressed = true;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
            if (m_pressed) {
                m_pressed = false;
                const QPointF at = pointOf(event);
                const double moved = std::hypot(at.x() - m_pressAt.x(), at.y() - m_pressAt.y());
                if (moved <= QGuiApplication::styleHints()->startDragDistance()) {
                    QTimer::singleShot(0, this, [this, at] { tapped(at); });
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QPointF pointOf(QEvent* event) {
        auto* pointer = static_cast<QPointerEvent*>(event);
        return pointer->pointCount() > 0 ? pointer->point(0).scenePosition() : QPointF();
    }

    void tapped(QPointF at) {
        if (m_window == nullptr) {
            return;
        }
        QQuickItem* focused = m_window->activeFocusItem();
        QQuickItem* content = m_window->contentItem();
        if (focused == nullptr || focused == content) {
            return;
        }
        // Popups and dialogs live in the overlay beside the content, under the window's root.
        QQuickItem* root = content->parentItem() != nullptr ? content->parentItem() : content;
        if (WindowRules::takesTap(WindowRules::receiverAt(root, at))) {
            return;
        }
        // Giving the focus to the content would hand it straight back to the focused child of
        // that scope; clearing the child's own focus leaves the content with it.
        for (QQuickItem* item = focused; item != nullptr && item != content;
             item = item->parentItem()) {
            if (item->hasFocus()) {
                item->setFocus(false, Qt::MouseFocusReason);
            }
        }
    }

    QPointer<QQuickWindow> m_window;
    QPointF m_pressAt;
    bool m_pressed = false;
};

} // namespace

double WindowRules::contentWidth(double available) {
    if (std::isnan(available) || available >= minimumContentWidth()) {
        return available;
    }
    return minimumContentWidth();
}

bool WindowRules::scrollsSideways(double available) {
    return !std::isnan(available) && available < minimumContentWidth();
}

void WindowRules::installTapToUnfocus(QQuickWindow* window) {
    static const char* const installed = "quillbrookTapToUnfocus";
    if (window != nullptr && !window->property(installed).toBool()) {
        window->setProperty(installed, true);
        new TapToUnfocus(window);
    }
}

bool WindowRules::takesTap(const QQuickItem* receiver) {
    // A scrolling area takes drags, not taps; panes, pages and bars take presses only so that
    // nothing behind them gets them.
    return receiver != nullptr && !receiver->inherits("QQuickFlickable") &&
           !receiver->inherits("QQuickPane");
}

QQuickItem* WindowRules::receiverAt(QQuickItem* root, QPointF scenePoint) {
    if (root == nullptr || !root->isVisible() || !root->isEnabled()) {
        return nullptr;
    }
    const QPointF local = root->mapFromScene(scenePoint);
    if (root->clip() && !root->contains(local)) {
        return nullptr;
    }
    QList<QQuickItem*> children = root->childItems();
    // Children paint in z order, later siblings above earlier ones at the same z.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem* found = receiverAt(*it, scenePoint)) {
            return found;
        }
    }
    const bool accepts = root->acceptedMouseButtons() != Qt::NoButton || root->acceptTouchEvents();
    return accepts && root->contains(local) ? root : nullptr;
}
