#include "core/enums/module_type.h"
#include "domain/entities/figure_bounds.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/app/app_workspace.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/tool_tips.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)
Q_DECLARE_METATYPE(ComputationRowChanges)

namespace {

/// The project screen alone in a window over a fresh run with one pending project open.
struct ScreenView {
    explicit ScreenView(int width, bool readOnly = false, int rows = 0) {
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        const auto manager = w.container.configLifecycleManagerProvider();
        project = syncAwait(manager->createNewDraft());
        QList<ComputationRow> seeded;
        for (int i = 1; i <= rows; ++i) {
            seeded.append(ComputationRow{.id = QStringLiteral("r%1").arg(i),
                                         .projectId = project.draftId,
                                         .orderNumber = i,
                                         .description = QStringLiteral("Wall %1").arg(i),
                                         .category = CategoryType::newConstruction});
        }
        w.seedRows(seeded);
        if (!syncAwait(w.container.projectConfigNotifierProvider().updateConfig(
                project.toProjectConfig()))) {
            qFatal("the project did not open");
        }
        w.settledSheet();
        const QByteArray scene = QByteArrayLiteral(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Controls.Material
            import Quillbrook.App
            ApplicationWindow {
                visible: true
                color: AppTheme.current.scaffold
                property alias screen: screen
                Component.onCompleted: WindowRules.installTapToUnfocus(this)
                MainOperativeScreen { id: screen; anchors.fill: parent; isReadOnly: %1 }
                SnackBarHost { anchors.fill: parent }
            })")
                                     .replace("%1", readOnly ? "true" : "false");
        ui = std::make_unique<RootWindowDriver>(scene, QSize(width, 800));
    }

    bool shown() {
        return ui->exposed() && waitUntil([this] {
                   return !sheet().isBusy() && ui->find(QStringLiteral("mainOperativeScreen"));
               });
    }

    ComputationNotifier& sheet() { return w.container.computationNotifierProvider(); }
    QQuickItem* find(const QString& name) const { return ui->find(name); }
    QQuickItem* slot(const QString& name) const {
        // Found whether shown or not: the slots' geometry is checked in both states.
        return ui->root()->findChild<QQuickItem*>(name);
    }
    void resize(int width) const {
        ui->window()->resize(width, 800);
        QTRY_COMPARE(ui->window()->width(), width);
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        QTest::keyClick(ui->window(), key, modifiers);
    }
    /// Whether the keyboard's focus lies inside the sheet.
    bool focusInSheet() const {
        QQuickItem* table = find(QStringLiteral("computationTable"));
        for (QQuickItem* item = ui->window()->activeFocusItem(); item != nullptr;
             item = item->parentItem()) {
            if (item == table) {
                return true;
            }
        }
        return false;
    }

