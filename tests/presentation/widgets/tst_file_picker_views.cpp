#include "presentation/platform/qt_file_dialog.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/files/file_picker_controller.h"
#include "presentation/widgets/files/folder_entries_model.h"
#include "support/app/app_workspace.h"
#include "support/named_pipe.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/view_shots.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// A window of the application's look, over which the file dialog opens.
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
}
)";

const QStringList importExtensions{QStringLiteral("csv"), QStringLiteral("tsv"),
                                   QStringLiteral("xlsx")};

/// A documents folder as a surveyor's holds it: workbooks and CSV files among other files, a
/// folder of older ones, a hidden file and a pipe.
struct Documents {
    Documents() {
        QDir(path()).mkpath(QStringLiteral("Archives 2024"));
        QDir(path()).mkpath(QStringLiteral("chantiers"));
        write(QStringLiteral("BoQ_Dupont_20250305.xlsx"), QByteArray(2048, 'x'));
        write(QStringLiteral("métré.CSV"), QByteArray(300, 'x'));
        write(QStringLiteral("notes.txt"), "notes");
        write(QStringLiteral(".brouillon.csv"), "Description\n");
        write(QStringLiteral("Archives 2024/lot 2.tsv"), "Description\n");
    }

    QString path(const QString& name = {}) const {
        const QString root = folder.filePath(QStringLiteral("Documents"));
        return name.isEmpty() ? root : root + u'/' + name;
    }
    void write(const QString& name, const QByteArray& bytes) const {
        folder.writeFile(QStringLiteral("Documents/") + name, bytes);
    }

    TestFolder folder;
    bool made = QDir().mkpath(folder.filePath(QStringLiteral("Documents")));
    NamedPipe pipe{folder.filePath(QStringLiteral("Documents/pipe.csv")), "Description\n"};
};

QStringList namesOf(const FolderEntriesModel& model) {
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i) {
        names << model.data(model.index(i), FolderEntriesModel::NameRole).toString();
    }
    return names;
}

/// The lines of the list on screen, top to bottom.
QList<QQuickItem*> shownLines(QQuickItem* list) {
    QList<QQuickItem*> lines;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* item : content->childItems()) {
        if (item->isVisible() && item->objectName().startsWith(u"filePickerEntry_")) {
            lines << item;
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const QQuickItem* a, const QQuickItem* b) { return a->y() < b->y(); });
    return lines;
}

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// The texts of a line that show, each inside the line and clear of the others.
QStringList lineFaults(QQuickItem* line) {
    QStringList faults;
    const QRectF lineBox = sceneBox(line);
    QList<QQuickItem*> texts;
    for (const char* name :
         {"filePickerName", "filePickerDetails", "filePickerSize", "filePickerDate"}) {
        if (QQuickItem* text = RootWindowDriver::findIn(line, QString::fromLatin1(name))) {
            texts << text;
        }
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF box = sceneBox(texts[i]);
        const QString what = line->objectName() + u' ' + texts[i]->objectName();
        if (!lineBox.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) {
            faults << what + QStringLiteral(" lies outside its line");
        }
        // The text drawn, not only its box, must fit: a right-aligned text that is too long
        // runs out to the left over its neighbour.
        if (texts[i]->property("contentWidth").toReal() > texts[i]->width() + 1.0 &&
            !texts[i]->property("truncated").toBool()) {
            faults << what + QStringLiteral(" runs out of its box");
        }
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            if (box.intersects(sceneBox(texts[j]))) {
                faults << what + QStringLiteral(" overlaps ") + texts[j]->objectName();
            }
        }
    }
    return faults;
}

} // namespace

