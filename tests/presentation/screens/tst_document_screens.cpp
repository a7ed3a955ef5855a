#include "presentation/providers/language_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/fake_platform.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// One document screen as the first page of a navigator, as the window shows it.
const QByteArray screenScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.foreground: AppTheme.current.strongText
        property string screenFile
        AppNavigator {
            id: navigator
            anchors.fill: parent
        }
        SnackBarHost {
            anchors.fill: parent
        }
        function open(file) {
            navigator.start(Qt.resolvedUrl("qrc:/qt/qml/Quillbrook/App/" + file), {})
        }
    })";

ComputationRow priced(int order, double amount, const QString& section = {},
                      CategoryType category = CategoryType::newConstruction) {
    ComputationRow row =
        RowSamples::bareRow(QStringLiteral("r%1").arg(order), projectA, order, category);
    row.description = QStringLiteral("Row %1 with a description").arg(order);
    row.manualQuantity = 1;
    row.unitPrice = amount;
    row.sectionName = section;
    return row;
}

/// A project with its client and technician, and a sheet that shows every block.
QList<ComputationRow> fullSheet() {
    QList<ComputationRow> rows{priced(1, 1200, u"masonry"_qs, CategoryType::demolition),
                               priced(2, 800, u"Wing A"_qs),
                               priced(3, 450, u"plumbing"_qs),
                               priced(4, 300),
                               priced(5, 95, {}, CategoryType::customNote),
                               priced(6, 60, u"Wing B"_qs)};
    rows[0].laborPercent = 40;
    rows[0].materialPercent = 45;
    rows[0].equipmentPercent = 10;
    rows[0].overheadPercent = 5;
    rows[1].laborPercent = 30;
    rows[1].materialPercent = 60;
    rows[1].isSafety = true;
    rows[2].notes = u"Check the riser"_qs;
    rows[2].zoneName = u"Ground floor"_qs;
    return rows;
}

struct Screen {
    Screen(const QString& file, const QList<ComputationRow>& rows, QSize size = {900, 800}) {
        w.seedRows(rows);
        ProjectConfig config = ProjectConfig::empty().copyWith({.projectId = projectA});
        config.country = u"Italia"_qs;
        config.city = u"Torino"_qs;
        config.clientName = u"Jean"_qs;
        config.clientSurname = u"Dupont"_qs;
        config.technicianName = u"Amélie"_qs;
        config.technicianSurname = u"Koné"_qs;
        config.technicianTitle = u"Ingénieure"_qs;
        config.hourlyRate = 25;
        syncAwait(w.container.projectConfigNotifierProvider().updateConfig(config));
        w.container.languageNotifierProvider().setCode(u"en"_qs);
        w.settledSheet();
        driver = std::make_unique<RootWindowDriver>(screenScene, size);
        QMetaObject::invokeMethod(driver->root(), "open", Q_ARG(QVariant, file));
    }
    bool shown(const QString& name) {
        return driver->exposed() && QTest::qWaitFor([&] { return driver->find(name) != nullptr; });
    }
    SnackBarHelper& snacks() { return w.container.snackBarHelperProvider(); }
    /// For looking at the screen by eye: QB_SHOTS=<folder> saves it in each size and theme.
    void shoot(const QString& name) {
        const QString folder = qEnvironmentVariable("QB_SHOTS");
        if (folder.isEmpty()) {
            return;
        }
        for (const bool dark : {false, true}) {
            dark ? w.container.themeModeProvider().setDark()
                 : w.container.themeModeProvider().setLight();
            for (const QSize size : {QSize(390, 844), QSize(834, 1112), QSize(1440, 900)}) {
                driver->window()->resize(size);
                QTest::qWait(300);
                driver->grab().save(QStringLiteral("%1/%2_%3x%4_%5.png")
                                        .arg(folder, name)
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(dark ? u"dark"_qs : u"light"_qs));
            }
        }
        w.container.themeModeProvider().setLight();
    }

    Workspace w;
    std::unique_ptr<RootWindowDriver> driver;
};

} // namespace

class TestDocumentScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void summaryShowsEveryBlockAndFollowsTheMargin() {
        Screen s(u"SummaryScreen.qml"_qs, fullSheet());
        QVERIFY(s.shown(u"summaryScreen"_qs));
        for (const QString& name :
             {u"summaryHours"_qs, u"summarySafety"_qs, u"summaryCostByType"_qs,
              u"summaryMarginHint"_qs, u"summaryTopRowsTitle"_qs}) {
            QVERIFY2(s.driver->find(name) != nullptr, qPrintable(name));
        }
        QVERIFY(s.driver->find(u"summaryMargin"_qs) == nullptr);
        s.shoot(u"summary"_qs);
        s.w.container.marginPercentProvider().set(10);
        QTRY_VERIFY(s.driver->find(u"summaryMargin"_qs) != nullptr);
        QVERIFY(s.driver->find(u"summaryMarginHint"_qs) == nullptr);
        s.shoot(u"summary_margin"_qs);

        s.driver->click(u"summaryExportButton"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(s.snacks().message().startsWith(u"PDF generated"_qs), 20000);
        QVERIFY(s.snacks().message().endsWith(u".pdf"_qs));
    }

    void emptySummaryLeavesOutItsBlocks() {
        Screen s(u"SummaryScreen.qml"_qs, {});
        QVERIFY(s.shown(u"summaryScreen"_qs));
        for (const QString& name : {u"summaryHours"_qs, u"summarySafety"_qs,
                                    u"summaryCostByType"_qs, u"summaryTopRowsTitle"_qs}) {
            QVERIFY2(s.driver->find(name) == nullptr, qPrintable(name));
        }
        s.driver->click(u"summaryExportButton"_qs);
        QTRY_COMPARE(s.snacks().message(), u"No data to export."_qs);
        s.shoot(u"summary_empty"_qs);
    }

    void emptyPreviewCannotExport() {
        Screen s(u"PreviewScreen.qml"_qs, {});
        QVERIFY(s.shown(u"previewEmpty"_qs));
        QVERIFY(s.driver->find(u"previewTable"_qs) == nullptr);
        QVERIFY(!s.driver->find(u"previewExportButton"_qs)->isEnabled());
    }

    // In a window narrower than the table plus its padding the table scrolls sideways, while
    // the header and the totals keep to the window.
    void previewTableScrollsSideways_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideways");
        QTest::newRow("831 px") << 831 << true;
        QTest::newRow("1200 px") << 1200 << false;
    }
    void previewTableScrollsSideways() {
        QFETCH(int, width);
        QFETCH(bool, sideways);
        Screen s(u"PreviewScreen.qml"_qs, fullSheet(), {width, 900});
        QVERIFY(s.shown(u"previewTable"_qs));
        QQuickItem* table = s.driver->find(u"previewTable"_qs);
        QTRY_COMPARE(table->property("contentWidth").toDouble() > table->width(), sideways);
        QQuickItem* header = s.driver->find(u"previewHeader"_qs);
        QQuickItem* totals = s.driver->find(u"previewTotals"_qs);
        QVERIFY(header != nullptr && totals != nullptr);
        const QRectF headerBox = header->mapRectToScene(header->boundingRect());
        QVERIFY(headerBox.left() >= 0 && headerBox.right() <= width);
        if (sideways) {
            table->setProperty("contentX", 40);
            QTRY_COMPARE(table->property("contentX").toDouble(), 40.0);
            QCOMPARE(header->mapRectToScene(header->boundingRect()), headerBox);
            const QRectF totalsBox = totals->mapRectToScene(totals->boundingRect());
            QVERIFY(totalsBox.right() <= width);
        }
    }

    void previewExportsAndOpensThePdf() {
        Screen s(u"PreviewScreen.qml"_qs, fullSheet(), {1000, 1000});
        auto opener = std::make_shared<FakeDesktopOpener>();
        s.w.container.replacePlatform({.desktopOpener = opener});
        QVERIFY(s.shown(u"previewFooter"_qs));
        QVERIFY(s.driver->find(u"previewSignatureSpace"_qs) != nullptr);
        s.shoot(u"preview"_qs);
        s.driver->click(u"previewExportButton"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(s.snacks().message().startsWith(u"PDF generated"_qs), 20000);
        QCOMPARE(s.snacks().actionLabel(), u"Print / Save"_qs);
        s.snacks().triggerAction();
        QCOMPARE(opener->opened.size(), 1);
        QVERIFY(opener->opened[0].toLocalFile().endsWith(u".pdf"_qs));
        QVERIFY(QFile::exists(opener->opened[0].toLocalFile()));
        // The preview stays open.
        QVERIFY(s.driver->find(u"previewScreen"_qs) != nullptr);
    }
};

QTEST_MAIN(TestDocumentScreens)
#include "tst_document_screens.moc"
