#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/contrast_audit.h"
#include "support/field_caption.h"
#include "support/journey_run.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/view_shots.h"

#include <QColor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <utility>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// The sheet's own controls as a user meets them on a desktop window: the search field takes
// what is typed, the menu opens at its start, the card's menus show their marks, the selection's
// delete button and a read-only sheet read in both themes, and the fields of the sheet's and
// the modules' dialogs keep their names once filled.
class TestSheetControlsJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A desktop's mouse: controls follow the pointer's hover, as in a real window (the
        // offscreen platform leaves hover off).
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        m_run.prepare();
        const auto manager = m_run.container->configLifecycleManagerProvider();
        auto rows = m_run.container->computationRowRepositoryProvider();
        ConfigDraft pending = syncAwait(manager->createNewDraft());
        pending = pending.copyWith(QDateTime::currentDateTime(),
                                   {.lastStep = ConfigDraft::stepMetrics,
                                    .clientType = ClientType::physical,
                                    .clientName = QStringLiteral("Edil Srl")});
        syncAwait(manager->saveDraft(pending));
        syncAwait(rows->replaceLiveRows(pending.draftId, describedRows(pending.draftId)));

        ConfigDraft archived = syncAwait(manager->createNewDraft());
        archived.clientName = QStringLiteral("Archived works");
        syncAwait(manager->saveDraft(archived));
        syncAwait(rows->replaceLiveRows(archived.draftId, describedRows(archived.draftId)));
        syncAwait(manager->completeDraft(archived));
        syncAwait(manager->archiveDraft(archived.draftId));
        m_archivedId = archived.draftId;

        QVERIFY(m_run.showWindow());
        m_run.ui->window()->resize(1440, 900);
        QTRY_COMPARE(m_run.ui->window()->height(), 900);
    }

    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void openTheSheet() {
        QVERIFY(m_run.resumePendingProject());
        QTRY_COMPARE(sheet().state().rows.size(), 3);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("rowCard")) != nullptr);
    }

    // "Search rows…" shows its field with the keyboard in it: typed letters filter the rows.
    void searchTakesWhatIsTyped() {
        openSheetMenu();
        QQuickItem* entry = m_run.ui->find(QStringLiteral("sheetMenuItem_search"));
        MenuDriver::scrollIntoView(entry);
        const QPoint at = RootWindowDriver::centre(entry);
        QTest::mouseClick(m_run.ui->window(), Qt::LeftButton, Qt::NoModifier, at);
        // The hand moves on over the entries below while the menu fades out.
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(m_run.ui->window(), at + QPoint(0, step * 10), 20);
        }
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = m_run.ui->find(QStringLiteral("sheetSearchField"))) != nullptr);
        // Once the menu has gone, with all it does as it closes, the field still has the keys.
        QTRY_VERIFY(!sheetMenuShown());
        QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(focusHolder()));
        for (const char key : QByteArray("Wall 2")) {
            QTest::keyClick(m_run.ui->window(), key);
        }
        QCOMPARE(field->property("text").toString(), u"Wall 2"_qs);
        QTRY_COMPARE(shownRows(), 1);
        choose(u"search"_qs);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("sheetSearchField")) == nullptr);
        QTRY_COMPARE(shownRows(), 3);
    }

    // Scrolled to its last entry and closed, the menu opens again at its first one.
    void menuReopensAtItsFirstEntry() {
        openSheetMenu();
        QQuickItem* last = m_run.ui->find(QStringLiteral("sheetMenuItem_clear"));
        QVERIFY(last != nullptr);
        MenuDriver::scrollIntoView(last);
        QQuickItem* first = m_run.ui->find(QStringLiteral("sheetMenuItem_price_list"));
        // The window is lower than the menu: at its end its first entry is out of sight.
        QVERIFY(!wholeInMenu(first));
        QTest::keyClick(m_run.ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheetMenuShown());

        openSheetMenu();
        first = m_run.ui->find(QStringLiteral("sheetMenuItem_price_list"));
        QVERIFY(RootWindowDriver::waitAtRest(first));
        QVERIFY(wholeInMenu(first));
        QTest::keyClick(m_run.ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheetMenuShown());
    }

    // Each entry of the row's menu has its icon beside its text, the delete entry's in its red;
    // each category its colour's dot; the new zone its plus.
    void cardMenusShowTheirMarks() {
        QQuickItem* card = m_run.ui->find(QStringLiteral("rowCard"));
        openCardMenu(card, u"rowMenu"_qs, u"rowDelete"_qs);
        const struct {
            const char* entry;
            const char* glyph;
        } rowEntries[] = {
            {"rowDuplicate", "copyFilled"}, {"rowDuplicateEmpty", "copy"}, {"rowDelete", "trash"}};
        for (const auto& expected : rowEntries) {
            QQuickItem* entry = m_run.ui->find(QString::fromLatin1(expected.entry));
            QVERIFY2(entry != nullptr, expected.entry);
            QQuickItem* icon = markBesideText(entry, u"Icon"_qs);
            QVERIFY2(icon != nullptr, expected.entry);
            QCOMPARE(icon->property("glyph").toString(), QString::fromLatin1(expected.glyph));
        }
        QQuickItem* remove = m_run.ui->find(QStringLiteral("rowDelete"));
        const QColor red = m_run.ui->find(QStringLiteral("rowDeleteIcon"), remove)
                               ->property("color")
                               .value<QColor>();
        QVERIFY2(red.red() > 150 && red.green() < 100 && red.blue() < 100, qPrintable(red.name()));
        closeMenu();

        openCardMenu(card, u"categoryChip"_qs, u"categoryChoice_custom_note"_qs);
        const struct {
            const char* value;
            QRgb colour;
        } categories[] = {{"demolition", 0xFFEF5350},
                          {"new_construction", 0xFF42A5F5},
                          {"custom_note", 0xFFFFA726}};
        for (const auto& expected : categories) {
            QQuickItem* entry =
                m_run.ui->find(u"categoryChoice_"_qs + QString::fromLatin1(expected.value));
            QVERIFY2(entry != nullptr, expected.value);
            QQuickItem* dot = markBesideText(entry, u"Dot"_qs);
            QVERIFY2(dot != nullptr, expected.value);
            QCOMPARE(dot->property("color").value<QColor>(), QColor::fromRgba(expected.colour));
        }
        closeMenu();

        openCardMenu(card, u"zoneChip"_qs, u"zoneChoice_new"_qs);
        QQuickItem* plus =
            markBesideText(m_run.ui->find(QStringLiteral("zoneChoice_new")), u"Icon"_qs);
        QVERIFY(plus != nullptr);
        QCOMPARE(plus->property("glyph").toString(), u"add"_qs);
        closeMenu();
    }

    // With a row selected, the bar's delete button shows its bin and its label reads on its red
    // in both themes.
    void selectionDeleteReads() {
        choose(u"bulk"_qs);
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = m_run.ui->find(QStringLiteral("rowSelect"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(box));
        m_run.ui->click(box);
        QQuickItem* remove = m_run.ui->find(QStringLiteral("selectionDelete"));
        QTRY_VERIFY(remove->isEnabled());
        // Read by its label: the style names its own text inside the button.
        const QString label = u'"' + remove->property("text").toString() + u'"';
        QStringList faults = ContrastAudit::faultsInBothThemes(mode(), m_run.ui->window());
        faults.removeIf([&label](const QString& fault) { return !fault.contains(label); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QQuickItem* icon = m_run.ui->find(QStringLiteral("selectionDeleteIcon"), remove);
        QVERIFY(icon != nullptr);
        QCOMPARE(icon->property("glyph").toString(), u"trash"_qs);
        m_run.ui->click("selectionClose");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("selectionDelete")) == nullptr);
    }

    // A message shown in one theme still reads once the user switches to the other.
    void messageReadsAcrossAThemeChange() {
        SnackBarHelper& snacks = m_run.container->snackBarHelperProvider();
        snacks.show(m_run.ui->window()->contentItem(), u"Modèle enregistré"_qs);
        QQuickItem* message = nullptr;
        QTRY_VERIFY((message = m_run.ui->find(QStringLiteral("snackBar"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(message));
        QStringList faults = ContrastAudit::faultsInBothThemes(mode(), m_run.ui->window());
        faults.removeIf([](const QString& fault) { return !fault.contains(u"(snackBar)"_qs); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        snacks.dismiss();
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("snackBar")) == nullptr);
    }

    // The new zone's and the template's fields say what they hold once filled.
    void sheetDialogFieldsKeepTheirNames() {
        openCardMenu(m_run.ui->find(QStringLiteral("rowCard")), u"zoneChip"_qs,
                     u"zoneChoice_new"_qs);
        m_run.ui->click("zoneChoice_new");
        // Each card has its dialog: the one shown is found by its fields.
        fillAndReadCaptions(
            {{u"newZoneNameInput"_qs, u"zone"_qs}, {u"newZoneFloorInput"_qs, u"floor"_qs}});
        m_run.ui->click("newZoneCancel");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("newZoneNameInput")) == nullptr);

        choose(u"save_template"_qs);
        QTRY_VERIFY(m_run.opened(QStringLiteral("saveTemplateDialog")));
        fillAndReadCaptions({{u"templateNameInput"_qs, u"templateName"_qs}});
        m_run.ui->click("templateNameCancel");
        QTRY_VERIFY(
            !m_run.popup(QStringLiteral("saveTemplateDialog"))->property("visible").toBool());
    }

    // So do the fields of a new price, of a variant's approval and of a price revision.
    void moduleDialogFieldsKeepTheirNames() {
        m_run.ui->clickAtRest(u"sheetModules"_qs);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("modulePanel")) != nullptr);
        // Half the window: room for every tab side by side.
        m_run.container->panelFractionProvider().set(PanelFractionNotifier::maximum);
        m_run.ui->clickAtRest(u"moduleTab_variants"_qs);
        m_run.ui->clickAtRest(u"variantNewPriceButton"_qs);
        QTRY_VERIFY(m_run.opened(QStringLiteral("variantNewPriceDialog")));
        fillAndReadCaptions({{u"newPriceDescriptionInput"_qs, u"description"_qs},
                             {u"newPriceQuantityInput"_qs, u"qty"_qs},
                             {u"newPriceUnitPriceInput"_qs, u"unitPrice"_qs},
                             {u"newPriceJustificationInput"_qs, u"justification"_qs},
                             {u"newPriceReferenceInput"_qs, u"priceReference"_qs}});
        m_run.ui->click("newPriceCancel");
        QTRY_VERIFY(
            !m_run.popup(QStringLiteral("variantNewPriceDialog"))->property("visible").toBool());

        m_run.ui->clickAtRest(u"variantSnapshotButton"_qs);
        QTRY_VERIFY(m_run.opened(QStringLiteral("variantQuestionDialog")));
        m_run.ui->click("variantSnapshotConfirm");
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_run.ui->find(QStringLiteral("variantCard"))) != nullptr);
        m_run.ui->click(m_run.ui->find(QStringLiteral("variantEditButton"), card));
        QTRY_VERIFY(m_run.opened(QStringLiteral("variantApprovalDialog")));
        fillAndReadCaptions({{u"approvedQuantityInput"_qs, u"approvedQuantity"_qs}});
        m_run.ui->click("approvedQuantityCancel");
        QTRY_VERIFY(
            !m_run.popup(QStringLiteral("variantApprovalDialog"))->property("visible").toBool());

        m_run.ui->clickAtRest(u"moduleTab_priceRevision"_qs);
        m_run.ui->clickAtRest(u"addRevisionButton"_qs);
        QTRY_VERIFY(m_run.opened(QStringLiteral("addRevisionDialog")));
        fillAndReadCaptions({{u"revisionDescriptionInput"_qs, u"description"_qs}});
        m_run.ui->click("revisionCancel");
        QTRY_VERIFY(
            !m_run.popup(QStringLiteral("addRevisionDialog"))->property("visible").toBool());
        m_run.container->activeModuleProvider().close();
    }

    // An archived project's sheet, opened from the dashboard, reads in both themes and still
    // takes nothing: switched off and dimmed.
    void readOnlySheetReads() {
        QQuickItem* navigator = m_run.ui->gateNavigator();
        m_run.ui->clickAtRest(u"mainHomeButton"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"welcomeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        m_run.ui->clickAtRest(u"dashboardCard"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        m_run.ui->clickAtRest(u"dashboardFilter_archived"_qs);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("dashboardFilter_archived"))
                        ->property("selected")
                        .toBool());
        m_run.ui->clickAtRest(u"projectCard_"_qs + m_archivedId);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("readOnlyBanner")) != nullptr);
        QQuickItem* description = nullptr;
        QTRY_VERIFY((description = m_run.ui->find(QStringLiteral("descriptionField"))) != nullptr);
        QTRY_VERIFY(description->property("text").toString().startsWith(u"Wall "_qs));
        QQuickItem* table = m_run.ui->find(QStringLiteral("computationTable"));
        QVERIFY(!table->isEnabled());
        QVERIFY(table->opacity() < 1.0);
        // The add button turns grey with the bar's other switched-off buttons.
        QQuickItem* add = m_run.ui->find(QStringLiteral("sheetAdd"));
        QVERIFY(add != nullptr && !add->isEnabled());
        const auto* addFill = add->property("background").value<QQuickItem*>();
        QVERIFY(addFill->property("color").value<QColor>() != QColor(u"#009688"_qs));
        const QStringList faults = ContrastAudit::faultsInBothThemes(mode(), m_run.ui->window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    static QList<ComputationRow> describedRows(const QString& projectId) {
        QList<ComputationRow> rows;
        for (int i = 1; i <= 3; ++i) {
            rows.append(ComputationRow{.id = projectId + QStringLiteral("-%1").arg(i),
                                       .projectId = projectId,
                                       .orderNumber = i,
                                       .description = QStringLiteral("Wall %1").arg(i),
                                       .category = CategoryType::newConstruction});
        }
        return rows;
    }

    ComputationNotifier& sheet() const { return m_run.container->computationNotifierProvider(); }
    ThemeModeNotifier& mode() const { return m_run.container->themeModeProvider(); }
    // Whether the sheet's menu, wide or compact, is on screen.
    bool sheetMenuShown() const {
        const QList<QObject*> menus =
            m_run.ui->root()->findChildren<QObject*>(QStringLiteral("sheetMenuPopup"));
        return std::any_of(menus.begin(), menus.end(),
                           [](const QObject* menu) { return menu->property("visible").toBool(); });
    }

    int shownRows() const {
        QQuickItem* list = m_run.ui->find(QStringLiteral("sheetList"));
        return list != nullptr ? list->property("count").toInt() : -1;
    }

    QString focusHolder() const {
        const QQuickItem* focused = m_run.ui->window()->activeFocusItem();
        return u"the focus is on "_qs +
               (focused != nullptr ? QString::fromLatin1(focused->metaObject()->className()) +
                                         u' ' + focused->objectName()
                                   : u"nothing"_qs);
    }

    void choose(const QString& value) const {
        MenuDriver::choose(*m_run.ui, QStringLiteral("sheetMenu"),
                           QStringLiteral("sheetMenuItem_") + value);
    }

    void openSheetMenu() const {
        m_run.ui->clickAtRest(u"sheetMenu"_qs);
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = m_run.ui->find(QStringLiteral("sheetMenuItem_price_list"))) !=
                    nullptr);
        QTRY_VERIFY(entry->property("menu").value<QObject*>()->property("opened").toBool());
    }

    // Whether the entry lies whole inside the part of the menu's list that shows.
    bool wholeInMenu(QQuickItem* entry) const {
        QQuickItem* list = entry->parentItem();
        while (list != nullptr && !list->inherits("QQuickFlickable")) {
            list = list->parentItem();
        }
        if (list == nullptr) {
            return false;
        }
        const QRectF place =
            entry->mapRectToItem(list, QRectF(0, 0, entry->width(), entry->height()));
        return place.top() >= -0.5 && place.bottom() <= list->height() + 0.5;
    }

    void openCardMenu(QQuickItem* card, const QString& opener, const QString& entry) const {
        QVERIFY(card != nullptr);
        QQuickItem* button = m_run.ui->find(opener, card);
        QVERIFY2(button != nullptr, qPrintable(opener));
        QVERIFY(RootWindowDriver::waitAtRest(button));
        m_run.ui->click(button);
        QQuickItem* item = nullptr;
        QTRY_VERIFY((item = m_run.ui->find(entry)) != nullptr);
        // The new zone is the last of many: the menu scrolls to it.
        MenuDriver::scrollIntoView(item);
    }

    void closeMenu() const {
        QTest::keyClick(m_run.ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("rowDelete")) == nullptr &&
                    m_run.ui->find(QStringLiteral("categoryChoice_demolition")) == nullptr &&
                    m_run.ui->find(QStringLiteral("zoneChoice_new")) == nullptr);
    }

    // The entry's icon or dot (named after the entry with `kind` behind), shown in front of
    // the entry's text on the same line, inside the entry; none when it is not.
    QQuickItem* markBesideText(QQuickItem* entry, const QString& kind) const {
        if (entry == nullptr) {
            return nullptr;
        }
        QQuickItem* mark = m_run.ui->find(entry->objectName() + kind, entry);
        const QString text = entry->property("text").toString();
        QQuickItem* label = nullptr;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (item->inherits("QQuickText") && item->isVisible() &&
                item->property("text").toString() == text) {
                label = item;
            }
            const QList<QQuickItem*> children = item->childItems();
            for (QQuickItem* child : children) {
                look(child);
            }
        };
        look(entry);
        if (mark == nullptr || label == nullptr || mark->width() < 1 || mark->height() < 1) {
            return nullptr;
        }
        const auto scene = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF markPlace = scene(mark);
        const QRectF labelPlace = scene(label);
        const QRectF entryPlace = scene(entry);
        const bool inFront = markPlace.right() <= labelPlace.left();
        const bool sameLine = qAbs(markPlace.center().y() - labelPlace.center().y()) < 4;
        return inFront && sameLine && entryPlace.contains(markPlace) ? mark : nullptr;
    }

    // Types into each field, then reads the caption above it: the named text.
    void fillAndReadCaptions(const QList<std::pair<QString, QString>>& fields) const {
        for (const auto& [name, key] : fields) {
            QQuickItem* field = nullptr;
            QTRY_VERIFY2((field = m_run.ui->find(name)) != nullptr, qPrintable(name));
            QVERIFY(RootWindowDriver::waitAtRest(field));
            m_run.ui->click(field);
            QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(name));
            for (const char character : QByteArray("12")) {
                QTest::keyClick(m_run.ui->window(), character);
            }
            QTRY_VERIFY(!field->property("text").toString().isEmpty());
            QCOMPARE(FieldCaption::above(field), m_run.container->trProvider().lookup(key));
        }
        // A picture of the dialog filled in, for a look on request.
        if (ViewShots::dark()) {
            mode().setDark();
            QTRY_COMPARE(m_run.ui->window()->color(), AppTheme::darkTheme().scaffold);
        }
        ViewShots::save(*m_run.ui, fields.constFirst().first);
        mode().setLight();
    }

    JourneyRun m_run;
    QString m_archivedId;
};

QTEST_MAIN(TestSheetControlsJourney)
#include "tst_sheet_controls_journey.moc"
