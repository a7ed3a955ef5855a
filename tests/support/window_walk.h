#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "support/contrast_audit.h"
#include "support/field_caption.h"
#include "support/layout_audit.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_ceilings.h"
#include "support/test_folder.h"

#include <QtTest>

#include <algorithm>
#include <memory>

// Every landed screen and menu walked as a user walks them, from the home page of the real
// root window over a store holding an open project with a long client name, a completed and an
// archived one with rows: nothing on the way may be cut off or lie off the window, and with
// `contrast` every text, what the fields hold included, must read in both themes. On the sheet the
// keyboard's undo follows the user from field to field; its summary and print preview are read from
// top to end. Each fault is reported as it is found; the walk fails at its end if any was.
class WindowWalk {
public:
    WindowWalk() {
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
        // A long client name, one completed project for the history and one archived.
        const auto manager = m_container->configLifecycleManagerProvider();
        for (const char* name : {"Completed works", "Archived works"}) {
            ConfigDraft draft = syncAwait(manager->createNewDraft());
            draft.clientName = QString::fromLatin1(name);
            syncAwait(manager->saveDraft(draft));
            syncAwait(manager->completeDraft(draft));
            if (QByteArray(name).startsWith("Archived")) {
                m_archivedId = draft.draftId;
                syncAwait(manager->archiveDraft(draft.draftId));
            }
        }
        ConfigDraft open = syncAwait(manager->createNewDraft());
        open.clientName = QStringLiteral("Société Immobilière des Hauts-de-Seine");
        open.lastStep = ConfigDraft::stepMetrics;
        syncAwait(manager->saveDraft(open));
        m_openId = open.draftId;
        // The archived project's sheet has rows, read where nothing can change them.
        auto rows = m_container->computationRowRepositoryProvider();
        QList<ComputationRow> archivedRows;
        for (int i = 1; i <= 2; ++i) {
            archivedRows.append(ComputationRow{.id = QStringLiteral("archived-%1").arg(i),
                                               .projectId = m_archivedId,
                                               .orderNumber = i,
                                               .description = QStringLiteral("Mur %1").arg(i),
                                               .category = CategoryType::newConstruction,
                                               .customNote = QStringLiteral("Enduit")});
        }
        archivedRows[1].category = CategoryType::customNote;
        syncAwait(rows->replaceLiveRows(m_archivedId, archivedRows));
    }

    ~WindowWalk() {
        m_ui.reset();
        m_container.reset();
        m_database.reset();
    }

    AppContainer& container() { return *m_container; }

