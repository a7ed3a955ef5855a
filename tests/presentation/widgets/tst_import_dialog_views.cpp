#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "support/app/app_workspace.h"
#include "support/contrast_audit.h"
#include "support/dialog_reading.h"
#include "support/fake_platform.h"
#include "support/root_window_driver.h"
#include "support/store_gate.h"
#include "support/sync_await.h"
#include "support/view_shots.h"
#include "support/zip_builder.h"

#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <qcoro/qcorofuture.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// The dialog as the sheet's menu opens it; its answers are kept in order.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

ApplicationWindow {
    visible: true
    color: AppTheme.current.scaffold
    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.primary
    Material.accent: AppTheme.current.primary
    Material.background: AppTheme.current.scaffold
    Material.foreground: AppTheme.current.strongText
    property var answers: []
    property alias dialog: dialog

    function open() {
        dialog.show().then(count => answers.push(count === null ? "none" : String(count)))
    }

    ImportDialog { id: dialog }
}
)";

/// A file dialog that gives its answer only when told, as a user takes time to choose: the
/// import dialog waits on it meanwhile.
class HeldFileDialog : public FileDialog {
public:
    QCoro::Task<std::optional<QString>> openFile(FileFilter /*filter*/,
                                                 QString /*startFolder*/) override {
        ++requests;
        QFuture<void> answered = m_answer.future();
        co_await answered;
        co_return m_path;
    }
    void answer(const QString& path) {
        m_path = path;
        m_answer.start();
        m_answer.finish();
    }

    int requests = 0;

private:
    QPromise<void> m_answer;
    std::optional<QString> m_path;
};

struct ImportView {
    explicit ImportView(QSize size = {900, 800}) {
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        if (ViewShots::dark()) {
            w.container.themeModeProvider().setDark();
        }
        w.container.replacePlatform(platform.facilities());
        w.openProject(u"project-1"_qs);
        w.settledSheet();
        ui = std::make_unique<RootWindowDriver>(scene, ViewShots::size(size));
    }

