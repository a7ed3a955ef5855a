#include "presentation/providers/percent_notifier.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// The grand total bar at the foot of a window, in a column as the sheet holds it.
const QByteArray scene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import QtQuick.Layouts
    import Quillbrook.App
    ApplicationWindow {
        width: 900; height: 844; visible: true
        color: AppTheme.current.scaffold
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Item { Layout.fillWidth: true; Layout.fillHeight: true }
            GrandTotalBar { Layout.fillWidth: true }
        }
    })";

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// The grand total bar laid out at a phone's, a tablet's and a desktop's width.
class TestGrandTotalBarView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    // A layout that never settles says so only as a warning ("Polish loop detected"): it fails.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void settlesAtEveryWidth_data() {
        QTest::addColumn<int>("opening");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("tax");
        // The total's digits, whatever the grouping and the decimal mark.
        QTest::addColumn<QString>("digits");
        for (const int opening : {390, 1440}) {
            QTest::addRow("ordinary, opened at %d", opening)
                << opening << 23.1 << 18.5 << 0.0 << 0.0 << u"42735"_qs;
            QTest::addRow("ordinary with margin and tax, opened at %d", opening)
                << opening << 23.1 << 18.5 << 10.0 << 22.0 << u"57350"_qs;
            QTest::addRow("widest, opened at %d", opening)
                << opening << -1e9 << 90000.0 << 0.0 << 0.0 << u"-9000000000000000"_qs;
            QTest::addRow("widest with margin and tax, opened at %d", opening)
                << opening << -1e9 << 67000.0 << 10.0 << 22.0 << u"-8991400000000000"_qs;
        }
    }
    // Opened on a phone or a desktop and taken through every change of width among a phone's,
    // a tablet's and a desktop's: the bar settles each time, its total and its label are drawn
    // whole inside the window, and on a phone the chips stand on a line of their own above the
    // total, beside it from a tablet's width.
    void settlesAtEveryWidth() {
        QFETCH(int, opening);
        QFETCH(double, length);
        QFETCH(double, unitPrice);
        QFETCH(double, margin);
        QFETCH(double, tax);
        QFETCH(QString, digits);
        AppWorkspace w;
        ComputationRow row = RowSamples::bareRow(u"r1"_qs, projectA, 1);
        row.length = length;
        row.unitPrice = unitPrice;
        w.seedRows({row});
        w.openProject(projectA);
        w.settledSheet();
        w.container.marginPercentProvider().set(margin);
        w.container.tax2PercentProvider().set(tax);
        RootWindowDriver driver(scene, {opening, 844});
        QVERIFY(driver.exposed());
        // Every change of width among the three: each narrowing and each widening.
        for (const int width : {opening, 390, 834, 1440, 834, 390, 1440, 390}) {
            driver.window()->resize(width, 844);
            QQuickItem* amount = nullptr;
            QTRY_VERIFY((amount = driver.find(u"grandTotalAmount"_qs)) != nullptr);
            QVERIFY(RootWindowDriver::waitAtRest(amount));
            QQuickItem* bar = driver.find(u"grandTotalBar"_qs);
            QTRY_COMPARE(bar->width(), double(width));
            QVERIFY(RootWindowDriver::waitAtRest(amount));
            const QString at = QStringLiteral("at %1: ").arg(width);

            QString shown = amount->property("text").toString();
            shown.remove(QRegularExpression(u"[^0-9-]"_qs));
            QVERIFY2(shown.contains(digits), qPrintable(at + shown));
            const double drawnWidth = amount->property("contentWidth").toReal();
            const QRectF own = sceneRect(amount);
            const QRectF drawn(own.right() - drawnWidth, own.top(), drawnWidth,
                               amount->property("contentHeight").toReal());
            const QString where = at + QStringLiteral("total drawn %1 wide in %2 at %3..%4")
                                           .arg(drawnWidth)
                                           .arg(own.width())
                                           .arg(drawn.left())
                                           .arg(drawn.right());
            QVERIFY2(!amount->property("truncated").toBool(), qPrintable(where));
            QVERIFY2(drawnWidth <= amount->width() + 1, qPrintable(where));
            QVERIFY2(sceneRect(bar).adjusted(-1, -1, 1, 1).contains(drawn), qPrintable(where));

            QQuickItem* label = driver.find(u"grandTotalLabel"_qs);
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(at + u"label cut"_qs));
            QVERIFY2(sceneRect(label).right() <= drawn.left() + 1,
                     qPrintable(at + u"label under the total"_qs));

            const QRectF chip = sceneRect(driver.find(u"percentChip"_qs));
            if (width < 600) {
                QVERIFY2(chip.bottom() <= own.top() + 1, qPrintable(at + u"chips not above"_qs));
            } else {
                QVERIFY2(chip.bottom() > own.top() && chip.top() < own.bottom(),
                         qPrintable(at + u"chips not beside"_qs));
                QVERIFY2(chip.right() <= drawn.left() + 1,
                         qPrintable(at + u"chips under the total"_qs));
            }
        }
    }
};

QTEST_MAIN(TestGrandTotalBarView)
#include "tst_grand_total_bar_view.moc"
