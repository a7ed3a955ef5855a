#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/platform/qt_file_dialog.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/fake_platform.h"
#include "support/journey_run.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

void collectCards(QQuickItem* item, QList<QQuickItem*>& cards) {
    if (!item->isVisible()) {
        return;
    }
    if (item->objectName() == u"rowCard") {
        cards.append(item);
        return;
    }
    for (QQuickItem* child : item->childItems()) {
        collectCards(child, cards);
    }
}

/// The rows the sheet shows, top to bottom, as "description | amount".
QStringList shownRows(QQuickItem* root) {
    QList<QQuickItem*> cards;
    collectCards(root, cards);
    std::sort(cards.begin(), cards.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->mapToScene(QPointF(0, 0)).y() < b->mapToScene(QPointF(0, 0)).y();
    });
    QStringList rows;
    for (QQuickItem* card : cards) {
        const QQuickItem* description = RootWindowDriver::findIn(card, u"descriptionField"_qs);
        const QQuickItem* amount = RootWindowDriver::findIn(card, u"rowAmount"_qs);
        rows << (description != nullptr ? description->property("text").toString() : QString()) +
                    u" | "_qs +
                    (amount != nullptr ? amount->property("text").toString() : QString());
    }
    return rows;
}

} // namespace

// Rows brought in from a CSV file and the sheet sent by e-mail, on a project that is waiting on
// its sheet: the real root window at 1024x768, the offline account, fake file dialog and mail
// program, mouse and key events only.
class TestImportEmailJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RootWindowDriver::failOnEveryWarning();
        m_run.prepare();
        m_run.container->replacePlatform(m_platform.facilities());
        m_run.container->languageNotifierProvider().setCode(QStringLiteral("en"));
        const auto manager = m_run.container->configLifecycleManagerProvider();
        ConfigDraft draft = syncAwait(manager->createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(), {.lastStep = ConfigDraft::stepMetrics,
                                                              .country = u"Côte d'Ivoire"_qs,
                                                              .city = u"Abidjan"_qs,
                                                              .clientName = u"Koné"_qs});
        syncAwait(manager->saveDraft(draft));
        QVERIFY(m_run.showWindow());
    }

    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void fromHomeToTheSheet() {
        QVERIFY(m_run.resumePendingProject());
        QTRY_VERIFY(!m_run.container->computationNotifierProvider().isBusy());
    }

    // The sheet's menu opens the import; the picked file's rows, all ticked, are added.
    void importRowsFromACsvFile() {
        QQuickItem* button =
            pickForImport(u"devis.csv"_qs, "Désignation;Unité;Quantité;Prix unitaire\n"
                                           "Béton armé;m3;2,5;120\n"
                                           "Coffrage;m2;12;18,5\n");
        QVERIFY(button != nullptr);
        QCOMPARE(button->property("text").toString(), u"Import (2)"_qs);
        m_run.ui->click(button);

        QTRY_VERIFY(m_run.ui->find(u"importDialog"_qs) == nullptr);
        ComputationNotifier& sheet = m_run.container->computationNotifierProvider();
        QTRY_COMPARE(sheet.state().rows.size(), 2);
        QCOMPARE(sheet.state().rows.toList().at(0).total(), 300.0);
        // What the user sees: both cards, in the file's order, with the file's amounts.
        QTRY_COMPARE(shownRows(m_run.ui->window()->contentItem()),
                     (QStringList{u"Béton armé | 300,00\u00A0"_qs, u"Coffrage | 222,00\u00A0"_qs}));
        QTRY_COMPARE(m_run.container->snackBarHelperProvider().message(),
                     u"Import complete: 2 rows"_qs);
        QTRY_VERIFY(!sheet.isBusy());
    }

    // Lines whose amounts together pass the largest double: the dialog says why under its
    // rows and stays open; closed, the sheet holds what it held.
    void importTooLargeForTheTotalsIsRefused() {
        QQuickItem* button = pickForImport(
            u"huge.csv"_qs, "Description,Quantity,Price\nFirst,1e308,1\nSecond,1e308,1\n");
        QVERIFY(button != nullptr);
        m_run.ui->click(button);

        QQuickItem* failure = nullptr;
        QTRY_VERIFY((failure = m_run.ui->find(u"importFailure"_qs)) != nullptr &&
                    failure->isVisible());
        QCOMPARE(failure->property("text").toString(),
                 u"Refused: a quantity or an amount would be too large for the sheet's totals. "
                 u"Nothing was changed."_qs);
        QVERIFY(m_run.ui->find(u"importDialog"_qs) != nullptr);
        m_run.ui->click("importClose");
        QTRY_VERIFY(m_run.ui->find(u"importDialog"_qs) == nullptr);
        ComputationNotifier& sheet = m_run.container->computationNotifierProvider();
        QTRY_VERIFY(!sheet.isBusy());
        QCOMPARE(sheet.state().rows.size(), 2);
    }

    // The bar's menu sends both documents: two files listed in the folder the composer shows
    // and opens in the file manager, then the link at the mail program and the confirmation.
    void sendBothDocumentsByEmail() {
        m_run.container->snackBarHelperProvider().dismiss();
        m_run.ui->click("mainMenuButton");
        QTRY_VERIFY(m_run.ui->find(u"menuEmailBoth"_qs) != nullptr);
        m_run.ui->click("menuEmailBoth");
        QTRY_VERIFY(m_run.ui->find(u"emailComposeDialog"_qs) != nullptr);
        QQuickItem* send = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (send = m_run.ui->find(u"emailSendButton"_qs)) != nullptr && send->isEnabled(), 30000);
        const QList<QQuickItem*> lines = m_run.ui->find(u"emailAttachmentLines"_qs)->childItems();
        QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                               [](const QQuickItem* line) {
                                   return line->objectName() == u"emailAttachment";
                               }),
                 2);
        const QString folder = QDir::fromNativeSeparators(
            m_run.ui->find(u"emailFilesFolder"_qs)->property("text").toString());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        // Every text fitted its cell: nothing to say under the documents.
        QCOMPARE(m_run.ui->find(u"emailAttachmentsNotice"_qs), nullptr);
        m_run.ui->click("emailOpenFolder");
        QCOMPARE(m_platform.desktopOpener->opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
        m_run.ui->type("emailToInput", u"bureau@example.ci"_qs);
        m_run.ui->click(send);

        QTRY_VERIFY(m_run.ui->find(u"emailComposeDialog"_qs) == nullptr);
        QCOMPARE(m_platform.desktopOpener->opened.size(), 2);
        QCOMPARE(m_platform.desktopOpener->opened[1].toString(QUrl::FullyEncoded),
                 u"mailto:bureau@example.ci"
                 "?subject=BILL%20OF%20QUANTITIES%20%E2%80%94%20Kon%C3%A9"
                 "&body=BILL%20OF%20QUANTITIES%0A%0AClient%3A%20Kon%C3%A9%0AAbidjan%0A"
                 "C%C3%B4te%20d'Ivoire"_qs);
        QTRY_COMPARE(m_run.container->snackBarHelperProvider().message(),
                     u"Shared successfully"_qs);
    }

    // A description longer than a workbook's cell, imported from a file: the workbook sent by
    // e-mail cuts it, and the composer says so under the documents; closed, nothing is sent.
    void aTextCutInTheSentWorkbookIsSaid() {
        QQuickItem* button = pickForImport(u"long.csv"_qs, "Description,Quantity,Price\n" +
                                                               QByteArray(40000, 'x') + ",1,10\n");
        QVERIFY(button != nullptr);
        m_run.ui->click(button);
        QTRY_VERIFY(m_run.ui->find(u"importDialog"_qs) == nullptr);
        ComputationNotifier& sheet = m_run.container->computationNotifierProvider();
        QTRY_COMPARE(sheet.state().rows.size(), 3);
        QTRY_VERIFY(!sheet.isBusy());

        m_run.container->snackBarHelperProvider().dismiss();
        m_run.ui->click("mainMenuButton");
        QTRY_VERIFY(m_run.ui->find(u"menuEmailExcel"_qs) != nullptr);
        m_run.ui->click("menuEmailExcel");
        QTRY_VERIFY(m_run.ui->find(u"emailComposeDialog"_qs) != nullptr);
        QQuickItem* send = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (send = m_run.ui->find(u"emailSendButton"_qs)) != nullptr && send->isEnabled(), 30000);
        QQuickItem* notice = m_run.ui->find(u"emailAttachmentsNotice"_qs);
        QVERIFY(notice != nullptr);
        QCOMPARE(notice->property("text").toString(),
                 u"1 text was longer than a cell holds: it is cut at 32,767 characters and ends "
                 u"with […]"_qs);
        const qsizetype opened = m_platform.desktopOpener->opened.size();
        m_run.ui->click("emailCancel");
        QTRY_VERIFY(m_run.ui->find(u"emailComposeDialog"_qs) == nullptr);
        QCOMPARE(m_platform.desktopOpener->opened.size(), opened);
    }

    // Where the platform has no file dialog of its own, the import opens the application's over
    // itself: a mouse's wheel turned over its list moves the list, and not the sheet behind.
    void theWheelScrollsTheFileListOverTheImport() {
        const QString folder = m_run.container->appFoldersProvider().documentsPath();
        for (int i = 0; i < 20; ++i) {
            QFile file(folder + QStringLiteral("/lot %1.csv").arg(i, 2, 10, QChar(u'0')));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Description\n") > 0);
        }
        m_run.container->replacePlatform(
            {.fileDialog = std::make_shared<QtFileDialog>(QtFileDialog::Kind::own)});
        m_run.ui->click("sheetMenu");
        QTRY_VERIFY(m_run.ui->find(u"sheetMenuItem_import_csv"_qs) != nullptr);
        m_run.ui->click("sheetMenuItem_import_csv");
        QTRY_VERIFY(m_run.ui->find(u"importSelectFile"_qs) != nullptr);
        m_run.ui->click("importSelectFile");
        QQuickItem* list = RootWindowDriver::restingIn(
            [&] {
                return m_run.ui->find(u"filePickerEntry_lot 00.csv"_qs) != nullptr
                           ? m_run.ui->find(u"filePickerList"_qs)
                           : nullptr;
            },
            20000);
        QVERIFY(list != nullptr);
        // The rows imported by the steps before.
        QQuickItem* sheet = m_run.ui->find(u"sheetList"_qs);
        QVERIFY(sheet != nullptr);
        const double sheetAt = sheet->property("contentY").toReal();
        const double top = list->property("originY").toReal();
        QCOMPARE(list->property("contentY").toReal(), top);
        const QPointF middle = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(middle, m_run.ui->window()->mapToGlobal(middle), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false, Qt::MouseEventNotSynthesized,
                              QPointingDevice::primaryPointingDevice());
            // Notches apart in time, as a mouse gives them: the list reads its speed from them.
            wheel.setTimestamp(1000 + 40 * notch);
            QCoreApplication::sendEvent(m_run.ui->window(), &wheel);
        }
        QTRY_VERIFY(list->property("contentY").toReal() > top + 60);
        QVERIFY(RootWindowDriver::waitAtRest(list));
        QCOMPARE(sheet->property("contentY").toReal(), sheetAt);
        m_run.ui->clickAtRest(u"filePickerCancel"_qs);
        QTRY_VERIFY(m_run.ui->find(u"filePickerList"_qs) == nullptr);
        m_run.ui->click("importClose");
        QTRY_VERIFY(m_run.ui->find(u"importDialog"_qs) == nullptr);
    }

private:
    /// Writes `bytes` as the file `name`, picks it in the import opened from the sheet's menu
    /// and gives the dialog's import button once the rows are read.
    QQuickItem* pickForImport(const QString& name, const QByteArray& bytes) {
        const QString path = m_run.folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return nullptr;
        }
        file.close();
        m_platform.fileDialog->answers.push_back(path);
        m_run.ui->click("sheetMenu");
        if (!waitUntil([&] { return m_run.ui->find(u"sheetMenuItem_import_csv"_qs) != nullptr; })) {
            return nullptr;
        }
        m_run.ui->click("sheetMenuItem_import_csv");
        if (!waitUntil([&] { return m_run.ui->find(u"importSelectFile"_qs) != nullptr; })) {
            return nullptr;
        }
        m_run.ui->click("importSelectFile");
        QQuickItem* button = nullptr;
        waitUntil([&] { return (button = m_run.ui->find(u"importRowsButton"_qs)) != nullptr; });
        return button;
    }

    JourneyRun m_run;
    FakePlatform m_platform;
};

QTEST_MAIN(TestImportEmailJourney)
#include "tst_import_email_journey.moc"