    QQuickItem* find(const QString& name) const { return ui->find(name); }
    bool shows(const QString& name) const {
        return waitUntil([&] { return find(name) != nullptr; });
    }
    QString text(const QString& name) const {
        QQuickItem* item = find(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    /// Whether the sheet choice is open and done with its opening transition.
    bool choosing() const {
        QObject* picker = sheetPicker();
        return waitUntil([picker] { return picker->property("opened").toBool(); });
    }
    /// Whether the sheet choice is gone, its closing transition included.
    bool chosen() const {
        QObject* picker = sheetPicker();
        return waitUntil([picker] { return !picker->property("visible").toBool(); });
    }
    QObject* sheetPicker() const {
        auto* dialog = ui->root()->property("dialog").value<QObject*>();
        return dialog->property("sheetPicker").value<QObject*>();
    }
    /// The description a row's line shows, "" while the line is not there.
    QString description(int index) const {
        QQuickItem* line = find(u"importRow_"_qs + QString::number(index));
        return line != nullptr ? line->property("description").toString() : QString();
    }
    QStringList answers() const { return ui->root()->property("answers").toStringList(); }
    QObject* dialog() const { return ui->root()->property("dialog").value<QObject*>(); }
    QStringList sheetDescriptions() {
        QStringList descriptions;
        for (const ComputationRow& row : w.settledSheet().state().rows.toList()) {
            descriptions << row.description;
        }
        return descriptions;
    }
    /// Opens the dialog and waits until its opening transition is over.
    void open() const {
        QMetaObject::invokeMethod(ui->root(), "open");
        auto* dialog = ui->root()->property("dialog").value<QObject*>();
        QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        QVERIFY(shows(u"importStart"_qs));
    }
    /// Waits for a frame to be drawn, so that the items a view has just shown are laid out
    /// where a click finds them.
    void settleFrame() const {
        QSignalSpy drawn(ui->window(), &QQuickWindow::frameSwapped);
        ui->window()->update();
        QTRY_VERIFY(!drawn.isEmpty());
    }
    /// Whether the dialog is gone, its closing transition included.
    bool closed() const {
        auto* dialog = ui->root()->property("dialog").value<QObject*>();
        return waitUntil([dialog] { return !dialog->property("visible").toBool(); });
    }
    /// Picks the file through the dialog's button, once the dialog asked for it.
    void pick(const std::optional<QString>& path) {
        settleFrame();
        const qsizetype asked = platform.fileDialog->requests.size();
        platform.fileDialog->answers.push_back(path);
        ui->click(u"importSelectFile"_qs);
        QTRY_COMPARE(platform.fileDialog->requests.size(), asked + 1);
    }
    void shoot(const QString& name) const { ViewShots::save(*ui, name); }
    /// Pictures the window (on request) and reads its texts in both themes, state by state.
    void look(const QString& name) { reading().look(name); }
    bool allRead() { return reading().allRead(); }
    DialogReading& reading() {
        if (!m_reading) {
            m_reading = std::make_unique<DialogReading>(*ui, w.container.themeModeProvider(),
                                                        u"importDialog"_qs);
        }
        return *m_reading;
    }

    AppWorkspace w;
    FakePlatform platform;
    std::unique_ptr<RootWindowDriver> ui;
    std::unique_ptr<DialogReading> m_reading;
};

const auto inlineCell = &XlsxFixture::inlineCell;

QString sheetRows(const QString& description) {
    return u"<row r=\"1\">"_qs + inlineCell(u"A1"_qs, u"Description"_qs) +
           u"</row><row r=\"2\">"_qs + inlineCell(u"A2"_qs, description) + u"</row>"_qs;
}

} // namespace

class TestImportDialogViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // Start, the read while it runs, rows with their summary and problems, a tick taken away,
    // and the import of the rest, which closes the dialog with the count. Each view's texts
    // read in both themes.
    void readsTicksAndImports() {
        ImportView v;
        QVERIFY(v.ui->exposed());
        v.open();
        QVERIFY(v.find(u"importSelectFile"_qs)->isEnabled());
        QVERIFY(!v.find(u"importRowsButton"_qs));
        v.look(u"import-start"_qs);

        // The read begins with the choice of the file: while the file dialog has not answered,
        // the spinner shows and the button waits.
        const auto held = std::make_shared<HeldFileDialog>();
        PlatformFacilities facilities = v.platform.facilities();
        facilities.fileDialog = held;
        v.w.container.replacePlatform(facilities);
        v.settleFrame();
        v.ui->click(u"importSelectFile"_qs);
        QTRY_COMPARE(held->requests, 1);
        QVERIFY(v.shows(u"importReading"_qs));
        QQuickItem* selectFile = v.find(u"importSelectFile"_qs);
        QVERIFY(!selectFile->isEnabled());
        QVERIFY(selectFile->property("busy").toBool());
        QVERIFY(!v.find(u"importStart"_qs));
        v.look(u"import-reading"_qs);
        held->answer(v.w.folder.writeFile(u"bill.csv"_qs, "Description;Unit;Qty;Price;Section\n"
                                                          "Béton;m3;2,5;120;Gros oeuvre\n"
                                                          ";m2;1;1;\n"
                                                          "Enduit;m2;;8;\n"
                                                          "Peinture;m2;30;;\n"));
        QVERIFY(v.shows(u"importRows"_qs));
        QVERIFY(!v.find(u"importReading"_qs));
        QCOMPARE(v.text(u"importCount"_qs), u"3 rows"_qs);
        QCOMPARE(v.text(u"importSkipped"_qs), u"1 skipped"_qs);
        QCOMPARE(v.text(u"importToggleAll"_qs), u"Deselect All"_qs);
        QCOMPARE(v.text(u"importRowsButton"_qs), u"Import (3)"_qs);
        QVERIFY(v.find(u"importRowsButton"_qs)->isEnabled());
        QVERIFY(!v.find(u"importErrorStrip"_qs));
        QTRY_VERIFY(v.find(u"importRow_2"_qs) != nullptr);
        QCOMPARE(v.text(u"importRowSubtitle"_qs).isEmpty(), false);
        v.look(u"import-rows"_qs);

        v.ui->click(v.ui->find(u"importRowCheck"_qs, v.find(u"importRow_1"_qs)));
        QTRY_COMPARE(v.text(u"importRowsButton"_qs), u"Import (2)"_qs);
        QCOMPARE(v.text(u"importToggleAll"_qs), u"Select All"_qs);
        v.ui->click(u"importToggleAll"_qs);
        QTRY_COMPARE(v.text(u"importRowsButton"_qs), u"Import (3)"_qs);
        v.ui->click(u"importToggleAll"_qs);
        QTRY_VERIFY(!v.find(u"importRowsButton"_qs)->isEnabled());
        v.ui->click(v.ui->find(u"importRowCheck"_qs, v.find(u"importRow_0"_qs)));
        v.ui->click(v.ui->find(u"importRowCheck"_qs, v.find(u"importRow_2"_qs)));
        QTRY_COMPARE(v.text(u"importRowsButton"_qs), u"Import (2)"_qs);

        v.ui->click(u"importRowsButton"_qs);
        QTRY_COMPARE(v.answers(), QStringList{u"2"_qs});
        QTRY_VERIFY(!v.find(u"importDialog"_qs));
        QStringList added;
        for (const ComputationRow& row : v.w.settledSheet().state().rows.toList()) {
            added << row.description;
        }
        QCOMPARE(added, (QStringList{u"Béton"_qs, u"Peinture"_qs}));
        QVERIFY2(v.allRead(), "texts too faint: see above");
    }