    void walk(QSize size, bool contrast) {
        m_contrast = contrast;
        m_faults.clear();
        m_ui.reset();
        m_ui = std::make_unique<RootWindowDriver>(size);
        QVERIFY(m_ui->exposed());
        QQuickItem* navigator = nullptr;
        QTRY_VERIFY((navigator = m_ui->gateNavigator()) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        audit(u"home"_qs);

        m_ui->click("settingsButton");
        auto* drawer =
            RootWindowDriver::currentPage(navigator)->property("drawer").value<QObject*>();
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        audit(u"settings"_qs);
        QTest::mouseClick(m_ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 300));
        QTRY_VERIFY(m_ui->find(QStringLiteral("settingsDrawer")) == nullptr);

        m_ui->click("accountChip");
        QVERIFY(RootWindowDriver::settle(navigator));
        audit(u"sign-in"_qs);
        m_ui->click("continueWithoutAccount");
        QVERIFY(RootWindowDriver::settle(navigator));

        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_ui->click("dashboardCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find("projectCard_" + m_openId) != nullptr);
        audit(u"dashboard"_qs);
        goHome(navigator, u"appBarHome"_qs);
        if (QTest::currentTestFailed()) {
            return;
        }

        QTRY_VERIFY(m_ui->find(QStringLiteral("historyCard")) != nullptr);
        m_ui->click("historyCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"historyScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        audit(u"history"_qs);
        goHome(navigator, u"appBarHomeSmall"_qs);
        if (QTest::currentTestFailed()) {
            return;
        }

        m_ui->clickAtRest(u"settingsButton"_qs);
        QQuickItem* binEntry = nullptr;
        QTRY_VERIFY((binEntry = m_ui->find(QStringLiteral("settingsRecycleBin"))) != nullptr);
        QTRY_COMPARE(RootWindowDriver::currentPage(navigator)
                         ->property("drawer")
                         .value<QObject*>()
                         ->property("position")
                         .toDouble(),
                     1.0);
        m_ui->click(binEntry);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"recycleBinScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        audit(u"recycle bin"_qs);
        goHome(navigator, u"appBarHomeSmall"_qs);
        if (QTest::currentTestFailed()) {
            return;
        }

        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        m_ui->click("continueCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        sheetAndItsMenus(size);
        if (QTest::currentTestFailed()) {
            return;
        }

        m_ui->click("mainEditConfigButton");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectConfigScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("clientTypeLegal")) != nullptr);
        audit(u"project form"_qs);
        m_ui->click("clientTypeLegal");
        QTRY_VERIFY(m_ui->find(QStringLiteral("companyNameInput")) != nullptr);
        audit(u"project form, company"_qs);
        m_ui->click("clientTypePhysical");
        goHome(navigator, u"appBarHomeSmall"_qs);
        if (QTest::currentTestFailed()) {
            return;
        }

        // The archived project, opened read-only from the dashboard's archived filter.
        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_ui->click("dashboardCard");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardFilter_archived")) != nullptr);
        // The last chips lie beyond a phone's edge: dragging the row brings them in. The row is
        // looked at afresh each time, since the dashboard's counts arriving late rebuild it and
        // put it back at its start.
        QQuickItem* chips = m_ui->find(QStringLiteral("dashboardFilters"));
        const auto shownChip = [this]() -> QQuickItem* {
            QQuickItem* chip = m_ui->find(QStringLiteral("dashboardFilter_archived"));
            return chip != nullptr && chip->mapToScene(QPointF(chip->width(), 0)).x() <=
                                          m_ui->window()->width()
                       ? chip
                       : nullptr;
        };
        QQuickItem* archivedFilter = nullptr;
        for (int attempt = 0; attempt < 3 && archivedFilter == nullptr; ++attempt) {
            for (int turn = 0; turn < 5 && shownChip() == nullptr; ++turn) {
                const QPoint from =
                    chips->mapToScene(QPointF(chips->width() - 20, chips->height() / 2)).toPoint();
                QTest::mousePress(m_ui->window(), Qt::LeftButton, Qt::NoModifier, from);
                for (int step = 1; step <= 10; ++step) {
                    QTest::mouseMove(m_ui->window(), from - QPoint(step * 20, 0), 10);
                }
                QTest::mouseRelease(m_ui->window(), Qt::LeftButton, Qt::NoModifier,
                                    from - QPoint(200, 0), 10);
                // A press on a row still gliding stops it and clicks nothing.
                QVERIFY(waitUntil([chips] { return !chips->property("moving").toBool(); }));
            }
            archivedFilter = RootWindowDriver::restingIn(shownChip, 5000);
        }
        QVERIFY(archivedFilter != nullptr);
        m_ui->click(archivedFilter);
        QTRY_VERIFY(archivedFilter->property("selected").toBool());
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find("projectCard_" + m_archivedId)) != nullptr);
        audit(u"dashboard, archived"_qs);
        m_ui->click(card);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("readOnlyBanner")) != nullptr);
        audit(u"archived project"_qs);
        m_ui->click("mainHomeButton");
        QVERIFY(RootWindowDriver::settle(navigator));

        QVERIFY2(m_faults.isEmpty(), "texts cut off, off the window or too faint: see above");
    }

