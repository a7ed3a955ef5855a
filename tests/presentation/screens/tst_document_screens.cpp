#include "presentation/providers/language_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/screens/summary/summary_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/takeoff_table.h"
#include "support/amount_lines.h"
#include "support/contrast_audit.h"
#include "support/fake_platform.h"
#include "support/figure_parts.h"
#include "support/layout_audit.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"
#include "support/view_shots.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThreadPool>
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

/// The widest figures the summary can show: one row of each category, the three adding up to
/// the largest total the sheet admits, each with hours and cost shares.
QList<ComputationRow> widestSheet() {
    QList<ComputationRow> rows{priced(1, 3e13, u"masonry"_qs),
                               priced(2, 3e13, u"plumbing"_qs, CategoryType::demolition),
                               priced(3, 3e13, {}, CategoryType::customNote)};
    for (ComputationRow& row : rows) {
        row.laborPercent = 30;
        row.materialPercent = 50;
        row.equipmentPercent = 15;
        row.overheadPercent = 5;
    }
    rows[1].isSafety = true;
    return rows;
}

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void collectNamed(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (!item->isVisible()) {
        return;
    }
    if (item->objectName() == name) {
        found << item;
    }
    for (QQuickItem* child : item->childItems()) {
        collectNamed(child, name, found);
    }
}

/// The text's own faults: drawn past its box, cut, or broken inside a word.
QStringList textFaults(const QQuickItem* text, const QRectF& line) {
    QStringList faults;
    const QString what = text->property("text").toString();
    if (!line.contains(sceneBox(text))) {
        faults << what + QStringLiteral(" lies outside its line");
    }
    if (text->property("contentWidth").toReal() > text->width() + 1.0 ||
        text->property("contentHeight").toReal() > text->height() + 1.0 ||
        text->property("truncated").toBool()) {
        faults << what + QStringLiteral(" does not fit its box");
    }
    if (text->property("lineCount").toInt() > what.split(u' ', Qt::SkipEmptyParts).size()) {
        faults << what + QStringLiteral(" is broken inside a word");
    }
    return faults;
}

