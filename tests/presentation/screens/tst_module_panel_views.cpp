#include "data/repositories/sal_repository_impl.h"
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/providers/contract/qe_config_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/screens/module_panel/module_tabs_model.h"
#include "presentation/theme/app_theme.h"
#include "support/amount_lines.h"
#include "support/layout_audit.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"
#include "support/view_shots.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// The module panel, its header and its divider placed as a desktop layout places them: the
// header at the right of a strip, the panel at the right of the body with the divider at its
// left edge, both as wide as the panel's share of the window gives and shown while a module is
// open; the panel is built as it opens. The sheet fills the rest, or, where a test reads the
// panel alone, its place stays blank.
QByteArray panelSceneOf(bool withSheet) {
    QByteArray qml = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        id: window
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.foreground: AppTheme.current.strongText
        readonly property real panelWidth: AppContainer.panelFractionProvider.widthOf(
                                               AppContainer.panelFractionProvider.fraction, width)
        readonly property bool panelShown: AppContainer.activeModuleProvider.activeModule !== ""
        Rectangle {
            id: strip
            width: parent.width
            height: 40
            color: AppTheme.current.surface
            Label {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.billOfQuantities
                font.weight: Font.DemiBold
            }
            ModulePanelHeader {
                visible: window.panelShown
                anchors.right: parent.right
                width: window.panelWidth
                height: parent.height
            }
        }
        Item {
            id: body
            anchors.top: strip.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            ComputationTable {
                visible: WITH_SHEET
                width: window.panelShown ? body.width - window.panelWidth - 8 : body.width
                height: body.height
            }
            PanelDivider {
                visible: window.panelShown
                x: body.width - window.panelWidth - width
                height: body.height
            }
            Loader {
                active: window.panelShown
                x: body.width - window.panelWidth
                width: window.panelWidth
                height: body.height
                sourceComponent: ModulePanel {}
            }
        }
    })";
    return qml.replace("WITH_SHEET", withSheet ? "true" : "false");
}
const QByteArray panelScene = panelSceneOf(true);

// The takeoff sheet on its page, first page of a navigator, as the window shows it.
const QByteArray sheetPageScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        property alias navigator: navigator
        AppNavigator {
            id: navigator
            anchors.fill: parent
            Component.onCompleted: navigator.start(Routes.takeoff.page, {})
        }
    })";

struct Scene {
    Scene(const QByteArray& qml, QSize size, const QList<ComputationRow>& rows = {}) {
        if (!rows.isEmpty()) {
            workspace.seedRows(rows);
        }
        driver = std::make_unique<RootWindowDriver>(qml, size);
    }

    bool shown(const QString& name) {
        return driver->exposed() && waitUntil([&] { return driver->find(name) != nullptr; });
    }
    ModulePanelNotifier& modules() { return workspace.container.activeModuleProvider(); }
    PanelFractionNotifier& fraction() { return workspace.container.panelFractionProvider(); }

    Workspace workspace;
    std::unique_ptr<RootWindowDriver> driver;
};

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The part of the window that shows the item: the box of its nearest clipping parent.
QRectF shownPart(const QQuickItem* item) {
    const QQuickItem* up = item->parentItem();
    while (up != nullptr && !up->clip()) {
        up = up->parentItem();
    }
    return up != nullptr ? sceneBox(up) : sceneBox(item->window()->contentItem());
}

// Whether all of the item shows, within its nearest clipping parent.
bool wholeInView(const QQuickItem* item) {
    return item != nullptr && shownPart(item).adjusted(-1, -1, 1, 1).contains(sceneBox(item));
}

// What the window's layout audit finds cut or out of reach in the module tabs.
QStringList tabFaults(QQuickWindow* window) {
    QStringList faults = LayoutAudit::faults(window);
    faults.removeIf([](const QString& fault) { return !fault.contains(u"moduleTab"); });
    return faults;
}