    // The error and no-rows views, whose texts read in both themes; a cancelled pick returns
    // to the start; a tap outside closes the dialog without a count.
    void showsWhatARead() {
        ImportView v;
        QVERIFY(v.ui->exposed());
        v.open();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not valid UTF-8 text$"));
        v.pick(v.w.folder.writeFile(u"latin.csv"_qs, "Description\nB\xe9ton\n"));
        QVERIFY(v.shows(u"importError"_qs));
        QCOMPARE(v.text(u"importError"_qs), u"The file is not UTF-8 text. Save it again with the "
                                            "UTF-8 encoding and pick it anew."_qs);
        QVERIFY(v.find(u"importSelectFile"_qs)->isEnabled());
        v.look(u"import-error"_qs);

        v.pick(v.w.folder.writeFile(u"prices.csv"_qs, "Unit,Price\nm2,3\n"));
        QVERIFY(v.shows(u"importNoRows"_qs));
        QVERIFY(v.text(u"importErrorLine"_qs).startsWith(u"No description column found."));
        QVERIFY(!v.find(u"importSelectFile"_qs));
        QVERIFY(!v.find(u"importRowsButton"_qs));
        v.look(u"import-no-rows"_qs);

        v.ui->click(u"importClose"_qs);
        QTRY_COMPARE(v.answers(), QStringList{u"none"_qs});
        QVERIFY(v.closed());
        v.open();
        v.pick(v.w.folder.writeFile(u"ok.csv"_qs, "Description\nA\nB\n"));
        QVERIFY(v.shows(u"importRows"_qs));
        // A cell read two ways is told over the rows, by the convention it was read in.
        v.pick(v.w.folder.writeFile(u"twoways.csv"_qs,
                                    "Description;Quantity\nA;1,234.5\nB;2,500\nC;x\n"));
        QVERIFY(v.shows(u"importRows"_qs));
        QTRY_COMPARE(v.text(u"importErrorText"_qs),
                     u"1 cell of a number column could not be read and counts as 0; 1 cell that "
                     "reads two ways was read with a decimal point, as 1,234.5"_qs);
        v.look(u"import-two-ways"_qs);
        v.pick(std::nullopt);
        QVERIFY(v.shows(u"importStart"_qs));

        QTest::mouseClick(v.ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QTRY_VERIFY(!v.find(u"importDialog"_qs));
        QTRY_COMPARE(v.answers(), (QStringList{u"none"_qs, u"none"_qs}));
        QVERIFY2(v.allRead(), "texts too faint: see above");
    }

    // A workbook with several sheets asks which, the proposed one marked, its title on the
    // choice's own surface and its texts legible in both themes; a tap outside the choice
    // reads the proposed one.
    void asksForTheSheet() {
        ImportView v;
        QVERIFY(v.ui->exposed());
        XlsxFixture book;
        // A name from the file that looks like markup is shown as it is.
        book.sheets = {{u"Cover"_qs, sheetRows(u"From cover"_qs)},
                       {u"Calcul"_qs, sheetRows(u"From calcul"_qs)},
                       {u"&lt;b&gt;Notes&lt;/b&gt;"_qs, sheetRows(u"From notes"_qs)}};
        const QString path = v.w.folder.writeFile(u"book.xlsx"_qs, book.build());
        v.open();
        v.pick(path);
        QVERIFY(v.choosing());
        QVERIFY(v.find(u"importSheet_Calcul"_qs)->property("checked").toBool());
        QVERIFY(!v.find(u"importSheet_Cover"_qs)->property("checked").toBool());
        QQuickItem* marked = v.find(u"importSheet_<b>Notes</b>"_qs);
        QVERIFY(marked != nullptr);
        const auto* label = marked->property("contentItem").value<QQuickItem*>();
        QCOMPARE(label->property("text").toString(), u"<b>Notes</b>"_qs);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        v.look(u"import-sheet-choice"_qs);
        const QStringList bands = titleFills(v.sheetPicker());
        QVERIFY2(bands.isEmpty(), qPrintable(u"a title band of "_qs + bands.join(u", ")));
        v.ui->click(u"importSheet_Cover"_qs);
        QVERIFY(v.shows(u"importRows"_qs));
        QTRY_COMPARE(v.description(0), u"From cover"_qs);
        QVERIFY(v.chosen());

        v.pick(path);
        QVERIFY(v.choosing());
        QTest::mouseClick(v.ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QVERIFY(v.shows(u"importRows"_qs));
        QTRY_COMPARE(v.description(0), u"From calcul"_qs);
        QVERIFY(v.find(u"importDialog"_qs) != nullptr);
        QVERIFY2(v.allRead(), "texts too faint: see above");
    }

    // A store that refuses the rows: the dialog stays open and says why, legibly in both
    // themes. While the rows are being stored the dialog cannot be closed, by its button,
    // Escape or a tap outside, so the count always arrives.
    void staysOpenWhileImporting() {
        ImportView v;
        QVERIFY(v.ui->exposed());
        v.w.inspect().exec("CREATE TRIGGER refuse BEFORE INSERT ON computation_rows "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        v.open();
        v.pick(v.w.folder.writeFile(u"bill.csv"_qs, "Description\nBéton\nEnduit\n"));
        QVERIFY(v.shows(u"importRows"_qs));
        v.ui->click(u"importRowsButton"_qs);
        QTRY_VERIFY2(v.text(u"importFailure"_qs).contains(u"disk is full"_qs),
                     qPrintable(v.text(u"importFailure"_qs)));
        QVERIFY(v.dialog()->property("opened").toBool());
        QVERIFY(v.find(u"importRowsButton"_qs)->isEnabled());
        QCOMPARE(v.answers(), QStringList());
        QCOMPARE(v.sheetDescriptions(), QStringList());
        v.look(u"import-failure"_qs);

        v.w.inspect().exec("DROP TRIGGER refuse");
        {
            StoreGate gate(v.w.db);
            v.ui->click(u"importRowsButton"_qs);
            QTRY_VERIFY(!v.find(u"importClose"_qs)->isEnabled());
            QTest::keyClick(v.ui->window(), Qt::Key_Escape);
            QTest::mouseClick(v.ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            v.settleFrame();
            QVERIFY(v.dialog()->property("opened").toBool());
            QCOMPARE(v.answers(), QStringList());
        }
        QTRY_COMPARE(v.answers(), QStringList{u"2"_qs});
        QVERIFY(v.closed());
        QCOMPARE(v.sheetDescriptions(), (QStringList{u"Béton"_qs, u"Enduit"_qs}));
        QVERIFY2(v.allRead(), "texts too faint: see above");
    }
};

QTEST_MAIN(TestImportDialogViews)
#include "tst_import_dialog_views.moc"