/// What is wrong with the category lines as drawn: each line's count and amount side by side,
/// beside its name or under it, its bar under all three, all inside the line, and each line clear
/// of the next.
QStringList categoryLineFaults(QQuickItem* page) {
    QStringList faults;
    QList<QQuickItem*> lines;
    collectNamed(page, u"summaryCategory"_qs, lines);
    std::sort(lines.begin(), lines.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return sceneBox(a).top() < sceneBox(b).top();
    });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF line = sceneBox(lines[i]).adjusted(-0.5, -0.5, 0.5, 0.5);
        QQuickItem* name = RootWindowDriver::findIn(lines[i], u"summaryCategoryName"_qs);
        QQuickItem* count = RootWindowDriver::findIn(lines[i], u"summaryCategoryCount"_qs);
        QQuickItem* amount = RootWindowDriver::findIn(lines[i], u"summaryCategoryAmount"_qs);
        QQuickItem* bar = RootWindowDriver::findIn(lines[i], u"summaryCategoryBar"_qs);
        if (name == nullptr || count == nullptr || amount == nullptr || bar == nullptr) {
            faults << QStringLiteral("line %1 lacks a part").arg(i);
            continue;
        }
        for (const QQuickItem* text : {name, count, amount}) {
            faults += textFaults(text, line);
        }
        const QRectF nameBox = sceneBox(name);
        const QRectF countBox = sceneBox(count);
        const QRectF amountBox = sceneBox(amount);
        const QString what = name->property("text").toString();
        if (countBox.bottom() < amountBox.top() || countBox.top() > amountBox.bottom() ||
            countBox.right() > amountBox.left() + 0.5) {
            faults << what + QStringLiteral(": its count does not stand before its amount");
        }
        const QRectF figures = countBox.united(amountBox);
        const bool beside = figures.left() >= nameBox.right() - 0.5 &&
                            figures.top() < nameBox.bottom() && figures.bottom() > nameBox.top();
        if (!beside && figures.top() < nameBox.bottom() - 0.5) {
            faults << what + QStringLiteral(": its figures are neither beside nor under it");
        }
        if (!line.contains(sceneBox(bar)) ||
            sceneBox(bar).top() < nameBox.united(figures).bottom() - 0.5) {
            faults << what + QStringLiteral(": its bar is not under its figures");
        }
        if (i + 1 < lines.size() && sceneBox(lines[i + 1]).top() < sceneBox(lines[i]).bottom()) {
            faults << what + QStringLiteral(": its line runs into the next");
        }
    }
    return faults;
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
        return driver->exposed() && waitUntil([&] { return driver->find(name) != nullptr; });
    }
    SnackBarHelper& snacks() { return w.container.snackBarHelperProvider(); }
    /// The texts too faint for where they stand, in the light theme and then the dark one.
    QStringList faintTexts() {
        return ContrastAudit::faultsInBothThemes(w.container.themeModeProvider(), driver->window());
    }
    /// The scrolling page at its end, for the texts below the window.
    void scrollToEnd(const QString& name) {
        QQuickItem* page = driver->find(name);
        QVERIFY2(page != nullptr, qPrintable(name));
        const double end = page->property("originY").toDouble() +
                           page->property("contentHeight").toDouble() +
                           page->property("bottomMargin").toDouble() - page->height();
        page->setProperty("contentY", std::max(end, page->property("contentY").toDouble()));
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
        s.w.container.marginPercentProvider().set(10);
        QTRY_VERIFY(s.driver->find(u"summaryMargin"_qs) != nullptr);
        QVERIFY(s.driver->find(u"summaryMarginHint"_qs) == nullptr);
    }

    // While an export runs its button is off and another is refused; the first one reports
    // once it is written, and the button comes back.
    void summaryExportsOneAtATime() {
        Screen s(u"SummaryScreen.qml"_qs, fullSheet());
        QVERIFY(s.shown(u"summaryScreen"_qs));
        QQuickItem* button = s.driver->find(u"summaryExportButton"_qs);
        auto* controller =
            s.driver->find(u"summaryScreen"_qs)->property("controller").value<SummaryController*>();
        QVERIFY(button->isEnabled() && controller != nullptr);
        // The document waits for the one worker until the second export has been asked.
        QThreadPool& pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        pool.setMaxThreadCount(1);
        QSemaphore gate;
        pool.start([&gate] { gate.acquire(); });
        s.driver->click(button);
        QTRY_VERIFY(!button->isEnabled());
        QVERIFY(controller->exporting());
        s.driver->click(button);
        QCOMPARE(syncAwait(controller->runExportPdf()), false);
        QVERIFY(!s.snacks().showing());
        gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(s.snacks().message().startsWith(u"PDF generated"_qs), 20000);
        pool.setMaxThreadCount(threads);
        QVERIFY(s.snacks().message().endsWith(u".pdf"_qs));
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(QDir(s.w.container.appFoldersProvider().documentsPath())
                     .entryList({u"*.pdf"_qs})
                     .size(),
                 1);
    }

    // Every text reads in both themes, from the top of the page to its end, with and without
    // the margin, and on the empty screens.
    void documentsReadInBothThemes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<double>("margin");
        QTest::addColumn<QString>("scrolling");
        QTest::newRow("summary") << u"SummaryScreen.qml"_qs << true << 0.0 << u"summaryPage"_qs;
        QTest::newRow("summary with margin")
            << u"SummaryScreen.qml"_qs << true << 12.5 << u"summaryPage"_qs;
        QTest::newRow("empty summary")
            << u"SummaryScreen.qml"_qs << false << 0.0 << u"summaryPage"_qs;
        // The preview's rows scroll under its fixed header band, which covers them: the audit
        // cannot tell a covered text from one drawn on the band, so the preview is read as it
        // opens.
        QTest::newRow("preview") << u"PreviewScreen.qml"_qs << true << 0.0 << QString();
        QTest::newRow("empty preview") << u"PreviewScreen.qml"_qs << false << 0.0 << QString();
    }
    void documentsReadInBothThemes() {
        QFETCH(QString, file);
        QFETCH(bool, rows);
        QFETCH(double, margin);
        QFETCH(QString, scrolling);
        Screen s(file, rows ? fullSheet() : QList<ComputationRow>{}, {390, 844});
        s.w.container.marginPercentProvider().set(margin);
        const QString list = file.startsWith(u"Summary") ? u"summaryPage"_qs : u"previewTable"_qs;
        QVERIFY(s.shown(rows                          ? list
                        : file.startsWith(u"Summary") ? u"summaryScreen"_qs
                                                      : u"previewEmpty"_qs));
        QVERIFY(RootWindowDriver::waitAtRest(s.driver->find(
            file.startsWith(u"Summary") ? u"summaryScreen"_qs : u"previewScreen"_qs)));
        QStringList faults = s.faintTexts();
        if (!scrolling.isEmpty()) {
            s.scrollToEnd(scrolling);
            faults += s.faintTexts();
        }
        for (const QString& fault : std::as_const(faults)) {
            qInfo().noquote() << fault;
        }
        QVERIFY2(faults.isEmpty(), "texts too faint: see above");
    }

    // At a phone's, a tablet's and a desktop's width, in French, with the widest total the sheet
    // admits: every figure stands whole on its own line, from the top of the page to its end.
    void widestFiguresStayOnTheirLines_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("widest");
        for (const QSize size : {QSize(390, 844), QSize(834, 1112), QSize(1440, 900)}) {
            for (const bool widest : {true, false}) {
                QTest::addRow("%dx%d%s", size.width(), size.height(), widest ? " widest" : "")
                    << size << widest;
            }
        }
    }
    void widestFiguresStayOnTheirLines() {
        QFETCH(QSize, size);
        QFETCH(bool, widest);
        Screen s(u"SummaryScreen.qml"_qs, widest ? widestSheet() : fullSheet(), size);
        s.w.container.languageNotifierProvider().setCode(u"fr"_qs);
        if (ViewShots::dark()) {
            s.w.container.themeModeProvider().setDark();
        }
        QVERIFY(s.shown(u"summaryPage"_qs));
        QQuickItem* screen = s.driver->find(u"summaryScreen"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(screen));
        QTRY_VERIFY(s.driver->find(u"summaryGrandTotalCard"_qs)
                        ->property("value")
                        .toString()
                        .startsWith(widest ? u"90.000.000.000.000,00"_qs : u"2.905,00"_qs));
        QList<QQuickItem*> lines;
        collectNamed(screen, u"summaryCategory"_qs, lines);
        QCOMPARE(lines.size(), 3);
        // The lines take their places in the layout's passes after the language changed.
        QStringList faults;
        waitUntil([&] { return (faults = categoryLineFaults(screen)).isEmpty(); });
        for (int end = 0; end < 2; ++end) {
            faults += LayoutAudit::faults(s.driver->window());
            faults += AmountLines::read(screen).misplaced;
            s.scrollToEnd(u"summaryPage"_qs);
            QVERIFY(RootWindowDriver::waitAtRest(screen));
        }
        ViewShots::save(*s.driver, widest ? u"summary_widest"_qs : u"summary_fr"_qs);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_qs)));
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
    }

    void emptyPreviewCannotExport() {
        Screen s(u"PreviewScreen.qml"_qs, {});
        QVERIFY(s.shown(u"previewEmpty"_qs));
        QVERIFY(s.driver->find(u"previewTable"_qs) == nullptr);
        QVERIFY(!s.driver->find(u"previewExportButton"_qs)->isEnabled());
    }

    // The widest amount the sheet admits, positive and negative, in Italian on a phone and on a
    // desktop: each figure of the table (the row's figures, the section total) and of the totals
    // box stays inside its own box, drawn on the lines it was given, each line of whole digit
    // groups; every heading of the table keeps its words whole ("Nota Personalizzata").
    void previewFiguresStayInsideTheirBoxes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("sign");
        for (const QSize size : {QSize(390, 844), QSize(1440, 900)}) {
            const QByteArray name = QByteArray::number(size.width()) + " px, ";
            QTest::newRow(name + "negative") << size << -1.0;
            QTest::newRow(name + "positive") << size << 1.0;
        }
    }
    void previewFiguresStayInsideTheirBoxes() {
        QFETCH(QSize, size);
        QFETCH(double, sign);
        Screen s(u"PreviewScreen.qml"_qs, {priced(1, sign * 89999999999999.5, u"masonry"_qs)},
                 size);
        s.w.container.languageNotifierProvider().setCode(u"it"_qs);
        QVERIFY(s.shown(u"previewTable"_qs));
        QQuickItem* table = s.driver->find(u"previewTable"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(table));
        ViewShots::save(*s.driver,
                        u"preview_widest_%1"_qs.arg(sign < 0 ? u"negative" : u"positive"));
        const QString amount = (sign < 0 ? u"-"_qs : QString()) + u"89.999.999.999.999,50"_qs;
        // Where a text is drawn: inside its own padding and its box, on the lines it was given.
        const auto misdrawn = [](QQuickItem* text, QQuickItem* box) {
            const double left = text->property("leftPadding").toDouble();
            const double room = text->width() - left - text->property("rightPadding").toDouble();
            const QRectF drawn = text->mapRectToItem(box, QRectF(left, 0, room, text->height()));
            const QFontMetricsF metrics(text->property("font").value<QFont>());
            const QString shown = text->property("text").toString();
            QStringList faults;
            if (text->property("contentWidth").toDouble() > room + 0.5 ||
                text->property("contentHeight").toDouble() > text->height() + 0.5 ||
                drawn.left() < -0.5 || drawn.right() > box->width() + 0.5) {
                faults << u"outside its box"_qs;
            }
            // A word or a figure's line wider than the room is broken or runs out of it.
            for (const QString& part :
                 shown.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts)) {
                if (metrics.horizontalAdvance(part) > room + 0.5) {
                    faults << part + u" wider than its box"_qs;
                }
            }
            return faults;
        };
        // A figure wraps only where it was given its lines, between whole digit groups (the
        // multiplier and the dimensions have no groups).
        const auto figureFaults = [&](QQuickItem* text, bool grouped) {
            const QString shown = text->property("text").toString();
            QStringList faults;
            if (text->property("lineCount").toInt() != shown.count(u'\n') + 1) {
                faults << u"wrapped on %1 lines"_qs.arg(text->property("lineCount").toInt());
            }
            if (!grouped) {
                return faults;
            }
            QString flat = shown;
            flat.replace(QChar::Nbsp, u' ');
            faults << FigureParts::faults(
                flat.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts));
            return faults;
        };
        QList<QQuickItem*> pending{table};
        int figures = 0;
        int headings = 0;
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeLast();
            pending << item->childItems();
            const QString name = item->objectName();
            if (!name.startsWith(u"previewCell_") || !item->isVisible()) {
                continue;
            }
            const QString kind = item->parentItem()->parentItem()->property("kind").toString();
            const int column = name.mid(12).toInt();
            const bool figure =
                (kind == u"data" && column >= 3) || (kind == u"total" && column == 9);
            const bool heading = kind == u"header" || (kind == u"total" && column == 8);
            if (!figure && !heading) {
                continue;
            }
            QStringList faults = misdrawn(item, item->parentItem()->parentItem());
            if (figure) {
                faults << figureFaults(item, column >= 7);
                figures += item->property("text").toString().remove(u'\n').startsWith(amount);
            } else {
                ++headings;
            }
            QVERIFY2(faults.isEmpty(),
                     qPrintable(kind + u' ' + name + u": "_qs + item->property("text").toString() +
                                u" — "_qs + faults.join(u", "_qs)));
        }
        QCOMPARE(figures, 3);
        QCOMPARE(headings, TakeoffTable::columnCount + 1); // and the section total's label
        QQuickItem* totals = s.driver->find(u"previewTotals"_qs);
        QVERIFY(totals != nullptr);
        for (const QString& name : {u"previewSubtotal"_qs, u"previewGrandTotal"_qs}) {
            QQuickItem* shown = RootWindowDriver::findIn(totals, name);
            QVERIFY(shown != nullptr);
            QVERIFY(shown->property("text").toString().remove(u'\n').startsWith(amount));
            const QStringList faults = misdrawn(shown, totals) + figureFaults(shown, true);
            QVERIFY2(faults.isEmpty(), qPrintable(name + u": "_qs + faults.join(u", "_qs)));
        }
        const AmountLines::Reading reading = AmountLines::read(s.driver->window()->contentItem());
        QVERIFY2(reading.misplaced.isEmpty(), qPrintable(reading.misplaced.join(u'\n')));
    }

    // The language changed as the preview opens relabels the header's rows where they stand
    // (the rows are not replaced, which left the new ones over the block's title on a desktop):
    // each block's rows under its title, one under the other.
    void previewHeaderFollowsTheLanguage() {
        Screen s(u"PreviewScreen.qml"_qs, fullSheet(), {1440, 900});
        s.w.container.languageNotifierProvider().setCode(u"it"_qs);
        QVERIFY(s.shown(u"previewHeader"_qs));
        QQuickItem* header = s.driver->find(u"previewHeader"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(header));
        QList<QQuickItem*> pending{header};
        int blocks = 0;
        QStringList labels;
        while (!pending.isEmpty()) {
            QQuickItem* block = pending.takeFirst();
            if (block->objectName() != u"previewInfoBlock") {
                pending << block->childItems();
                continue;
            }
            ++blocks;
            QQuickItem* title = RootWindowDriver::findIn(block, u"previewInfoTitle"_qs);
            QVERIFY(title != nullptr);
            double bottom = title->mapRectToScene(title->boundingRect()).bottom();
            for (QQuickItem* row : block->childItems()) {
                if (row->objectName() != u"previewInfoRow" || !row->isVisible()) {
                    continue;
                }
                const QRectF box = row->mapRectToScene(row->boundingRect());
                QVERIFY2(
                    box.top() >= bottom - 0.5,
                    qPrintable(
                        row->property("label").toString() +
                        u" at %1 over what is above it, down to %2"_qs.arg(box.top()).arg(bottom)));
                bottom = box.bottom();
                labels << row->property("label").toString();
            }
        }
        QCOMPARE(blocks, 3);
        QVERIFY2(labels.contains(u"Città:"_qs), qPrintable(labels.join(u", "_qs)));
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
        s.driver->click(u"previewExportButton"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(s.snacks().message().startsWith(u"PDF generated"_qs), 20000);
        QCOMPARE(s.snacks().actionLabel(), u"Print / Save"_qs);
        s.snacks().triggerAction();
        QCOMPARE(opener->opened.size(), 1);
        const QString path = opener->opened[0].toLocalFile();
        QVERIFY(path.endsWith(u".pdf"_qs));
        QVERIFY(QFile::exists(path));
        QVERIFY(!s.snacks().hasBackgroundColor());
        // The preview stays open.
        QVERIFY(s.driver->find(u"previewScreen"_qs) != nullptr);

        // A desktop that cannot open the file: the red message says so.
        opener->opens = false;
        QTRY_VERIFY(s.driver->find(u"previewExportButton"_qs)->isEnabled());
        s.driver->click(u"previewExportButton"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(s.snacks().actionLabel() == u"Print / Save"_qs, 20000);
        s.snacks().triggerAction();
        QCOMPARE(opener->opened.size(), 2);
        QTRY_COMPARE(s.snacks().message(), u"The file could not be opened: "_qs + path);
        QCOMPARE(s.snacks().backgroundColor(), AppTheme::failure());
    }

    // Pictures for a look, only when QB_VIEW_SHOTS names a folder, at QB_VIEW_SIZE in
    // QB_VIEW_THEME: the summary with and without margin, scrolled to its end, empty, and the
    // preview at its top and its end.
    void shotsForALook() {
        if (qEnvironmentVariableIsEmpty("QB_VIEW_SHOTS")) {
            QSKIP("pictures only on request");
        }
        const QSize size = ViewShots::size({390, 844});
        const auto look = [&](const QString& file, const QList<ComputationRow>& rows,
                              const QString& name, double margin, const QString& scrolling) {
            Screen s(file, rows, size);
            if (ViewShots::dark()) {
                s.w.container.themeModeProvider().setDark();
                QTRY_COMPARE(s.driver->window()->color(), AppTheme::darkTheme().scaffold);
            }
            s.w.container.marginPercentProvider().set(margin);
            const QString page =
                file.startsWith(u"Summary") ? u"summaryScreen"_qs : u"previewScreen"_qs;
            QVERIFY(s.shown(page));
            QVERIFY(RootWindowDriver::waitAtRest(s.driver->find(page)));
            ViewShots::save(*s.driver, name);
            if (!scrolling.isEmpty()) {
                s.scrollToEnd(scrolling);
                QTest::qWait(100); // pictures only: the scrolled page is drawn
                ViewShots::save(*s.driver, name + u"_end"_qs);
            }
        };
        look(u"SummaryScreen.qml"_qs, fullSheet(), u"summary"_qs, 0, u"summaryPage"_qs);
        look(u"SummaryScreen.qml"_qs, fullSheet(), u"summary_margin"_qs, 12.5, u"summaryPage"_qs);
        look(u"SummaryScreen.qml"_qs, {}, u"summary_empty"_qs, 0, {});
        look(u"PreviewScreen.qml"_qs, fullSheet(), u"preview"_qs, 0, u"previewTable"_qs);
        look(u"PreviewScreen.qml"_qs, {}, u"preview_empty"_qs, 0, {});
    }
};

QTEST_MAIN(TestDocumentScreens)
#include "tst_document_screens.moc"