private:
    // Going home replaces the whole stack of pages, and the click only starts it: until the new
    // home page is the current one, the page left is still what the window shows.
    void goHome(QQuickItem* navigator, const QString& button) {
        m_ui->clickAtRest(button);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"welcomeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
    }

    // The open project's sheet with two rows, one open on its details; each menu of a row and
    // of the bar, and the questions of the bottom bar.
    void sheetAndItsMenus(QSize size) {
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        if (sheet.state().rows.isEmpty()) {
            for (int added = 1; added <= 2; ++added) {
                m_ui->click("sheetAdd");
                QTRY_COMPARE(sheet.state().rows.size(), added);
                QTRY_VERIFY(!sheet.isBusy());
            }
        }
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find(QStringLiteral("rowCard"))) != nullptr);
        const QString rowId = card->property("rowId").toString();
        m_ui->type("descriptionField", QStringLiteral("Beton de proprete"));
        QTRY_VERIFY(!sheet.isBusy());
        m_ui->click(m_ui->find(QStringLiteral("detailsChip"), card));
        QTRY_VERIFY(m_ui->find(QStringLiteral("rowDetailsEditor"), card) != nullptr);
        audit(u"sheet"_qs);

        // A length typed, Tab to the next field, and the keyboard's undo takes the length
        // back; its redo brings it again.
        const auto length = [&sheet, &rowId] {
            const SharedRowList& rows = sheet.state().rows;
            return rows[rows.indexOfId(rowId)].length;
        };
        const std::optional<double> before = length();
        QQuickItem* lengthField = m_ui->find(QStringLiteral("detailsLengthInput"));
        m_ui->click(lengthField);
        QTRY_VERIFY(lengthField->hasActiveFocus());
        QTest::keyClick(m_ui->window(), Qt::Key_A, Qt::ControlModifier);
        // Another digit at each visit, so that each one changes the length.
        QTest::keyClick(m_ui->window(), char('2' + (m_visits++ % 7)));
        QTRY_VERIFY(length() != before);
        const std::optional<double> typed = length();
        QTRY_VERIFY(!sheet.isBusy());
        QTest::keyClick(m_ui->window(), Qt::Key_Tab);
        QTRY_VERIFY(!m_ui->find(QStringLiteral("detailsLengthInput"))->hasActiveFocus());
        QTest::keyClick(m_ui->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(length(), before);
        QTRY_VERIFY(!sheet.isBusy());
        QTest::keyClick(m_ui->window(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(length(), typed);
        QTRY_VERIFY(!sheet.isBusy());
        QTest::keyClick(m_ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_ui->window()->activeFocusItem()->inherits("QQuickTextInput"));

        for (const char* menu : {"categoryChip", "sectionChip", "zoneChip", "rowMenu"}) {
            openMenu(m_ui->find(QString::fromLatin1(menu), card), QString::fromLatin1(menu));
        }
        openMenu(m_ui->find(QStringLiteral("mainMenuButton")), u"project menu"_qs);
        sheetControls(card);
        if (QTest::currentTestFailed()) {
            return;
        }

        for (const char* button : {"completeProjectButton", "archiveProjectButton"}) {
            m_ui->click(QString::fromLatin1(button));
            QQuickItem* no = nullptr;
            QTRY_VERIFY((no = m_ui->find(QStringLiteral("projectConfirmNo"))) != nullptr);
            waitForPopups();
            audit(QString::fromLatin1(button) + u" question"_qs);
            m_ui->click(no);
            QTRY_VERIFY(m_ui->find(QStringLiteral("projectConfirmNo")) == nullptr);
        }
        m_ui->click(m_ui->find(QStringLiteral("rowMenu"), card));
        QQuickItem* remove = nullptr;
        QTRY_VERIFY((remove = m_ui->find(QStringLiteral("rowDelete"))) != nullptr);
        waitForPopups();
        m_ui->click(remove);
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY((cancel = m_ui->find(QStringLiteral("sheetDialogCancel"))) != nullptr);
        waitForPopups();
        audit(u"row deletion question"_qs);
        m_ui->click(cancel);
        QTRY_VERIFY(m_ui->find(QStringLiteral("sheetDialogCancel")) == nullptr);

        documents();
        if (QTest::currentTestFailed()) {
            return;
        }

        // The panel stays open from one visit to the next.
        if (size.width() >= 900 && m_ui->find(QStringLiteral("sheetModules")) != nullptr) {
            m_ui->click("sheetModules");
            QTRY_VERIFY(m_ui->find(QStringLiteral("modulePanelSlot")) != nullptr);
            waitForPopups();
            audit(u"module panel"_qs);
        }
    }

    // The sheet's own controls in the states a user brings them to: the menu at its start and
    // at its end, the search field typed into, a row selected, and the new zone's and the
    // template's dialogs filled in, each field still saying what it holds.
    void sheetControls(QQuickItem* card) {
        m_ui->clickAtRest(u"sheetMenu"_qs);
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = m_ui->find(QStringLiteral("sheetMenuItem_price_list"))) != nullptr);
        waitForPopups();
        audit(u"sheet menu"_qs);
        MenuDriver::scrollIntoView(m_ui->find(QStringLiteral("sheetMenuItem_clear")));
        audit(u"sheet menu, end"_qs);
        QTest::keyClick(m_ui->window(), Qt::Key_Escape);
        QTRY_COMPARE(openPopups(), 0);

        MenuDriver::choose(*m_ui, u"sheetMenu"_qs, u"sheetMenuItem_search"_qs);
        QQuickItem* search = nullptr;
        QTRY_VERIFY((search = m_ui->find(QStringLiteral("sheetSearchField"))) != nullptr);
        QTRY_COMPARE(openPopups(), 0);
        QTRY_VERIFY(search->hasActiveFocus());
        for (const char key : QByteArray("Beton")) {
            QTest::keyClick(m_ui->window(), key);
        }
        QTRY_COMPARE(search->property("text").toString(), u"Beton"_qs);
        audit(u"sheet, searching"_qs);
        MenuDriver::choose(*m_ui, u"sheetMenu"_qs, u"sheetMenuItem_search"_qs);
        QTRY_VERIFY(m_ui->find(QStringLiteral("sheetSearchField")) == nullptr);
        QTRY_COMPARE(openPopups(), 0);

        MenuDriver::choose(*m_ui, u"sheetMenu"_qs, u"sheetMenuItem_bulk"_qs);
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = m_ui->find(QStringLiteral("rowSelect"), card)) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(box));
        m_ui->click(box);
        QTRY_VERIFY(m_ui->find(QStringLiteral("selectionDelete"))->isEnabled());
        audit(u"selection"_qs);
        m_ui->click("selectionClose");
        QTRY_VERIFY(m_ui->find(QStringLiteral("selectionDelete")) == nullptr);

        QQuickItem* zones = m_ui->find(QStringLiteral("zoneChip"), card);
        QVERIFY(RootWindowDriver::waitAtRest(zones));
        m_ui->click(zones);
        QQuickItem* newZone = nullptr;
        QTRY_VERIFY((newZone = m_ui->find(QStringLiteral("zoneChoice_new"))) != nullptr);
        MenuDriver::scrollIntoView(newZone);
        m_ui->click(newZone);
        fillIn(u"new zone"_qs, {u"newZoneNameInput"_qs, u"newZoneFloorInput"_qs});
        m_ui->click("newZoneCancel");
        QTRY_COMPARE(openPopups(), 0);

        MenuDriver::choose(*m_ui, u"sheetMenu"_qs, u"sheetMenuItem_save_template"_qs);
        fillIn(u"template name"_qs, {u"templateNameInput"_qs});
        m_ui->click("templateNameCancel");
        QTRY_COMPARE(openPopups(), 0);
    }

    // Types into each field of a dialog, then reads the dialog: each field must show its name
    // above what it holds.
    void fillIn(const QString& where, const QStringList& fields) {
        for (const QString& name : fields) {
            QQuickItem* field =
                RootWindowDriver::restingIn([&] { return m_ui->find(name); }, 20000);
            QVERIFY2(field != nullptr, qPrintable(name));
            m_ui->click(field);
            QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(name));
            for (const char key : QByteArray("Hall 1")) {
                QTest::keyClick(m_ui->window(), key);
            }
            QTRY_VERIFY(!field->property("text").toString().isEmpty());
            if (FieldCaption::above(field).isEmpty()) {
                m_faults.append(where + u": "_qs + name +
                                u" says what it holds only while empty"_qs);
                qInfo().noquote() << m_faults.last();
            }
        }
        waitForPopups();
        audit(where);
    }

    // The summary, without and with a margin, and the print preview, opened from the sheet's
    // menu over rows priced to show every block; the rows are put back as they were after.
    void documents() {
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        const QList<ComputationRow> before = sheet.state().rows.toList();
        QVERIFY(before.size() >= 2);
        ComputationRow walls = before[0];
        walls.unitPrice = 1250.5;
        walls.manualQuantity = 12;
        walls.laborPercent = 40;
        walls.materialPercent = 35;
        walls.equipmentPercent = 15;
        walls.overheadPercent = 10;
        walls.sectionName = u"masonry"_qs;
        ComputationRow safety = before[1];
        safety.description = u"Echafaudage de facade"_qs;
        safety.unitPrice = 480;
        safety.manualQuantity = 3;
        safety.isSafety = true;
        for (const ComputationRow& row : {walls, safety}) {
            QVERIFY(syncAwait(sheet.updateRow(row)));
        }
        QTRY_VERIFY(!sheet.isBusy());
        QQuickItem* navigator = m_ui->gateNavigator();
        const auto open = [&](const QString& entry, const QString& page) {
            MenuDriver::choose(*m_ui, u"sheetMenu"_qs, entry);
            QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), page);
            QVERIFY(RootWindowDriver::settle(navigator));
        };
        const auto closed = [&] {
            QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
            QVERIFY(RootWindowDriver::settle(navigator));
        };

        open(u"sheetMenuItem_summary"_qs, u"summaryScreen"_qs);
        auditTopAndEnd(u"summary"_qs, u"summaryPage"_qs);
        PercentNotifier& margin = m_container->marginPercentProvider();
        margin.set(12.5);
        QTRY_VERIFY(m_ui->find(QStringLiteral("summaryMargin")) != nullptr);
        auditTopAndEnd(u"summary with margin"_qs, u"summaryPage"_qs);
        margin.clear();
        m_ui->click("appBarBack");
        closed();

        open(u"sheetMenuItem_preview"_qs, u"previewScreen"_qs);
        QTRY_VERIFY(m_ui->find(QStringLiteral("previewTable")) != nullptr);
        auditTopAndEnd(u"preview"_qs, u"previewTable"_qs);
        m_ui->click("previewClose");
        closed();

        for (const ComputationRow& row : before) {
            QVERIFY(syncAwait(sheet.updateRow(row)));
        }
        QTRY_VERIFY(!sheet.isBusy());
    }

    // A scrolling page read where it opens and once scrolled to its end.
    void auditTopAndEnd(const QString& where, const QString& scrolling) {
        audit(where);
        QQuickItem* page = m_ui->find(scrolling);
        QVERIFY2(page != nullptr, qPrintable(scrolling));
        const double end = page->property("originY").toDouble() +
                           page->property("contentHeight").toDouble() +
                           page->property("bottomMargin").toDouble() - page->height();
        const double top =
            page->property("originY").toDouble() - page->property("topMargin").toDouble();
        if (end > top + 1) {
            page->setProperty("contentY", end);
            QTRY_COMPARE(page->property("contentY").toDouble(), end);
            audit(where + u", end"_qs);
            page->setProperty("contentY", top);
        }
    }

    void openMenu(QQuickItem* opener, const QString& where) {
        QVERIFY2(opener != nullptr, qPrintable(where));
        m_ui->click(opener);
        QTRY_VERIFY(openPopups() > 0);
        waitForPopups();
        audit(where + u" menu"_qs);
        QTest::keyClick(m_ui->window(), Qt::Key_Escape);
        QTRY_COMPARE(openPopups(), 0);
    }

    // The items of the popups shown in the window's overlay.
    QList<const QQuickItem*> popupItems() const {
        QList<const QQuickItem*> shown;
        const QList<QQuickItem*> layers = m_ui->window()->contentItem()->childItems();
        for (const QQuickItem* layer : layers) {
            if (layer->inherits("QQuickOverlay")) {
                for (const QQuickItem* popup : layer->childItems()) {
                    if (popup->isVisible() && popup->inherits("QQuickPopupItem")) {
                        shown.append(popup);
                    }
                }
            }
        }
        return shown;
    }

    int openPopups() const { return static_cast<int>(popupItems().size()); }

    // Popups grow and fade in: they are measured once they stand still, which a popup says
    // with `opened` when its entry transition has ended (the popup owns its item).
    void waitForPopups() const {
        QVERIFY(waitUntil([this] {
            const QList<const QQuickItem*> shown = popupItems();
            return std::all_of(shown.begin(), shown.end(), [](const QQuickItem* item) {
                return item->parent() != nullptr && item->parent()->property("opened").toBool();
            });
        }));
    }

    // The window as it stands; with `contrast`, its texts read in both themes.
    void audit(const QString& where) {
        // A layout still settling after the window was sized may show a fault for a frame:
        // what counts is what the window comes to rest at.
        QStringList layoutFaults;
        waitUntil(
            [&] {
                layoutFaults = LayoutAudit::faults(m_ui->window());
                // The project's name in its bar keeps to one line and ends with an ellipsis.
                layoutFaults.removeIf([](const QString& fault) {
                    return fault.contains(u"(mainTitle): shortened"_qs);
                });
                return layoutFaults.isEmpty();
            },
            2000);
        for (const QString& fault : std::as_const(layoutFaults)) {
            m_faults.append(where + u": "_qs + fault);
            qInfo().noquote() << m_faults.last();
        }
        const QString shots = QString::fromLocal8Bit(qgetenv("QB_VIEW_SHOTS"));
        if (!m_contrast && shots.isEmpty()) {
            return;
        }
        ThemeModeNotifier& mode = m_container->themeModeProvider();
        for (const bool dark : {false, true}) {
            dark ? mode.setDark() : mode.setLight();
            const QColor scaffold =
                dark ? AppTheme::darkTheme().scaffold : AppTheme::lightTheme().scaffold;
            QTRY_COMPARE(m_ui->window()->color(), scaffold);
            const QStringList faults =
                m_contrast ? ContrastAudit::faultsAtRest(m_ui->window()) : QStringList();
            for (const QString& fault : faults) {
                m_faults.append(where + (dark ? u", dark: "_qs : u", light: "_qs) + fault);
                qInfo().noquote() << m_faults.last();
            }
            if (!shots.isEmpty()) {
                save(shots, where, dark);
            }
        }
        mode.setLight();
    }

    // A picture of the window as the walk reads it, for a look: QB_VIEW_SHOTS names the folder.
    void save(const QString& folder, const QString& where, bool dark) const {
        QString name = where;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        const QSize size = m_ui->window()->size();
        m_ui->grab().save(QStringLiteral("%1/walk_%2_%3x%4_%5.png")
                              .arg(folder, name)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(dark ? u"dark"_qs : u"light"_qs));
    }

    TestFolder m_folder;
    QString m_openId;
    QString m_archivedId;
    QStringList m_faults;
    bool m_contrast = true;
    int m_visits = 0;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<RootWindowDriver> m_ui;
};