    void hover(const QQuickItem* item) const {
        QTest::mouseMove(
            ui->window(),
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    AppWorkspace w;
    ConfigDraft project;
    std::unique_ptr<RootWindowDriver> ui;
};

} // namespace

// The project screen offscreen: its layouts by width, the panel's slots, the keyboard, and
// the read-only form of an archived project.
class TestMainOperativeScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void widestFiguresStayInsideTheirBoxes_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 390;
        QTest::newRow("desktop") << 1440;
    }
    // The widest figures the sheet admits, a row's amount and quantity, its total in the
    // details and the grand total with its margin and tax lines, are each drawn whole inside
    // their own box and the window, and the row's description and the total's label keep their
    // room.
    void widestFiguresStayInsideTheirBoxes() {
        QFETCH(int, width);
        ScreenView view(width, false, 1);
        QVERIFY(view.shown());
        // The largest quantity at the price that takes the amount to the largest, negative.
        ComputationRow widest = view.sheet().state().rows.constFirst();
        widest.length = -FigureBounds::maxMeasure;
        widest.unitPrice = FigureBounds::maxAmount / FigureBounds::maxMeasure;
        QVERIFY(syncAwait(view.sheet().updateRow(widest)));
        view.w.container.marginPercentProvider().set(10.0);
        view.w.container.tax2PercentProvider().set(22.0);
        view.ui->clickAtRest(u"detailsChip"_qs);
        QQuickItem* details =
            RootWindowDriver::restingIn([&view] { return view.find(u"detailsTotal"_qs); }, 20000);
        QVERIFY(details != nullptr);
        QQuickItem* bar = view.find(u"grandTotalBar"_qs);
        QVERIFY(bar != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(bar));

        const QRectF window(QPointF(0, 0), view.ui->window()->size());
        const auto sceneRect = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // The text's glyphs, placed by its alignment in its own box, inside the box around it.
        const auto expectWhole = [&](const QString& name, const QString& figure) {
            QQuickItem* text = view.find(name);
            QVERIFY2(text != nullptr, qPrintable(name));
            // Its digits, whatever the grouping and the decimal mark.
            const QString shown = text->property("text").toString();
            QString digits = shown;
            digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
            QVERIFY2(digits.contains(figure), qPrintable(name + u": "_qs + shown));
            const double drawnWidth = text->property("contentWidth").toReal();
            const double drawnHeight = text->property("contentHeight").toReal();
            const QRectF own = sceneRect(text);
            const bool right =
                (text->property("effectiveHorizontalAlignment").toInt() & Qt::AlignRight) != 0;
            const QRectF drawn(right ? own.right() - drawnWidth : own.left(), own.top(), drawnWidth,
                               drawnHeight);
            const QRectF box = sceneRect(text->parentItem()).adjusted(-1, -1, 1, 1);
            const QString where = QStringLiteral("%1 drawn %2x%3 at %4,%5 in %6,%7 %8x%9")
                                      .arg(name)
                                      .arg(drawn.width())
                                      .arg(drawn.height())
                                      .arg(drawn.left())
                                      .arg(drawn.top())
                                      .arg(box.left())
                                      .arg(box.top())
                                      .arg(box.width())
                                      .arg(box.height());
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(where + u" cut"_qs));
            QVERIFY2(drawnWidth <= text->width() + 1 && drawnHeight <= text->height() + 1,
                     qPrintable(where));
            QVERIFY2(box.contains(drawn), qPrintable(where));
            QVERIFY2(window.contains(drawn), qPrintable(where));
        };
        const QString widestAmount = u"-9000000000000000"_qs; // with its cents
        expectWhole(u"rowAmount"_qs, widestAmount);
        expectWhole(u"rowQuantity"_qs, u"-1000000000"_qs);
        expectWhole(u"detailsTotal"_qs, widestAmount);
        // The card's figures stay on the card.
        const QRectF card = sceneRect(view.find(u"rowCard"_qs)).adjusted(-1, -1, 1, 1);
        for (const QString& name : {u"rowAmount"_qs, u"rowQuantity"_qs}) {
            QVERIFY2(card.contains(sceneRect(view.find(name))), qPrintable(name));
        }
        // The description keeps its room beside the amount.
        QVERIFY(view.find(u"descriptionField"_qs)->width() >= 100);
        expectWhole(u"grandTotalAmount"_qs, u"-"_qs);
        // Beside it, the total's label keeps its words.
        QVERIFY(!view.find(u"grandTotalLabel"_qs)->property("truncated").toBool());
        for (const QString& line : {u"subtotalLine"_qs, u"marginLine"_qs, u"taxLine"_qs}) {
            QQuickItem* shown = view.find(line);
            QVERIFY2(shown != nullptr, qPrintable(line));
            // The amount is the line's second text, after its label.
            QQuickItem* amount = shown->childItems().value(1);
            QVERIFY2(amount != nullptr, qPrintable(line));
            amount->setObjectName(line + u"Amount"_qs);
            expectWhole(line + u"Amount"_qs, u"-"_qs);
        }
    }

    void detailsDrawEveryAdmittedFigureWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<ComputationRowChanges>("figures");
        // A manual quantity frees the dimensions and the multiplier from the quantity's bound:
        // each may be as wide as a measure is.
        const ComputationRowChanges measures{.multiplier = -999999999.5,
                                             .length = -999999999.9999,
                                             .width = -999999999.9999,
                                             .height = -999999999.9999,
                                             .unitPrice = 90000.0,
                                             .manualQuantity = 999999999.99};
        const ComputationRowChanges price{.unitPrice = 89999999999999.99, .manualQuantity = 1.0};
        // The quantity the dimensions give, as the quantity field's hint.
        const ComputationRowChanges hint{.length = -999999999.9999, .unitPrice = 90000.0};
        for (const int width : {390, 1440}) {
            QTest::addRow("measures, %d", width) << width << measures;
            QTest::addRow("price, %d", width) << width << price;
            QTest::addRow("quantity hint, %d", width) << width << hint;
        }
    }
    // The widest figures the sheet admits in a row's details are each drawn whole, at a
    // phone's width as at a desktop's: every field's figure or hint and every text fits the box
    // it is drawn in, none shortened, and the details stay inside the card.
    void detailsDrawEveryAdmittedFigureWhole() {
        QFETCH(int, width);
        QFETCH(ComputationRowChanges, figures);
        ScreenView view(width, false, 1);
        QVERIFY(view.shown());
        QVERIFY(syncAwait(view.sheet().updateRow(view.sheet().state().rows[0].copyWith(figures))));
        view.ui->clickAtRest(u"detailsChip"_qs);
        QQuickItem* details = RootWindowDriver::restingIn(
            [&view] { return view.find(u"rowDetailsEditor"_qs); }, 20000);
        QVERIFY(details != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(view.find(u"detailsTotal"_qs)));
        const auto sceneRect = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF card = sceneRect(view.find(u"rowCard"_qs)).adjusted(-1, -1, 1, 1);
        QStringList faults;
        int fields = 0;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (!item->isVisible() || item->opacity() <= 0.01) {
                return;
            }
            const QString text = item->property("text").toString();
            const QString name = item->objectName().isEmpty()
                                     ? QString::fromLatin1(item->metaObject()->className())
                                     : item->objectName();
            if (item->inherits("QQuickTextInput") && item->width() > 0) {
                ++fields;
                // What the field shows lies within its padding, the suffix beside it.
                const double room = item->width() - item->property("leftPadding").toReal() -
                                    item->property("rightPadding").toReal();
                if (item->property("contentWidth").toReal() > room + 1.0) {
                    faults.append(QStringLiteral("%1 \"%2\" is %3 wide in %4")
                                      .arg(name, text)
                                      .arg(item->property("contentWidth").toReal())
                                      .arg(room));
                }
                if (!card.contains(sceneRect(item))) {
                    faults.append(name + u" lies outside its card"_qs);
                }
            } else if (item->inherits("QQuickText") && !text.isEmpty() && item->width() > 0) {
                const bool wraps = item->property("wrapMode").toInt() != 0;
                if (item->property("truncated").toBool() ||
                    (!wraps && item->property("contentWidth").toReal() > item->width() + 1.0)) {
                    faults.append(QStringLiteral("%1 \"%2\" is cut: %3 wide in %4")
                                      .arg(name, text)
                                      .arg(item->property("contentWidth").toReal())
                                      .arg(item->width()));
                }
                if (!card.contains(sceneRect(item))) {
                    faults.append(name + u" \""_qs + text + u"\" lies outside its card"_qs);
                }
            }
            for (QQuickItem* child : item->childItems()) {
                look(child);
            }
        };
        look(details);
        // A picture for a look when QB_VIEW_SHOTS names a folder.
        if (const QByteArray shots = qgetenv("QB_VIEW_SHOTS"); !shots.isEmpty()) {
            view.ui->window()->grabWindow().save(
                QDir(QString::fromLocal8Bit(shots))
                    .filePath(QStringLiteral("details_%1_%2.png")
                                  .arg(QString::fromLatin1(QTest::currentDataTag())
                                           .replace(QRegularExpression(u"\\W+"_qs), u"_"_qs))
                                  .arg(width)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_qs)));
        QVERIFY(fields >= 6);
    }

    // The header strip and the panel come with the desktop width only; the bottom bar is there
    // at every width. The panel takes the fraction of the window, the divider stands at its
    // left edge and the sheet fills the rest.
    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("599") << 599 << false;
        QTest::newRow("600") << 600 << false;
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        ScreenView view(width);
        view.w.container.activeModuleProvider().open(ModuleType::libretto);
        QVERIFY(view.shown());
        QCOMPARE(view.find(u"moduleHeaderStrip"_qs) != nullptr, desktop);
        QVERIFY(view.find(u"projectActionBar"_qs) != nullptr);
        QQuickItem* panel = view.slot(u"modulePanelSlot"_qs);
        QQuickItem* divider = view.slot(u"panelDividerSlot"_qs);
        QQuickItem* header = view.slot(u"modulePanelHeaderSlot"_qs);
        QVERIFY(panel && divider && header);
        QCOMPARE(panel->isVisible(), desktop);
        QCOMPARE(divider->isVisible(), desktop);
        QCOMPARE(header->isVisible(), desktop);
        QCOMPARE(view.find(u"modulePanel"_qs) != nullptr, desktop);
        QQuickItem* table = view.find(u"computationTable"_qs);
        if (!desktop) {
            QCOMPARE(table->width(), double(width));
            return;
        }
        // At 900 pixels the first share, 270 pixels, is below the panel's least width.
        QTRY_COMPARE(panel->width(), std::max(0.3 * width, 288.0));
        QCOMPARE(divider->width(), 8.0);
        QCOMPARE(divider->x() + divider->width(), panel->x());
        QCOMPARE(panel->x() + panel->width(), double(width));
        QCOMPARE(table->width(), divider->x());
        QCOMPARE(header->width(), panel->width());
        QCOMPARE(header->mapToScene({0, 0}).x(), panel->mapToScene({0, 0}).x());
        // Closed, the sheet takes the whole width again.
        view.w.container.activeModuleProvider().close();
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(table->width(), double(width));
    }

    // Narrowed below 900 pixels the panel goes; widened again it comes back with the same
    // module and fraction, at the new width.
    void panelSurvivesNarrowing() {
        ScreenView view(1200);
        view.w.container.activeModuleProvider().open(ModuleType::sal);
        view.w.container.panelFractionProvider().set(0.4);
        QVERIFY(view.shown());
        QQuickItem* panel = view.slot(u"modulePanelSlot"_qs);
        QTRY_COMPARE(panel->width(), 480.0);
        view.resize(800);
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(view.w.container.activeModuleProvider().activeModuleName(), u"sal"_qs);
        QCOMPARE(view.w.container.panelFractionProvider().fraction(), 0.4);
        view.resize(1000);
        QTRY_VERIFY(panel->isVisible());
        QTRY_COMPARE(panel->width(), 400.0);
        QCOMPARE(view.w.container.activeModuleProvider().activeModuleName(), u"sal"_qs);
    }

    // A tip shows while the pointer rests on its control and goes when it leaves, when the
    // control is pressed, or after its time, whatever became of the pointer's leave.
    void tipsGo_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("control");
        QTest::newRow("projects list, phone") << 390 << "mainHomeButton";
        QTest::newRow("module tab") << 1440 << "moduleTab_sal";
    }
    void tipsGo() {
        QFETCH(int, width);
        QFETCH(QString, control);
        ScreenView view(width);
        view.w.container.activeModuleProvider().open(ModuleType::libretto);
        QVERIFY(view.shown());
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = view.find(control)) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(button));
        // A tip that goes after its time: the test waits on that time, not on the product's.
        QVERIFY(ToolTips::setTiming(button, 100, 1000));
        const QPoint away =
            view.find(u"computationTable"_qs)->mapToScene(QPointF(20, 200)).toPoint();

        view.hover(button);
        QTRY_VERIFY(ToolTips::shown(button));
        QTest::mouseMove(view.ui->window(), away);
        QTRY_VERIFY(!ToolTips::shown(button));

        // Left alone on the control, the tip goes after its time.
        view.hover(button);
        QTRY_VERIFY(ToolTips::shown(button));
        QTRY_VERIFY(!ToolTips::shown(button));

        if (control.startsWith(u"moduleTab")) {
            // A press opens the module: the tip would lie over it.
            QTest::mouseMove(view.ui->window(), away);
            view.hover(button);
            QTRY_VERIFY(ToolTips::shown(button));
            view.ui->click(button);
            QTRY_VERIFY(!ToolTips::shown(button));
            QCOMPARE(view.w.container.activeModuleProvider().activeModuleName(), u"sal"_qs);
        }
    }

    // Ctrl+N adds an empty new-construction row priced 0; Ctrl+Z takes it back, Ctrl+Shift+Z
    // and Ctrl+Y bring it again.
    void shortcutsAddUndoRedo() {
        ScreenView view(1000);
        QVERIFY(view.shown());
        view.keys(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(view.sheet().state().rows.size(), 1);
        QTRY_VERIFY(!view.sheet().isBusy());
        const ComputationRow row = view.sheet().state().rows.first();
        QVERIFY(row.category == CategoryType::newConstruction);
        QCOMPARE(row.description, QString());
        QCOMPARE(row.unitPrice, 0.0);
        view.keys(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(view.sheet().state().rows.size(), 0);
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(view.sheet().state().rows.size(), 1);
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(view.sheet().state().rows.size(), 0);
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(view.sheet().state().rows.size(), 1);
    }

    // In a text field Ctrl+Z takes back the field's own typing, not the sheet's last change:
    // the field's undo reaches the sheet as a new edit, so nothing is left to redo there.
    void undoInATextFieldIsTheFields() {
        ScreenView view(1000, false, 1);
        QVERIFY(view.shown());
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = view.find(u"descriptionField"_qs)) != nullptr);
        view.ui->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(view.ui->window(), Qt::Key_End);
        QTest::keyClick(view.ui->window(), 'x');
        QTest::keyClick(view.ui->window(), 'y');
        QTRY_COMPARE(view.sheet().state().rows.first().description, u"Wall 1xy"_qs);
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(field->property("text").toString() != u"Wall 1xy"_qs);
        QTRY_COMPARE(view.sheet().state().rows.first().description,
                     field->property("text").toString());
        QTRY_VERIFY(!view.sheet().isBusy());
        QVERIFY(!view.sheet().undoRedo().canRedo());
        QCOMPARE(view.sheet().state().rows.size(), 1);
    }

    // A length typed into its field, then Tab: the next field has nothing of its own to take
    // back, so the keys undo and redo the sheet's steps, typed to the window as a user types.
    void undoKeysAfterTabAreTheSheets_data() {
        QTest::addColumn<QKeyCombination>("redo");
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z")
            << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    }
    void undoKeysAfterTabAreTheSheets() {
        QFETCH(QKeyCombination, redo);
        ScreenView view(1000, false, 1);
        QVERIFY(view.shown());
        const auto length = [&view] { return view.sheet().state().rows.first().length; };
        QTRY_VERIFY(view.find(u"detailsChip"_qs) != nullptr);
        view.ui->click("detailsChip");
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = view.find(u"detailsLengthInput"_qs)) != nullptr);
        view.ui->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(view.ui->window(), '2');
        QTRY_COMPARE(length(), std::optional(2.0));
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(Qt::Key_Tab, Qt::NoModifier);
        QTRY_VERIFY(!field->hasActiveFocus());
        QQuickItem* next = view.ui->window()->activeFocusItem();
        QVERIFY(next != nullptr && next->inherits("QQuickTextInput"));

        view.keys(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(length(), std::nullopt);
        QTRY_VERIFY(!view.sheet().isBusy());
        view.keys(redo.key(), redo.keyboardModifiers());
        QTRY_COMPARE(length(), std::optional(2.0));
        QTRY_VERIFY(!view.sheet().isBusy());
        QCOMPARE(view.ui->window()->activeFocusItem(), next);
    }

    // Escape, and a tap on a card's background or on the sheet's empty area, end the field's
    // editing: the keys are the sheet's again.
    void leavingAFieldGivesTheKeysBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << u"escape"_qs;
        QTest::newRow("card background") << u"card"_qs;
        QTest::newRow("empty sheet") << u"sheet"_qs;
    }
    void leavingAFieldGivesTheKeysBack() {
        QFETCH(QString, how);
        ScreenView view(1000, false, 1);
        QVERIFY(view.shown());
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = view.find(u"descriptionField"_qs)) != nullptr);
        view.ui->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        view.keys(Qt::Key_End, Qt::NoModifier);
        QTest::keyClick(view.ui->window(), 'x');
        QTRY_COMPARE(view.sheet().state().rows.first().description, u"Wall 1x"_qs);
        QTRY_VERIFY(!view.sheet().isBusy());
        QQuickItem* card = view.find(u"rowCard"_qs);
        if (how == u"escape") {
            view.keys(Qt::Key_Escape, Qt::NoModifier);
        } else if (how == u"card") {
            const QPointF corner =
                card->mapToScene(QPointF(card->width() * 0.75, card->height() - 4));
            QTest::mouseClick(view.ui->window(), Qt::LeftButton, Qt::NoModifier, corner.toPoint());
        } else {
            const QPointF below = card->mapToScene(QPointF(card->width() / 2, card->height() + 60));
            QTest::mouseClick(view.ui->window(), Qt::LeftButton, Qt::NoModifier, below.toPoint());
        }
        QTRY_VERIFY(!field->hasActiveFocus());
        QQuickItem* focused = view.ui->window()->activeFocusItem();
        QVERIFY(focused == nullptr || !focused->inherits("QQuickTextInput"));
        view.keys(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(view.sheet().state().rows.first().description, u"Wall 1"_qs);
        QTRY_COMPARE(field->property("text").toString(), u"Wall 1"_qs);
    }

    // Completing and archiving ask first: cancelling leaves the project pending, the confirm
    // button closes it as asked.
    void closingAsksFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<QString>("confirmKey");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("doneKey");
        QTest::newRow("complete") << u"completeProjectButton"_qs << u"completeProjectConfirm"_qs
                                  << u"completeProject"_qs << int(ConfigStatus::completed)
                                  << u"projectCompleted"_qs;
        QTest::newRow("archive") << u"archiveProjectButton"_qs << u"archiveConfirmContent"_qs
                                 << u"archiveAction"_qs << int(ConfigStatus::archived)
                                 << u"configurationArchived"_qs;
    }
    void closingAsksFirst() {
        QFETCH(QString, button);
        QFETCH(QString, messageKey);
        QFETCH(QString, confirmKey);
        QFETCH(int, closed);
        QFETCH(QString, doneKey);
        ScreenView view(1000, false, 1);
        QVERIFY(view.shown());
        const AppLocalizations texts = view.w.container.trProvider();
        const auto manager = view.w.container.configLifecycleManagerProvider();
        const auto status = [&] {
            return syncAwait(manager->draftRepository().loadDraftById(view.project.draftId))
                ->status;
        };
        const ConfigStatus pending = status();

        QQuickItem* yes = nullptr;
        view.ui->click(button);
        QTRY_VERIFY((yes = view.find(u"projectConfirmYes"_qs)) != nullptr);
        // The question is in place once its opening transition ended.
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        QCOMPARE(view.find(u"projectConfirmMessage"_qs)->property("text").toString(),
                 texts.lookup(messageKey));
        QCOMPARE(yes->property("text").toString(), texts.lookup(confirmKey));
        view.ui->click(u"projectConfirmNo"_qs);
        QTRY_VERIFY(view.find(u"projectConfirmYes"_qs) == nullptr);
        QVERIFY(status() == pending);

        view.ui->click(button);
        QTRY_VERIFY((yes = view.find(u"projectConfirmYes"_qs)) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        view.ui->click(yes);
        QTRY_COMPARE(int(status()), closed);
        // The closing ends with its message, and only then answers the screen: the screen and
        // its engine must outlive that answer.
        QTRY_COMPARE(view.w.container.snackBarHelperProvider().message(), texts.lookup(doneKey));
    }

    // An archived project's screen: dimmed sheet, grey bar with its badge, no menu, no panel,
    // the banner at the bottom; no shortcut works and Tab never reaches a field.
    void readOnlyRefusesEveryChange_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1440;
        QTest::newRow("phone") << 390;
    }
    void readOnlyRefusesEveryChange() {
        QFETCH(int, width);
        ScreenView view(width, true, 2);
        view.w.container.activeModuleProvider().open(ModuleType::libretto);
        QVERIFY(view.shown());
        QVERIFY(view.find(u"archivedBadge"_qs) != nullptr);
        QVERIFY(view.find(u"mainMenuButton"_qs) == nullptr);
        QVERIFY(view.find(u"projectActionBar"_qs) == nullptr);
        QQuickItem* banner = view.find(u"readOnlyBanner"_qs);
        QVERIFY(banner != nullptr);
        QQuickItem* table = view.find(u"computationTable"_qs);
        QCOMPARE(table->opacity(), 0.9);
        QVERIFY(!view.slot(u"modulePanelSlot"_qs)->isVisible());
        const QPointF bannerTop = banner->mapToScene({0, 0});
        const QPointF tableBottom = table->mapToScene({0, table->height()});
        // Right under the sheet, never over its grand total: in place of the bottom bar on a
        // desktop, along the sheet's bottom edge on smaller widths.
        QCOMPARE(bannerTop.y(), tableBottom.y());
        QCOMPARE(banner->mapToScene({0, banner->height()}).y(),
                 double(view.ui->window()->height()));

        for (int press = 0; press < 12; ++press) {
            QTest::keyClick(view.ui->window(), Qt::Key_Tab);
            QVERIFY(!view.focusInSheet());
        }
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = view.find(u"descriptionField"_qs)) != nullptr);
        view.ui->click(field);
        QVERIFY(!field->hasActiveFocus());
        view.keys(Qt::Key_N, Qt::ControlModifier);
        view.keys(Qt::Key_Z, Qt::ControlModifier);
        view.keys(Qt::Key_Y, Qt::ControlModifier);
        QTest::qWait(300);
        QVERIFY(!view.sheet().isBusy());
        QCOMPARE(view.sheet().state().rows.size(), 2);
        QVERIFY(!view.sheet().undoRedo().canUndo());
    }
};

QTEST_MAIN(TestMainOperativeScreen)
#include "tst_main_operative_screen.moc"