// A bill of one item at 1 234 567,89 under a long description and its measurement a fifth
// beyond it: the longest figures the contract screens show.
QList<ComputationRow> rowsInMillions() {
    ComputationRow bill = RowSamples::bareRow(QStringLiteral("b1"), projectA, 1);
    bill.description = QStringLiteral("Reinforced concrete C25/30 for foundation beams");
    bill.manualQuantity = 1.0;
    bill.unitPrice = 1234567.89;
    ComputationRow measured = bill;
    measured.id = QStringLiteral("m1");
    measured.orderNumber = 2;
    measured.isAccounting = true;
    measured.manualQuantity = 1.2;
    return {bill, measured};
}

// What a module's screen shows in the millions beside rowsInMillions(): a closed certificate,
// revisions beyond and within their tolerance, the coefficients with an hourly rate, and the
// framework's discount, safety costs and variant balance.
void seedMillions(Workspace& w, ModuleType module) {
    switch (module) {
    case ModuleType::sal:
        syncAwait(SalRepositoryImpl(w.db).insert(
            Sal{.projectId = projectA,
                .salNumber = 12,
                .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                .periodEnd = QDateTime(QDate(2026, 12, 31), QTime(0, 0)),
                .closedAt = QDateTime(QDate(2027, 1, 4), QTime(9, 0)),
                .previousAmount = 1234567.89,
                .currentAmount = 1234567.89,
                .totalAmount = 2469135.78,
                .withholdingPercent = 0.5,
                .withholdingAmount = 12345.68,
                .netPayable = 2456790.10,
                .discountPercent = 12.5,
                .rowCount = 1234,
                .isSigned = true,
                .notes = QString()}));
        break;
    case ModuleType::priceRevision:
        w.container.priceRevisionProvider().addRevision(
            {.description = u"Reinforcing steel B450C in bars, placed"_qs,
             .contractPrice = 1234.56,
             .actualPrice = 1481.47,
             .quantity = 5000,
             .aleaPercent = 7.5});
        w.container.priceRevisionProvider().addRevision({.description = u"Copper cable"_qs,
                                                         .contractPrice = 1234567.89,
                                                         .actualPrice = 1234567.89,
                                                         .quantity = 1,
                                                         .aleaPercent = 5});
        break;
    case ModuleType::priceAnalysis: {
        ProjectConfigNotifier& project = w.container.projectConfigNotifierProvider();
        syncAwait(project.updateConfig(
            project.state().config.copyWith({.hourlyRate = 1234567.89, .kSg = 1.15, .kUi = 1.1})));
        break;
    }
    case ModuleType::quadroEconomico: {
        VariantRecord record;
        record.id = QStringLiteral("v1");
        record.projectId = projectA;
        record.description = QStringLiteral("Reinforced concrete");
        record.baselineQuantity = 1000.0;
        record.approvedQuantity = 990.0;
        record.unitPrice = 1234.56;
        syncAwait(VariantRepositoryImpl(w.db).insert(record));
        syncAwait(w.container.variantNotifierProvider().loadVariants(projectA));
        w.container.qeConfigProvider().setDiscount(12.5);
        w.container.qeConfigProvider().setSafetyCosts(123456.78);
        break;
    }
    case ModuleType::libretto:
    case ModuleType::variants:
        break;
    }
}

// How a certificate card lays out its three amounts: whether they stand on one row, whether
// each stands below the one before, and the tallest band of the card's content that shows
// nothing, between the lines of its texts and its boxes or below the last; a height kept from
// another layout shows as one taller than the content's spacing.
struct SalCardLayout {
    bool oneRow = false;
    bool stacked = false;
    double emptyBand = 0;
    double spacing = 0;
};

// The boxes of the texts' lines and of the rectangles shown below `item`.
void collectDrawn(const QQuickItem* item, QList<QRectF>& boxes) {
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->inherits("QQuickText")) {
            // A text drawn from its top shows nothing below its lines, however tall its box.
            QRectF lines = sceneBox(child);
            lines.setHeight(std::min(lines.height(), child->property("contentHeight").toDouble()));
            boxes.append(lines);
        } else if (child->inherits("QQuickRectangle")) {
            boxes.append(sceneBox(child));
        }
        collectDrawn(child, boxes);
    }
}