// The application's open-file dialog: what it lists, where it starts, how it is answered, and
// its layout inside the window at a phone's and a desktop's size.
class TestFilePickerViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }

    // Folders first, then the files of the extensions in any case, each by name whatever the
    // case; no other file, no hidden one and no pipe.
    void listsFoldersAndTheFilesOfTheExtensions() {
        AppWorkspace app;
        app.container.languageNotifierProvider().setCode(u"en"_qs);
        Documents documents;
        QVERIFY(documents.pipe.made());
        FilePickerController picker(app.container);
        QAbstractItemModelTester tester(picker.entries(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        picker.start(documents.path(), importExtensions);
        QCOMPARE(picker.folder(), documents.path());
        QCOMPARE(namesOf(*picker.entries()),
                 (QStringList{u"Archives 2024"_qs, u"chantiers"_qs, u"BoQ_Dupont_20250305.xlsx"_qs,
                              u"métré.CSV"_qs}));
        QCOMPARE(picker.filterText(), u"Files: *.csv, *.tsv, *.xlsx"_qs);
        QCOMPARE(picker.emptyText(), QString());
        const QList<FolderEntry>& entries = picker.entries()->entries();
        const QLocale english(QLocale::English);
        QCOMPARE(FolderEntriesModel::sizeText(entries[0], english), QString());
        QCOMPARE(FolderEntriesModel::sizeText(entries[2], english), u"2.0 kB"_qs);
        QVERIFY(!FolderEntriesModel::dateText(entries[2], english).isEmpty());

        // A folder's line opens it and is never the file picked; a file's line gives its path.
        picker.select(0);
        QVERIFY(!picker.canOpen());
        QCOMPARE(picker.activate(0), QString());
        QCOMPARE(picker.folder(), documents.path(u"Archives 2024"_qs));
        QCOMPARE(namesOf(*picker.entries()), QStringList{u"lot 2.tsv"_qs});
        QCOMPARE(picker.activate(0), documents.path(u"Archives 2024/lot 2.tsv"_qs));
        QCOMPARE(picker.pickedPath(), documents.path(u"Archives 2024/lot 2.tsv"_qs));
        picker.goUp();
        QCOMPARE(picker.folder(), documents.path());
        QCOMPARE(picker.pickedPath(), QString());

        picker.activate(1);
        QCOMPARE(picker.entries()->rowCount(), 0);
        QCOMPARE(picker.emptyText(), u"No folder and no file of these types here."_qs);
        QVERIFY(!documents.pipe.opened());
    }

    // A start folder that is not there (a documents folder not made yet) starts at home.
    void startsAtHomeWithoutTheStartFolder() {
        AppWorkspace app;
        FilePickerController picker(app.container);
        picker.start(app.folder.filePath(u"nowhere"_qs), importExtensions);
        QCOMPARE(picker.folder(), QDir::homePath());
        picker.start(QString(), importExtensions);
        QCOMPARE(picker.folder(), QDir::homePath());
    }

    // Through the platform's interface: the dialog opens in the folder asked for, filtered to
    // the extensions, inside the window at a phone's and a desktop's size; each line's name,
    // size and date stay apart and inside it. Picking a file gives its path, cancelling none.
    void opensInsideTheWindowInTheFolderAskedFor_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("columns");
        QTest::newRow("phone") << QSize(390, 844) << false;
        QTest::newRow("desktop") << QSize(1440, 900) << true;
    }
    void opensInsideTheWindowInTheFolderAskedFor() {
        QFETCH(QSize, size);
        QFETCH(bool, columns);
        AppWorkspace app;
        app.container.languageNotifierProvider().setCode(u"en"_qs);
        if (ViewShots::dark()) {
            app.container.themeModeProvider().setDark();
        }
        Documents documents;
        RootWindowDriver ui(scene, size);
        QVERIFY(ui.exposed());

        QtFileDialog files;
        const auto opened = [&] {
            QObject* dialog = files.findChild<QObject*>(QtFileDialog::dialogObjectName);
            QVERIFY(dialog != nullptr);
            QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        };
        auto picking = files.openFile(importExtensions, documents.path());
        opened();
        QCOMPARE(ui.find(u"filePickerFolder"_qs)->property("text").toString(),
                 QDir::toNativeSeparators(documents.path()));
        QQuickItem* list = ui.find(u"filePickerList"_qs);
        QVERIFY(list != nullptr);
        QVERIFY(waitUntil([&] { return shownLines(list).size() == 4; }));
        QStringList names;
        for (QQuickItem* line : shownLines(list)) {
            names << line->property("name").toString();
        }
        QCOMPARE(names, (QStringList{u"Archives 2024"_qs, u"chantiers"_qs,
                                     u"BoQ_Dupont_20250305.xlsx"_qs, u"métré.CSV"_qs}));

        QQuickItem* box = ui.find(u"filePicker"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(box));
        const QRectF window(0, 0, size.width(), size.height());
        QVERIFY2(window.contains(sceneBox(box)),
                 qPrintable(QStringLiteral("the dialog runs out of the window: %1,%2 %3x%4")
                                .arg(sceneBox(box).x())
                                .arg(sceneBox(box).y())
                                .arg(sceneBox(box).width())
                                .arg(sceneBox(box).height())));
        for (const char* control : {"filePickerOpen", "filePickerCancel", "filePickerUp",
                                    "filePickerHome", "filePickerFolder", "filePickerFilter"}) {
            QQuickItem* item = ui.find(QString::fromLatin1(control));
            QVERIFY2(item != nullptr, control);
            QVERIFY2(sceneBox(box).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(item)),
                     control);
        }
        QQuickItem* workbook = ui.find(u"filePickerEntry_BoQ_Dupont_20250305.xlsx"_qs);
        QCOMPARE(RootWindowDriver::findIn(workbook, u"filePickerSize"_qs) != nullptr, columns);
        QCOMPARE(RootWindowDriver::findIn(workbook, u"filePickerDetails"_qs) != nullptr, !columns);
        for (QQuickItem* line : shownLines(list)) {
            const QStringList faults = lineFaults(line);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        }
        ViewShots::save(ui, u"file_picker"_qs);

        // Into a folder and back up, then the file picked and opened.
        ui.clickAtRest(u"filePickerEntry_Archives 2024"_qs);
        QTRY_VERIFY(ui.find(u"filePickerEntry_lot 2.tsv"_qs) != nullptr);
        ui.click(u"filePickerUp"_qs);
        ui.clickAtRest(u"filePickerEntry_métré.CSV"_qs);
        QTRY_VERIFY(ui.find(u"filePickerOpen"_qs)->isEnabled());
        ui.click(u"filePickerOpen"_qs);
        QCOMPARE(syncAwait(std::move(picking)), documents.path(u"métré.CSV"_qs));

        auto cancelling = files.openFile(importExtensions, documents.path());
        opened();
        ui.clickAtRest(u"filePickerCancel"_qs);
        QCOMPARE(syncAwait(std::move(cancelling)), std::nullopt);
    }
};

QTEST_MAIN(TestFilePickerViews)
#include "tst_file_picker_views.moc"
