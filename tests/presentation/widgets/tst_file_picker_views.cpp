#include "core/utils/regular_file.h"
#include "presentation/platform/qt_file_dialog.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/files/file_picker_controller.h"
#include "presentation/widgets/files/folder_entries_model.h"
#include "support/app/app_workspace.h"
#include "support/named_pipe.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/tool_tips.h"
#include "support/view_shots.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// The sheet, scrolling, under a modal dialog of its own with a list, from which the file dialog
// opens, as the import opens it over the sheet.
const QByteArray sheetUnderADialog = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

ApplicationWindow {
    visible: true
    color: AppTheme.current.scaffold

    ListView {
        objectName: "sheetBehind"
        anchors.fill: parent
        model: 200
        delegate: Label {
            required property int index
            height: 40
            text: "Row " + index
        }
    }

    Dialog {
        id: importing

        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: 800
        height: 700

        contentItem: ListView {
            objectName: "dialogBehind"
            clip: true
            model: 100
            delegate: Label {
                required property int index
                height: 40
                text: "Line " + index
            }
        }
    }

    Component.onCompleted: importing.open()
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

/// Writes a file under its name as bytes, whatever they are.
bool writeNative(const QByteArray& path, const QByteArray& bytes) {
    const int handle = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) {
        return false;
    }
    const bool written = ::write(handle, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(handle) == 0 && written;
}

/// The bytes of the file at the path the picker gave, opened as the importers open it.
QByteArray readPicked(const QString& path) {
    QFile file;
    if (RegularFile::openForReading(file, path).outcome != RegularFile::Outcome::opened) {
        return "(not opened)";
    }
    return file.readAll();
}

/// A mouse event as the platform delivers it to the window, at a point of the scene.
void sendMouse(QQuickWindow* window, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &event);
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
        QTRY_VERIFY(!picker.listing());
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
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(namesOf(*picker.entries()), QStringList{u"lot 2.tsv"_qs});
        QCOMPARE(picker.activate(0), documents.path(u"Archives 2024/lot 2.tsv"_qs));
        QCOMPARE(picker.pickedPath(), documents.path(u"Archives 2024/lot 2.tsv"_qs));
        picker.goUp();
        QCOMPARE(picker.folder(), documents.path());
        QCOMPARE(picker.pickedPath(), QString());
        QTRY_VERIFY(!picker.listing());

        picker.activate(1);
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(picker.entries()->rowCount(), 0);
        QCOMPARE(picker.emptyText(), u"No folder and no file of these types here."_qs);
        QVERIFY(!documents.pipe.opened());
    }

    // A link is listed for what it leads to: a folder as a folder, a regular file as a file
    // that opens; a link to a pipe or a device, and a broken one, are not listed.
    void listsLinksOnlyToFilesAndFolders() {
        AppWorkspace app;
        TestFolder folder;
        const QString shown = folder.filePath(u"shown"_qs);
        QVERIFY(QDir().mkpath(shown));
        QVERIFY(QDir().mkpath(folder.filePath(u"elsewhere/lot 3"_qs)));
        folder.writeFile(u"elsewhere/bill.csv"_qs, "Description\nBéton\n");
        NamedPipe pipe{folder.filePath(u"elsewhere/pipe.csv"_qs), "Description\n"};
        QVERIFY(pipe.made());
        const auto link = [&](const QString& target, const QString& name) {
            QVERIFY(QFile::link(target, shown + u'/' + name));
        };
        link(folder.filePath(u"elsewhere/bill.csv"_qs), u"link to bill.csv"_qs);
        link(folder.filePath(u"elsewhere/lot 3"_qs), u"link to lot 3"_qs);
        link(folder.filePath(u"elsewhere/pipe.csv"_qs), u"link to pipe.csv"_qs);
        link(u"/dev/null"_qs, u"link to null.csv"_qs);
        link(folder.filePath(u"elsewhere/gone.csv"_qs), u"broken link.csv"_qs);

        FilePickerController picker(app.container);
        picker.start(shown, importExtensions);
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(namesOf(*picker.entries()),
                 (QStringList{u"link to lot 3"_qs, u"link to bill.csv"_qs}));
        QCOMPARE(picker.entries()->entries().at(1).size, qint64(19));
        QCOMPARE(readPicked(picker.activate(1)), QByteArray("Description\nBéton\n"));
        QVERIFY(!pipe.opened());
    }

    // A name that is no UTF-8 is listed as the system shows it, and opens: a folder so named
    // lists what it holds and leads back up, a file so named gives a path that reads it.
    void listsAndOpensNamesThatAreNoUtf8() {
        AppWorkspace app;
        TestFolder folder;
        const QByteArray root = QFile::encodeName(folder.filePath(u"shown"_qs));
        QVERIFY(QDir().mkpath(folder.filePath(u"shown"_qs)));
        QVERIFY(writeNative(root + "/m\xe9tr\xe9.csv", "Description\nB\xe9ton\n"));
        QCOMPARE(::mkdir(QByteArray(root + "/lot \xe9t\xe9").constData(), 0755), 0);
        QVERIFY(writeNative(root + "/lot \xe9t\xe9/f\xe9vrier.tsv", "Description\n"));

        FilePickerController picker(app.container);
        picker.start(folder.filePath(u"shown"_qs), importExtensions);
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(namesOf(*picker.entries()),
                 (QStringList{u"lot \uFFFDt\uFFFD"_qs, u"m\uFFFDtr\uFFFD.csv"_qs}));
        const QString picked = picker.activate(1);
        QVERIFY(picked.endsWith(u"/m\uFFFDtr\uFFFD.csv"));
        QCOMPARE(readPicked(picked), QByteArray("Description\nB\xe9ton\n"));
        QCOMPARE(readPicked(picker.pickedPath()), QByteArray("Description\nB\xe9ton\n"));

        QCOMPARE(picker.activate(0), QString());
        QCOMPARE(picker.folder(), folder.filePath(u"shown/lot \uFFFDt\uFFFD"_qs));
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(picker.emptyText(), QString());
        QCOMPARE(namesOf(*picker.entries()), QStringList{u"f\uFFFDvrier.tsv"_qs});
        QCOMPARE(readPicked(picker.activate(0)), QByteArray("Description\n"));
        picker.goUp();
        QCOMPARE(picker.folder(), folder.filePath(u"shown"_qs));
        QTRY_VERIFY(!picker.listing());
        QCOMPARE(picker.entries()->rowCount(), 2);
        // Qt's own removal of the test's folder does not see these names.
        for (const QByteArray& name :
             {QByteArray("/lot \xe9t\xe9/f\xe9vrier.tsv"), QByteArray("/m\xe9tr\xe9.csv")}) {
            QCOMPARE(::unlink(QByteArray(root + name).constData()), 0);
        }
        QCOMPARE(::rmdir(QByteArray(root + "/lot \xe9t\xe9").constData()), 0);
    }

    // A folder of a hundred thousand files is read off the window's thread: the picker shows
    // the folder at once, empty and saying nothing yet, and lists every file once it is read.
    void listsAHundredThousandFilesOffTheWindowsThread() {
        AppWorkspace app;
        TestFolder folder;
        const QString crowded = folder.filePath(u"crowded"_qs);
        QVERIFY(QDir().mkpath(crowded));
        const QByteArray root = QFile::encodeName(crowded);
        constexpr int count = 100000;
        for (int i = 0; i < count; ++i) {
            const QByteArray name = root + "/row " + QByteArray::number(i) + ".csv";
            const int handle = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            QVERIFY(handle >= 0);
            ::close(handle);
        }

        FilePickerController picker(app.container);
        picker.start(crowded, importExtensions);
        QVERIFY(picker.listing());
        QCOMPARE(picker.folder(), crowded);
        QCOMPARE(picker.entries()->rowCount(), 0);
        QCOMPARE(picker.emptyText(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!picker.listing(), 60000);
        QCOMPARE(picker.entries()->rowCount(), count);
        QCOMPARE(picker.entries()->entries().constFirst().name, u"row 0.csv"_qs);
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
        auto picking = files.openFile(FileFilter{.extensions = importExtensions}, documents.path());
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

        auto cancelling =
            files.openFile(FileFilter{.extensions = importExtensions}, documents.path());
        opened();
        ui.clickAtRest(u"filePickerCancel"_qs);
        QCOMPARE(syncAwait(std::move(cancelling)), std::nullopt);
    }

    // The wheel over the list scrolls the list, as a mouse's notches come from the platform,
    // and neither the dialog it was opened from nor the sheet behind it moves.
    void theWheelScrollsTheListNotWhatIsBehind_data() {
        QTest::addColumn<int>("notches");
        QTest::newRow("three notches") << 3;
        QTest::newRow("ten notches") << 10;
    }
    void theWheelScrollsTheListNotWhatIsBehind() {
        QFETCH(int, notches);
        AppWorkspace app;
        Documents documents;
        for (int i = 0; i < 60; ++i) {
            documents.write(QStringLiteral("lot %1.csv").arg(i, 2, 10, QChar(u'0')), "x");
        }
        RootWindowDriver ui(sheetUnderADialog, QSize(1440, 900));
        QVERIFY(ui.exposed());
        QQuickItem* sheet = ui.find(u"sheetBehind"_qs);
        QQuickItem* dialogList = nullptr;
        QVERIFY(waitUntil([&] { return (dialogList = ui.find(u"dialogBehind"_qs)) != nullptr; }));
        QtFileDialog files(QtFileDialog::Kind::own);
        auto picking = files.openFile(FileFilter{.extensions = importExtensions}, documents.path());
        QQuickItem* list = RootWindowDriver::restingIn(
            [&] {
                return ui.find(u"filePickerEntry_Archives 2024"_qs) != nullptr
                           ? ui.find(u"filePickerList"_qs)
                           : nullptr;
            },
            20000);
        QVERIFY(list != nullptr);
        const double top = list->property("originY").toReal();
        QCOMPARE(list->property("contentY").toReal(), top);
        const QPointF middle = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(middle, ui.window()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                              Qt::MouseEventNotSynthesized,
                              QPointingDevice::primaryPointingDevice());
            // Notches a mouse gives apart in time: the list reads its speed from them.
            wheel.setTimestamp(1000 + 40 * i);
            QCoreApplication::sendEvent(ui.window(), &wheel);
        }
        QTRY_VERIFY(list->property("contentY").toReal() > top + 20 * notches);
        QVERIFY(RootWindowDriver::waitAtRest(list));
        QCOMPARE(sheet->property("contentY").toReal(), sheet->property("originY").toReal());
        QCOMPARE(dialogList->property("contentY").toReal(),
                 dialogList->property("originY").toReal());
        ui.clickAtRest(u"filePickerCancel"_qs);
        QCOMPARE(syncAwait(std::move(picking)), std::nullopt);
    }

    // A double-click on a folder opens it and picks nothing: its second click lands on the
    // first line of the folder just opened, which it leaves alone, and the dialog stays open.
    void aDoubleClickOnAFolderOpensItAndPicksNothing() {
        AppWorkspace app;
        Documents documents;
        RootWindowDriver ui(scene, QSize(390, 844));
        QVERIFY(ui.exposed());
        QtFileDialog files(QtFileDialog::Kind::own);
        auto picking = files.openFile(FileFilter{.extensions = importExtensions}, documents.path());
        QQuickItem* folder = RootWindowDriver::restingIn(
            [&] { return ui.find(u"filePickerEntry_Archives 2024"_qs); }, 20000);
        QVERIFY(folder != nullptr);
        const QPointF at = folder->mapToScene(QPointF(folder->width() / 2, folder->height() / 2));
        sendMouse(ui.window(), QEvent::MouseButtonPress, at);
        sendMouse(ui.window(), QEvent::MouseButtonRelease, at);
        // The second click of the pair comes once the folder's own line shows where the first
        // click was, as it does for a user whose folder lists at once.
        QQuickItem* inside = RootWindowDriver::restingIn(
            [&] { return ui.find(u"filePickerEntry_lot 2.tsv"_qs); }, 20000);
        QVERIFY(inside != nullptr);
        QVERIFY(sceneBox(inside).contains(at));
        sendMouse(ui.window(), QEvent::MouseButtonPress, at);
        sendMouse(ui.window(), QEvent::MouseButtonDblClick, at);
        sendMouse(ui.window(), QEvent::MouseButtonRelease, at);

        const QPointer<QObject> dialog = files.findChild<QObject*>(QtFileDialog::dialogObjectName);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->property("opened").toBool());
        const auto* picker =
            qobject_cast<FilePickerController*>(dialog->property("controller").value<QObject*>());
        QVERIFY(picker != nullptr);
        QCOMPARE(picker->folder(), documents.path(u"Archives 2024"_qs));
        QCOMPARE(picker->selectedIndex(), -1);
        QVERIFY(!ui.find(u"filePickerOpen"_qs)->isEnabled());
        ui.clickAtRest(u"filePickerCancel"_qs);
        QCOMPARE(syncAwait(std::move(picking)), std::nullopt);
    }

    // The path bar's tips show while the pointer rests on their button and go when it leaves,
    // once the button is clicked, and after their time, whatever became of the pointer's leave:
    // "parent folder" climbing to the top, where its button no longer acts, and "home".
    void pathBarTipsGo() {
        AppWorkspace app;
        app.container.languageNotifierProvider().setCode(u"en"_qs);
        Documents documents;
        RootWindowDriver ui(scene, QSize(390, 844));
        QVERIFY(ui.exposed());
        QtFileDialog files(QtFileDialog::Kind::own);
        auto picking = files.openFile(FileFilter{.extensions = importExtensions},
                                      documents.path(u"Archives 2024"_qs));
        QQuickItem* up = RootWindowDriver::restingIn(
            [&] {
                return ui.find(u"filePickerEntry_lot 2.tsv"_qs) != nullptr
                           ? ui.find(u"filePickerUp"_qs)
                           : nullptr;
            },
            20000);
        QVERIFY(up != nullptr);
        QQuickItem* home = ui.find(u"filePickerHome"_qs);
        QVERIFY(ToolTips::setTiming(up, 100, 1000));
        const auto hover = [&ui](const QQuickItem* item) {
            QTest::mouseMove(
                ui.window(),
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        const QPoint away = ui.find(u"filePickerList"_qs)->mapToScene(QPointF(40, 40)).toPoint();

        hover(up);
        QTRY_VERIFY(ToolTips::shown(up));
        QTest::mouseMove(ui.window(), away);
        QTRY_VERIFY(!ToolTips::shown(up));
        // Left alone on the button, the tip goes after its time.
        hover(up);
        QTRY_VERIFY(ToolTips::shown(up));
        QTRY_VERIFY(!ToolTips::shown(up));

        // Clicked: the tip goes, stays away while the pointer rests, and comes back once it
        // has left and returned.
        auto* picker = qobject_cast<FilePickerController*>(
            files.findChild<QObject*>(QtFileDialog::dialogObjectName)
                ->property("controller")
                .value<QObject*>());
        QVERIFY(picker != nullptr);
        const QString start = picker->folder();
        QTest::mouseMove(ui.window(), away);
        hover(up);
        QTRY_VERIFY(ToolTips::shown(up));
        ui.click(up);
        QTRY_VERIFY(picker->folder() != start);
        QTRY_VERIFY(!ToolTips::shown(up));
        QTest::qWait(300);
        QVERIFY(!ToolTips::shown(up));
        QTest::mouseMove(ui.window(), away);
        hover(up);
        QTRY_VERIFY(ToolTips::shown(up));
        // At the top the button no longer acts; its tip still goes when the pointer leaves.
        while (picker->canGoUp()) {
            picker->goUp();
        }
        QTRY_VERIFY(!up->isEnabled());
        QTest::mouseMove(ui.window(), away);
        QTRY_VERIFY(!ToolTips::shown(up));

        hover(home);
        QTRY_VERIFY(ToolTips::shown(home));
        QTest::mouseMove(ui.window(), away);
        QTRY_VERIFY(!ToolTips::shown(home));
        ui.clickAtRest(u"filePickerCancel"_qs);
        QCOMPARE(syncAwait(std::move(picking)), std::nullopt);
    }

    // Where the platform has a file dialog of its own, that one is asked: QtQuick.Dialogs'
    // dialog, for one file of the labelled filter, in the folder given; the file it gives is
    // the answer, and a cancel gives none.
    void thePlatformsDialogIsAskedWhereThereIsOne() {
        AppWorkspace app;
        app.container.languageNotifierProvider().setCode(u"en"_qs);
        Documents documents;
        RootWindowDriver ui(scene, QSize(1440, 900));
        QVERIFY(ui.exposed());
        QtFileDialog files(QtFileDialog::Kind::platform);
        const FileFilter bills{.label = u"Bills of quantities"_qs, .extensions = importExtensions};
        auto picking = files.openFile(bills, documents.path());
        QObject* dialog = files.findChild<QObject*>(QtFileDialog::dialogObjectName);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->inherits("QQuickFileDialog"));
        QCOMPARE(dialog->property("nameFilters").toStringList(),
                 QStringList{u"Bills of quantities (*.csv *.tsv *.xlsx)"_qs});
        QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents.path()));
        QCOMPARE(dialog->property("title").toString(), u"Open a file"_qs);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QVERIFY(ui.find(u"filePicker"_qs) == nullptr);
        // As the platform's dialog answers once the user chose: the file chosen, then accepted.
        dialog->setProperty("selectedFile",
                            QUrl::fromLocalFile(documents.path(u"BoQ_Dupont_20250305.xlsx"_qs)));
        QMetaObject::invokeMethod(dialog, "accepted");
        QCOMPARE(syncAwait(std::move(picking)), documents.path(u"BoQ_Dupont_20250305.xlsx"_qs));

        auto cancelling = files.openFile(bills, QString());
        QObject* again = files.findChild<QObject*>(QtFileDialog::dialogObjectName);
        QVERIFY(again != nullptr);
        QTRY_VERIFY(again->property("visible").toBool());
        QMetaObject::invokeMethod(again, "reject");
        QCOMPARE(syncAwait(std::move(cancelling)), std::nullopt);
    }
};

QTEST_MAIN(TestFilePickerViews)
#include "tst_file_picker_views.moc"