SalCardLayout salCardLayout(QQuickItem* card) {
    const auto top = [&](const char* name) {
        return sceneBox(RootWindowDriver::findIn(card, QString::fromLatin1(name))).top();
    };
    const double previous = top("salCardPrevious");
    const double current = top("salCardCurrent");
    const double total = top("salCardTotal");
    const QQuickItem* content = RootWindowDriver::findIn(card, u"salCardContent"_qs);
    QList<QRectF> boxes;
    collectDrawn(content, boxes);
    std::ranges::sort(boxes, {}, &QRectF::top);
    const QRectF area = sceneBox(content);
    double reached = area.top();
    double band = 0;
    for (const QRectF& box : boxes) {
        band = std::max(band, box.top() - reached);
        reached = std::max(reached, box.bottom());
    }
    band = std::max(band, area.bottom() - reached);
    return {.oneRow = previous == current && current == total,
            .stacked = previous < current && current < total,
            .emptyBand = band,
            .spacing = content->property("spacing").toDouble()};
}

// One module screen as a page of its own filling the window, as the summary is shown and as
// the framework's page form lays itself out.
QByteArray pageSceneOf(const char* screen, const char* properties) {
    return QByteArrayLiteral(R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.foreground: AppTheme.current.strongText
        )") +
           screen + QByteArrayLiteral(" { anchors.fill: parent; ") + properties +
           QByteArrayLiteral(" }\n    }");
}

// What every line of a screen shows with figures in the millions: seedMillions(), and for the
// variants a baseline frozen from the bill with one item approved beyond it.
void seedEveryLine(Workspace& w, ModuleType module) {
    seedMillions(w, module);
    if (module == ModuleType::libretto) {
        // An item measured without a bill row reads 999%; one measured at 50 times a plan
        // of 1 reads 5000%; one measured far past a tiny plan writes some 300 digits.
        ComputationNotifier& sheet = w.container.computationNotifierProvider();
        QVERIFY(syncAwait(
            sheet.addRow({.description = u"Extra excavation"_qs,
                          .unitPrice = 12.5,
                          .isAccounting = true,
                          .measurementDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0))})));
        for (const auto& [description, planned, executed] :
             {std::tuple{u"Backfill"_qs, 1.0, 50.0}, std::tuple{u"Blinding"_qs, 1e-290, 1e9}}) {
            QVERIFY(
                syncAwait(sheet.addRow({.description = description, .manualQuantity = planned})));
            QVERIFY(syncAwait(sheet.addRow(
                {.description = description, .manualQuantity = executed, .isAccounting = true})));
        }
    }
    if (module == ModuleType::variants) {
        VariantNotifier& variants = w.container.variantNotifierProvider();
        syncAwait(variants.snapshotBaseline(projectA));
        syncAwait(variants.approveVariant(variants.state().records.at(0).id, 1.25));
    }
}

// The panel's narrowest and widest share of a desktop window, 288 and 720 pixels, and its
// narrowest share of the narrowest window it opens in, 180 pixels that its least width raises.
const QList<std::pair<QSize, double>> panelWidths{{{1440, 900}, PanelFractionNotifier::minimum},
                                                  {{1440, 900}, PanelFractionNotifier::maximum},
                                                  {{900, 700}, PanelFractionNotifier::minimum}};

} // namespace

