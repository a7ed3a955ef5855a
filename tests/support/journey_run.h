#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"
#include "support/root_window_driver.h"
#include "support/test_ceilings.h"
#include "support/test_folder.h"

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <memory>

/// A run of the application for a journey: its store in a temporary documents folder, the
/// container, and the root window at the journeys' 1024x768, opened once the journey has stored
/// what it starts from.
struct JourneyRun {
    TestFolder folder;
    std::unique_ptr<DatabaseHelper> database;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<RootWindowDriver> ui;

    /// The store and the container, nothing shown yet.
    void prepare() {
        RootWindowDriver::prepareViews();
        database = std::make_unique<DatabaseHelper>(folder.folders());
        container = std::make_unique<AppContainer>(*database, folder.folders(), systemClock());
    }
    /// Opens the application's root window; gives whether it loaded and is on screen.
    bool showWindow() {
        ui = std::make_unique<RootWindowDriver>(QSize(1024, 768));
        return ui->loaded() && ui->exposed();
    }
    /// The window first, then what it shows, then the store.
    void close() {
        ui.reset();
        container.reset();
        database.reset();
    }

    /// From the home page's continue card to the pending project's screen, as a user goes;
    /// gives whether the screen came and its navigator rests.
    bool resumePendingProject() {
        QQuickItem* card = nullptr;
        if (!waitUntil([&] { return (card = ui->find(QStringLiteral("continueCard"))) != nullptr; },
                       20000)) {
            return false;
        }
        ui->click(card);
        const QStringList pages{QStringLiteral("welcomeScreen"),
                                QStringLiteral("mainOperativeScreen")};
        return waitUntil([&] { return RootWindowDriver::pageNames(ui->gateNavigator()) == pages; },
                         20000) &&
               RootWindowDriver::settle(ui->gateNavigator());
    }

    /// A dialog or other popup of the window by its name: popups are not in the item tree.
    QObject* popup(const QString& name) const { return ui->root()->findChild<QObject*>(name); }
    /// The popup is shown and its opening transition has ended.
    bool opened(const QString& name) const {
        const QObject* dialog = popup(name);
        return dialog != nullptr && dialog->property("opened").toBool();
    }
};
