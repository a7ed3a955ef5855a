#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "support/test_ceilings.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtTest>
#include <qcoro/qcoroqml.h>

#include <functional>
#include <optional>

/// The application's own root window, loaded as `main` loads it, driven with mouse and key
/// events as a user would: items are found by objectName among those on screen.
class RootWindowDriver {
public:
    /// What a test executable does once before its first window: the application's style and
    /// QCoro's QML types, as `main` sets them up.
    static void prepareViews() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QCoro::Qml::registerTypes();
    }

    /// A binding that fails in a view shows only as a warning: from here on every warning
    /// fails the test function.
    static void failOnEveryWarning() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    explicit RootWindowDriver(QSize size = {900, 800}) {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
        showWindow(size);
    }

    /// A scene of the test's own in place of the root: `sceneQml` is a QML document whose
    /// root is a window holding the views under test.
    RootWindowDriver(const QByteArray& sceneQml, QSize size) {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine.loadData(sceneQml, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        showWindow(size);
    }

    /// Lets the views finish what they build asynchronously (a list's delegates below the fold)
    /// before the engine goes: an engine destroyed while objects are still being created warns,
    /// and under failOnEveryWarning that warning fails the test that had passed.
    ~RootWindowDriver() {
        if (QQmlIncubationController* incubation = m_engine.incubationController()) {
            waitUntil([incubation] { return incubation->incubatingObjectCount() == 0; }, 20000);
        }
    }
    RootWindowDriver(const RootWindowDriver&) = delete;
    RootWindowDriver& operator=(const RootWindowDriver&) = delete;

    /// The root object of a scene.
    QObject* root() const {
        return m_engine.rootObjects().isEmpty() ? nullptr : m_engine.rootObjects().constFirst();
    }

    /// The window's content as it is drawn now.
    QImage grab() const { return m_window->grabWindow(); }

    QQuickWindow* window() const { return m_window; }
    bool loaded() const { return m_window != nullptr; }
    bool exposed() { return m_window != nullptr && QTest::qWaitForWindowExposed(m_window); }

    /// The gate's navigator and the window's own one, above it.
    QQuickItem* gateNavigator() const { return nested("gate", "navigator"); }
    QQuickItem* rootNavigator() const {
        return m_window->property("rootNavigator").value<QQuickItem*>();
    }
    static int depth(const QQuickItem* navigator) {
        return navigator != nullptr ? navigator->property("depth").toInt() : -1;
    }
    /// The page on top of a navigator, once it is built.
    static QQuickItem* currentPage(const QQuickItem* navigator) {
        if (navigator == nullptr) {
            return nullptr;
        }
        auto* host = navigator->property("currentItem").value<QQuickItem*>();
        return host != nullptr ? host->property("pageItem").value<QQuickItem*>() : nullptr;
    }
    static QString currentPageName(const QQuickItem* navigator) {
        const QQuickItem* page = currentPage(navigator);
        return page != nullptr ? page->objectName() : QString();
    }
    /// The navigator's pages, the first one below the others.
    static QStringList pageNames(QQuickItem* navigator) {
        QStringList names;
        for (int i = 0; i < depth(navigator); ++i) {
            QQuickItem* host = nullptr;
            QMetaObject::invokeMethod(navigator, "get", Q_RETURN_ARG(QQuickItem*, host),
                                      Q_ARG(int, i));
            auto* page =
                host != nullptr ? host->property("pageItem").value<QQuickItem*>() : nullptr;
            names.append(page != nullptr ? page->objectName() : QString());
        }
        return names;
    }

    /// The first item on screen with the name, under `below` (the whole window by default).
    QQuickItem* find(const QString& name, QQuickItem* below = nullptr) const {
        return findIn(below != nullptr ? below : m_window->contentItem(), name);
    }

    /// The middle of the item, in the window.
    static QPoint centre(const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    /// Clicks the middle of the item, as the mouse would.
    void click(QQuickItem* item) const {
        QVERIFY2(item != nullptr, "nothing to click");
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre(item));
    }
    void click(const QString& name) const { click(find(name)); }

    /// Clicks the named item once it has come to rest: a press on an item the window is still
    /// laying out may land beside it or be dropped by the view it moves in.
    void clickAtRest(const QString& name) const {
        QQuickItem* item = restingIn([&] { return find(name); }, 20000);
        QVERIFY2(item != nullptr, qPrintable(name + QStringLiteral(" never came to rest")));
        click(item);
    }

    /// Clicks into the field and types the text (plain ASCII).
    void type(const QString& fieldName, const QString& text) const {
        QQuickItem* field = find(fieldName);
        QVERIFY2(field != nullptr, qPrintable(fieldName));
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar character : text) {
            QTest::keyClick(m_window, character.toLatin1());
        }
    }
    void pressEnter() const { QTest::keyClick(m_window, Qt::Key_Return); }

    /// Waits until the navigator rests (no transition running).
    static bool settle(QQuickItem* navigator) {
        return waitUntil([navigator] { return !navigator->property("busy").toBool(); }, 20000);
    }

    /// Waits until the item has come to rest and gives whether it did in time.
    static bool waitAtRest(QQuickItem* item, int timeoutMs = 20000) {
        const QPointer<QQuickItem> watched(item);
        return restingIn([&] { return watched.data(); }, timeoutMs) != nullptr;
    }

    /// Waits until the item that `look` gives has come to rest: it and every item around it
    /// fully opaque at full scale (a dialog's or a menu's opening transition has ended) and
    /// its place in the window the same over two looks 50 ms apart (nothing slides or lays it
    /// out any more). Gives it, or none when none came to rest in time.
    static QQuickItem* restingIn(const std::function<QQuickItem*()>& look, int timeoutMs) {
        QPointer<QQuickItem> last;
        std::optional<QRectF> lastPlace;
        QElapsedTimer sinceLastLook;
        // What kept the item from resting at the last look, said when it never did.
        QString unrest;
        const bool rested = waitUntil(
            [&] {
                QQuickItem* item = look();
                if (item == nullptr || item != last) {
                    unrest = item == nullptr ? QStringLiteral("nothing found")
                                             : QStringLiteral("another item found");
                    last = item;
                    lastPlace.reset();
                    return false;
                }
                for (const QQuickItem* around = item; around != nullptr;
                     around = around->parentItem()) {
                    // An animation stopped on a busy machine may leave its value a hair
                    // short of where it was going.
                    if (!around->isVisible() || around->opacity() < 0.999 ||
                        qAbs(around->scale() - 1.0) > 0.001) {
                        unrest = QStringLiteral("%1 (%2) visible %3, opacity %4, scale %5")
                                     .arg(QString::fromLatin1(around->metaObject()->className()),
                                          around->objectName())
                                     .arg(around->isVisible())
                                     .arg(around->opacity())
                                     .arg(around->scale());
                        lastPlace.reset();
                        return false;
                    }
                }
                if (lastPlace && sinceLastLook.elapsed() < 50) {
                    return false;
                }
                const QRectF place =
                    item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                // A sheet or a keypad that has yet to slide in rests outside the window until
                // its transition starts: what is clicked must have its middle in the window.
                const QQuickWindow* window = item->window();
                if (window == nullptr ||
                    !QRectF(0, 0, window->width(), window->height()).contains(place.center())) {
                    unrest = QStringLiteral("its middle outside the window, at %1,%2")
                                 .arg(place.center().x())
                                 .arg(place.center().y());
                    lastPlace.reset();
                    return false;
                }
                const bool resting = lastPlace == place;
                if (!resting && lastPlace) {
                    unrest = QStringLiteral("moving, from %1,%2 to %3,%4")
                                 .arg(lastPlace->x())
                                 .arg(lastPlace->y())
                                 .arg(place.x())
                                 .arg(place.y());
                }
                lastPlace = place;
                sinceLastLook.start();
                return resting;
            },
            timeoutMs);
        if (!rested) {
            qInfo().noquote() << "not at rest:" << unrest;
        }
        return rested ? last.data() : nullptr;
    }

    /// The visible item named `name` at or below `item`, the topmost first.
    static QQuickItem* findIn(QQuickItem* item, const QString& name) {
        if (!item->isVisible()) {
            return nullptr;
        }
        if (item->objectName() == name) {
            return item;
        }
        const QList<QQuickItem*> children = item->childItems();
        // The last child lies on top: what a user sees first.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QQuickItem* found = findIn(*it, name)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    void showWindow(QSize size) {
        if (m_engine.rootObjects().isEmpty()) {
            return;
        }
        m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().constFirst());
        if (m_window != nullptr) {
            m_window->resize(size);
            m_window->requestActivate();
        }
    }

    QQuickItem* nested(const char* first, const char* second) const {
        auto* outer = m_window->property(first).value<QQuickItem*>();
        return outer != nullptr ? outer->property(second).value<QQuickItem*>() : nullptr;
    }

    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
};