// CTest runs its functions in three parts (tests/CMakeLists.txt): a new function goes into one.
class TestModulePanelViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // Another tab switches the panel, the open one's own tab closes it, and so does the
    // header's close button; the header names the open module.
    void tabsAndCloseButton() {
        Scene scene(panelScene, {1440, 900});
        scene.workspace.container.languageNotifierProvider().setState(LanguageType::en);
        scene.modules().open(ModuleType::libretto);
        QVERIFY(scene.shown(QStringLiteral("modulePanel")));
        QVERIFY(scene.shown(QStringLiteral("librettoScreen")));
        scene.driver->clickAtRest(QStringLiteral("moduleTab_sal"));
        QTRY_COMPARE(scene.modules().state(), std::optional(ModuleType::sal));
        QVERIFY(scene.shown(QStringLiteral("salScreen")));
        QCOMPARE(scene.driver->find(QStringLiteral("salScreen"))->property("embedded").toBool(),
                 true);
        QCOMPARE(
            scene.driver->find(QStringLiteral("modulePanelTitle"))->property("text").toString(),
            u"SAL History");

        scene.driver->clickAtRest(QStringLiteral("moduleTab_sal"));
        QTRY_VERIFY(!scene.modules().state());
        QTRY_VERIFY(scene.driver->find(QStringLiteral("modulePanel")) == nullptr);

        scene.modules().open(ModuleType::variants);
        QTRY_VERIFY(scene.driver->find(QStringLiteral("modulePanelClose")) != nullptr);
        scene.driver->clickAtRest(QStringLiteral("modulePanelClose"));
        QTRY_VERIFY(!scene.modules().state());
    }

    // Dragging the divider gives the panel the window's width to the right of the pointer,
    // within 0.2 … 0.5 of it; the strip shows the drag while it lasts.
    void dividerFollowsThePointer_data() {
        QTest::addColumn<double>("pointerAt");
        QTest::addColumn<double>("fraction");
        QTest::newRow("90 %") << 0.9 << 0.2;
        QTest::newRow("10 %") << 0.1 << 0.5;
        QTest::newRow("65 %") << 0.65 << 0.35;
    }
    void dividerFollowsThePointer() {
        QFETCH(double, pointerAt);
        QFETCH(double, fraction);
        Scene scene(panelScene, {1440, 900});
        scene.modules().open(ModuleType::libretto);
        QVERIFY(scene.shown(QStringLiteral("panelDivider")));
        QQuickItem* divider = scene.driver->find(QStringLiteral("panelDivider"));
        QCOMPARE(divider->width(), 8.0);
        QCOMPARE(divider->property("dragging").toBool(), false);

        QQuickWindow* window = scene.driver->window();
        const QPoint from = RootWindowDriver::centre(divider);
        const QPoint to(qRound(pointerAt * window->width()), from.y());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        QVERIFY(divider->property("dragging").toBool());
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(window, from + (to - from) * step / 5);
        }
        QVERIFY(divider->property("dragging").toBool());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(scene.fraction().fraction(), fraction);
        QVERIFY(!divider->property("dragging").toBool());
        QCOMPARE(scene.driver->find(QStringLiteral("modulePanel"))->width(),
                 fraction * window->width());
    }

    // From 900 pixels the modules button opens the measurement book beside the sheet and is
    // then gone; below, it pushes the book's page and leaves the panel closed.
    void modulesButtonByWindowWidth() {
        {
            Scene scene(sheetPageScene, {900, 700});
            QVERIFY(scene.shown(QStringLiteral("sheetModules")));
            scene.driver->click(QStringLiteral("sheetModules"));
            QCOMPARE(scene.modules().state(), std::optional(ModuleType::libretto));
            QTRY_VERIFY(scene.driver->find(QStringLiteral("sheetModules")) == nullptr);
            scene.modules().close();
            QTRY_VERIFY(scene.driver->find(QStringLiteral("sheetModules")) != nullptr);
        }
        Scene scene(sheetPageScene, {899, 700});
        scene.workspace.container.languageNotifierProvider().setState(LanguageType::en);
        QVERIFY(scene.shown(QStringLiteral("sheetModules")));
        auto* navigator = scene.driver->root()->property("navigator").value<QQuickItem*>();
        scene.driver->click(QStringLiteral("sheetModules"));
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"modulePage");
        QVERIFY(RootWindowDriver::settle(navigator));
        QVERIFY(!scene.modules().state());
        QCOMPARE(RootWindowDriver::depth(navigator), 2);
        QQuickItem* page = RootWindowDriver::currentPage(navigator);
        auto* bar = page->property("header").value<QQuickItem*>();
        QCOMPARE(bar->property("title").toString(), u"Libretto");
        QQuickItem* body = RootWindowDriver::findIn(page, QStringLiteral("librettoScreen"));
        QVERIFY(body != nullptr);
        QCOMPARE(body->height(), page->height() - bar->height());
    }

    // The six tabs share the bar in equal widths, in the modules' order, all of them in view at
    // the panel's narrowest and widest share in each language, and at the narrowest share of a
    // 900 px window, where the panel keeps its least width; in the desktop window at every
    // share between them too. A name longer than its tab is cut with an ellipsis, and the tab
    // gives the module's full name as its tooltip and its accessible name; at the widest share
    // every name reads whole. The last tab opens with a click at once. Pictures at each share
    // in QB_VIEW_THEME, on request.
    void sixEqualTabsInView_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("share");
        for (const char* language : {"fr", "en", "it"}) {
            for (const auto& [window, share] : panelWidths) {
                QTest::addRow("%s %d px %d %%", language, window.width(), qRound(share * 100))
                    << QString::fromLatin1(language) << window << share;
            }
        }
    }
    void sixEqualTabsInView() {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        QFETCH(double, share);
        Scene scene(panelScene, window);
        if (ViewShots::dark()) {
            scene.workspace.container.themeModeProvider().setDark();
            QTRY_COMPARE(scene.driver->window()->color(), AppTheme::darkTheme().scaffold);
        }
        scene.workspace.container.languageNotifierProvider().setCode(language);
        const ModuleTabsModel names(scene.modules(),
                                    scene.workspace.container.languageNotifierProvider());
        const auto tabOf = [&](int row) {
            return scene.driver->find(u"moduleTab_"_qs +
                                      names.index(row).data(ModuleTabsModel::NameRole).toString());
        };
        // What keeps the six tabs from showing side by side, equal and named in full, at the
        // panel's width now; "" once nothing does.
        const auto tabsFault = [&](bool namesWhole) -> QString {
            const double panelWidth =
                PanelFractionNotifier::widthOf(scene.fraction().fraction(), window.width());
            QQuickItem* panel = scene.driver->find(QStringLiteral("modulePanel"));
            if (panel == nullptr || qAbs(panel->width() - panelWidth) > 0.5) {
                return u"the panel is not %1 px wide yet"_qs.arg(panelWidth);
            }
            QRectF before;
            for (int row = 0; row < names.rowCount(); ++row) {
                const QQuickItem* tab = tabOf(row);
                const QString fullLabel =
                    names.index(row).data(ModuleTabsModel::FullLabelRole).toString();
                if (tab == nullptr || !wholeInView(tab)) {
                    return fullLabel + u": out of view"_qs;
                }
                const QRectF box = sceneBox(tab);
                if (row > 0 &&
                    (box.left() < before.right() || qAbs(box.width() - before.width()) > 0.5)) {
                    return fullLabel + u": not beside the previous tab at its width"_qs;
                }
                if (LayoutAudit::toolTipOf(tab) != fullLabel ||
                    LayoutAudit::accessibleNameOf(tab) != fullLabel) {
                    return fullLabel +
                           u": named \"%1\", tooltip \"%2\""_qs.arg(
                               LayoutAudit::accessibleNameOf(tab), LayoutAudit::toolTipOf(tab));
                }
                const auto* label = tab->property("contentItem").value<QQuickItem*>();
                if (label->property("elide").toInt() != Qt::ElideRight) {
                    return fullLabel + u": its name is not cut with an ellipsis"_qs;
                }
                if (namesWhole && label->property("truncated").toBool()) {
                    return fullLabel + u": its name is cut"_qs;
                }
                before = box;
            }
            const QStringList faults = tabFaults(scene.driver->window());
            return faults.join(u"; "_qs);
        };
        const auto tabsInView = [&](bool namesWhole, QString& fault) {
            RootWindowDriver::restingIn([&] { return tabOf(names.rowCount() - 1); }, 5000);
            return waitUntil([&] {
                fault = tabsFault(namesWhole);
                return fault.isEmpty();
            });
        };

        scene.fraction().set(share);
        scene.modules().open(ModuleType::libretto);
        QVERIFY(scene.shown(QStringLiteral("moduleTab_libretto")));
        QString fault;
        QVERIFY2(tabsInView(share == PanelFractionNotifier::maximum, fault), qPrintable(fault));
        ViewShots::save(*scene.driver, u"module_tabs_%1_%2px_%3"_qs.arg(language)
                                           .arg(window.width())
                                           .arg(qRound(share * 100)));
        scene.driver->clickAtRest(QStringLiteral("moduleTab_priceAnalysis"));
        QTRY_COMPARE(scene.modules().state(), std::optional(ModuleType::priceAnalysis));
        QVERIFY(scene.shown(QStringLiteral("priceAnalysisScreen")));

        if (window.width() == 1440 && share == PanelFractionNotifier::minimum) {
            for (double between = share + 0.05; between < PanelFractionNotifier::maximum;
                 between += 0.05) {
                scene.fraction().set(between);
                QVERIFY2(tabsInView(false, fault),
                         qPrintable(QString::number(qRound(between * 100)) + u" %: "_qs + fault));
            }
        }
    }

    // Every text of the contract screens reads whole in the panel in each language, at the
    // panel's narrowest and widest share and at the narrowest share of a 900 px window, in a
    // fresh project and with figures in the millions:
    // a name or an amount may wrap, and nothing is cut or out of reach. Pictures of each case
    // in QB_VIEW_THEME, on request.
    void contractScreensReadWhole_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("millions");
        QTest::addColumn<QString>("shown");
        const QList<std::tuple<ModuleType, const char*, const char*>> screens{
            {ModuleType::libretto, "librettoHeader", "librettoItemCard"},
            {ModuleType::sal, "salScreen", "salCard"},
            {ModuleType::priceRevision, "noRevisions", "revisionWithinAlea"},
            {ModuleType::priceAnalysis, "kSgInput", "kSgInput"},
            {ModuleType::quadroEconomico, "qeTotalWorks", "qeVariantBalance"}};
        for (const auto& [module, fresh, inMillions] : screens) {
            for (const auto& [window, share] : panelWidths) {
                for (const bool millions : {false, true}) {
                    QTest::addRow("%s %d px %d %% %s", qPrintable(toString(module)), window.width(),
                                  qRound(share * 100), millions ? "millions" : "fresh")
                        << toString(module) << window << share << millions
                        << QString::fromLatin1(millions ? inMillions : fresh);
                }
            }
        }
    }
    void contractScreensReadWhole() {
        QFETCH(QString, module);
        QFETCH(QSize, window);
        QFETCH(double, share);
        QFETCH(bool, millions);
        QFETCH(QString, shown);
        const ModuleType open = fromString<ModuleType>(module);
        Scene scene(panelSceneOf(false), window,
                    millions ? rowsInMillions() : QList<ComputationRow>{});
        if (millions) {
            seedMillions(scene.workspace, open);
        }
        scene.workspace.settledSheet();
        if (ViewShots::dark()) {
            scene.workspace.container.themeModeProvider().setDark();
            QTRY_COMPARE(scene.driver->window()->color(), AppTheme::darkTheme().scaffold);
        }
        scene.fraction().set(share);
        scene.modules().open(open);
        QVERIFY(scene.shown(shown));
        // One screen read in each language in turn, as a user who switches it would see it.
        for (const QString& language : {u"fr"_qs, u"en"_qs, u"it"_qs}) {
            scene.workspace.container.languageNotifierProvider().setCode(language);
            QVERIFY(RootWindowDriver::waitAtRest(scene.driver->find(shown)));
            QStringList faults;
            const bool whole = waitUntil([&] {
                faults = LayoutAudit::faults(scene.driver->window());
                return faults.isEmpty();
            });
            ViewShots::save(*scene.driver, u"%1_panel_%2_%3px_%4_%5"_qs.arg(module, language)
                                               .arg(window.width())
                                               .arg(qRound(share * 100))
                                               .arg(millions ? u"millions" : u"fresh"));
            QVERIFY2(whole, qPrintable(language + u": "_qs + faults.join(u"; "_qs)));

            // A certificate's amounts stand side by side where the card is wide and one above
            // the other where it is narrow, and the card is as tall as what it shows.
            if (open == ModuleType::sal && millions) {
                const bool wide = share == PanelFractionNotifier::maximum;
                SalCardLayout card;
                const bool laidOut = waitUntil([&] {
                    card = salCardLayout(scene.driver->find(shown));
                    return (wide ? card.oneRow : card.stacked) &&
                           card.emptyBand <= card.spacing + 1;
                });
                QVERIFY2(laidOut,
                         qPrintable(language + u": one row %1, stacked %2, empty band %3 px"_qs
                                                   .arg(card.oneRow)
                                                   .arg(card.stacked)
                                                   .arg(card.emptyBand)));
            }
        }
    }

    // Every amount of every module screen stands on its own line, inside the line's bounds,
    // as the screen first shows it with figures in the millions: in the panel at its
    // narrowest and widest share and at the narrowest share of a 900 px window, and the
    // summary and the framework's page form as pages of a phone and a desktop window. Nothing
    // is resized, switched or laid out again before the reading.
    void amountsStandOnTheirLines_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("shown");
        const QList<std::pair<ModuleType, const char*>> panelScreens{
            {ModuleType::libretto, "librettoItemCard"},
            {ModuleType::sal, "salCard"},
            {ModuleType::variants, "variantCard"},
            {ModuleType::priceRevision, "revisionWithinAlea"},
            {ModuleType::priceAnalysis, "kSgInput"},
            {ModuleType::quadroEconomico, "qeVariantBalance"}};
        for (const auto& [module, shown] : panelScreens) {
            for (const auto& [window, share] : panelWidths) {
                QTest::addRow("%s %d px %d %%", qPrintable(toString(module)), window.width(),
                              qRound(share * 100))
                    << toString(module) << QByteArray() << window << share
                    << QString::fromLatin1(shown);
            }
        }
        const QList<std::tuple<ModuleType, QByteArray, const char*>> pages{
            {ModuleType::quadroEconomico, pageSceneOf("QuadroEconomicoScreen", "embedded: false"),
             "qeGrandTotal"},
            {ModuleType::libretto, pageSceneOf("SummaryScreen", ""), "summaryTopRows"}};
        for (const auto& [module, page, shown] : pages) {
            for (const QSize window : {QSize(390, 844), QSize(1440, 900)}) {
                QTest::addRow("%s page %d px", shown, window.width())
                    << toString(module) << page << window << 0.0 << QString::fromLatin1(shown);
            }
        }
    }
    void amountsStandOnTheirLines() {
        QFETCH(QString, module);
        QFETCH(QByteArray, page);
        QFETCH(QSize, window);
        QFETCH(double, share);
        QFETCH(QString, shown);
        const ModuleType open = fromString<ModuleType>(module);
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        w.seedRows(rowsInMillions());
        w.settledSheet();
        seedEveryLine(w, open);
        w.container.panelFractionProvider().set(share > 0 ? share : PanelFractionNotifier::initial);
        RootWindowDriver driver(page.isEmpty() ? panelSceneOf(false) : page, window);
        QVERIFY(driver.exposed());
        if (page.isEmpty()) {
            w.container.activeModuleProvider().open(open);
        }
        QVERIFY(waitUntil([&] { return driver.find(shown) != nullptr; }));
        QVERIFY(RootWindowDriver::waitAtRest(driver.find(shown)));
        const AmountLines::Reading lines = AmountLines::read(driver.window()->contentItem());
        QVERIFY2(lines.amounts > 0, "no amount shown");
        QVERIFY2(lines.misplaced.isEmpty(), qPrintable(lines.misplaced.join(u"; "_qs)));
    }

    // Pictures of the panel beside a sheet for a look, only when QB_VIEW_SHOTS names a
    // folder: a desktop window with the panel at 0.3 of the width, light and dark, and the
    // sheet alone once the panel is closed.
    void shotsForALook() {
        const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        QList<ComputationRow> rows = numbered(8);
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].description = QStringLiteral("Wall %1").arg(i + 1);
            rows[i].unitPrice = 12.5 * (i + 1);
        }
        Scene scene(panelScene, {1440, 900}, rows);
        scene.workspace.container.languageNotifierProvider().setState(LanguageType::en);
        scene.modules().open(ModuleType::quadroEconomico);
        QVERIFY(scene.shown(QStringLiteral("modulePanel")));
        for (const bool dark : {false, true}) {
            if (dark) {
                scene.workspace.container.themeModeProvider().setDark();
            } else {
                scene.workspace.container.themeModeProvider().setLight();
            }
            QTest::qWait(500);
            const QString name = QStringLiteral("%1/module_panel_1440x900_%2.png")
                                     .arg(QString::fromLocal8Bit(dir), dark ? u"dark" : u"light");
            QVERIFY(scene.driver->grab().save(name));
        }
        scene.modules().close();
        QTest::qWait(300);
        QVERIFY(scene.driver->grab().save(QStringLiteral("%1/module_panel_closed_1440x900_dark.png")
                                              .arg(QString::fromLocal8Bit(dir))));
    }

    // Pictures of the variant screen in the panel with a few records, only when QB_VIEW_SHOTS
    // names a folder: a desktop window at the panel's narrowest and widest share, light and
    // dark.
    void variantShotsForALook() {
        const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        QList<ComputationRow> rows = numbered(3);
        const QStringList descriptions{"Excavation", "Reinforced concrete footing",
                                       "Brick wall 25 cm"};
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].description = descriptions[i];
            rows[i].manualQuantity = 10.0 * (i + 1);
            rows[i].unitPrice = 12.5 * (i + 1);
        }
        Scene scene(panelScene, {1440, 900}, rows);
        scene.workspace.container.languageNotifierProvider().setState(LanguageType::en);
        scene.workspace.settledSheet();
        VariantNotifier& variants = scene.workspace.container.variantNotifierProvider();
        syncAwait(variants.snapshotBaseline(projectA));
        syncAwait(variants.approveVariant(variants.state().records[0].id, 36.5));
        syncAwait(variants.addNewPrice("Dewatering pump", "Water table higher than surveyed",
                                       "DEI 2025 - A.01.10", 2, 450));
        scene.modules().open(ModuleType::variants);
        QVERIFY(scene.shown(QStringLiteral("variantCard")));
        for (const double share :
             {PanelFractionNotifier::minimum, PanelFractionNotifier::maximum}) {
            scene.fraction().set(share);
            for (const bool dark : {false, true}) {
                if (dark) {
                    scene.workspace.container.themeModeProvider().setDark();
                } else {
                    scene.workspace.container.themeModeProvider().setLight();
                }
                QTest::qWait(500); // pictures only: the new share and theme are drawn
                const QString name = QStringLiteral("%1/variants_panel_%2_1440x900_%3.png")
                                         .arg(QString::fromLocal8Bit(dir))
                                         .arg(qRound(share * 100))
                                         .arg(dark ? u"dark" : u"light");
                QVERIFY(scene.driver->grab().save(name));
            }
        }
    }
};

QTEST_MAIN(TestModulePanelViews)
#include "tst_module_panel_views.moc"
