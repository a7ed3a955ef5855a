#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "support/app/app_workspace.h"
#include "support/contrast_audit.h"
#include "support/dialog_reading.h"
#include "support/fake_platform.h"
#include "support/held_clock.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/view_shots.h"

#include <QDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// The composer alone, as a caller opens it; its answers are kept in order.
const QByteArray composerScene = R"(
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
    property alias composer: composer

    function open(type, signature) {
        composer.show(type, signature).then(result => answers.push(result ? "sent" : "none"))
    }

    EmailComposeDialog { id: composer }
}
)";

/// A run with one pending project holding one priced row, a technician with a name (so the
/// PDF prints a held signature) and fake desktop facilities.
struct Composition {
    explicit Composition(const QByteArray& scene, QSize size = {900, 800},
                         const QString& description = u"Béton"_qs,
                         const QString& clientName = u"Hélène Dupré"_qs)
        : w(clock) {
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        if (ViewShots::dark()) {
            w.container.themeModeProvider().setDark();
        }
        w.container.replacePlatform(platform.facilities());
        const auto manager = w.container.configLifecycleManagerProvider();
        ConfigDraft draft = syncAwait(manager->createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(), {.lastStep = ConfigDraft::stepMetrics,
                                                              .country = u"France"_qs,
                                                              .city = u"Lyon"_qs,
                                                              .clientName = clientName,
                                                              .technicianName = u"Marc"_qs});
        syncAwait(manager->saveDraft(draft));
        w.seedRows({ComputationRow{.id = u"r1"_qs,
                                   .projectId = draft.draftId,
                                   .orderNumber = 1,
                                   .description = description,
                                   .category = CategoryType::newConstruction,
                                   .unitPrice = 120,
                                   .manualQuantity = 2.5}});
        if (!syncAwait(w.container.projectConfigNotifierProvider().updateConfig(
                draft.toProjectConfig()))) {
            qFatal("the project did not open");
        }
        w.settledSheet();
        // Without a scene, the application's own window, whose home page leads to the project.
        ui = scene.isEmpty() ? std::make_unique<RootWindowDriver>(ViewShots::size(size))
                             : std::make_unique<RootWindowDriver>(scene, ViewShots::size(size));
    }

    QQuickItem* find(const QString& name) const { return ui->find(name); }
    QObject* composer() const { return ui->root()->property("composer").value<QObject*>(); }
    QStringList answers() const { return ui->root()->property("answers").toStringList(); }
    void open(const QString& type, const QVariant& signature = {}) const {
        QMetaObject::invokeMethod(ui->root(), "open", Q_ARG(QVariant, type),
                                  Q_ARG(QVariant, signature));
    }
    /// Whether the dialog is open, its opening transition over.
    bool opened() const {
        // The project screen's composer is found by its name; the scene's own says when its
        // opening is over.
        QObject* popup = composer();
        return waitUntil([this, popup] {
            return popup != nullptr ? popup->property("opened").toBool()
                                    : find(u"emailComposeDialog"_qs) != nullptr;
        });
    }
    bool ready() const {
        return waitUntil(
            [this] {
                QQuickItem* send = find(u"emailSendButton"_qs);
                return send != nullptr && send->isEnabled();
            },
            30000);
    }
    bool closed() const {
        return waitUntil([this] { return find(u"emailComposeDialog"_qs) == nullptr; });
    }
    int attachmentLines() const {
        QQuickItem* lines = find(u"emailAttachmentLines"_qs);
        const QList<QQuickItem*> items =
            lines != nullptr ? lines->childItems() : QList<QQuickItem*>();
        return int(std::count_if(items.cbegin(), items.cend(), [](const QQuickItem* item) {
            return item->objectName() == u"emailAttachment" && item->isVisible();
        }));
    }
    QString text(const QString& name) const {
        QQuickItem* item = find(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    void shoot(const QString& name) const { ViewShots::save(*ui, name); }
    /// Pictures the window (on request) and reads its texts in both themes, state by state.
    void look(const QString& name) { reading().look(name); }
    bool allRead() { return reading().allRead(); }
    DialogReading& reading() {
        if (!m_reading) {
            m_reading = std::make_unique<DialogReading>(*ui, w.container.themeModeProvider(),
                                                        u"emailComposeDialog"_qs);
        }
        return *m_reading;
    }

    // A document still being built would wait for ever.
    ~Composition() { clock->release(); }
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    /// Held, the documents' building waits, so the view can be looked at meanwhile.
    std::shared_ptr<HeldClock> clock = std::make_shared<HeldClock>();
    AppWorkspace w;
    FakePlatform platform;
    std::unique_ptr<RootWindowDriver> ui;
    std::unique_ptr<DialogReading> m_reading;
};

} // namespace

class TestEmailComposeViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // The files being written, then listed with their sizes; a tap outside keeps the dialog;
    // a refused recipient shows under the field; a sent message closes with a result. Each
    // state's texts read in both themes.
    void composesAndSends() {
        Composition c(composerScene);
        QVERIFY(c.ui->exposed());
        // The documents' building reads the held clock, so it is still running when looked at.
        c.clock->hold();
        c.open(u"both"_qs);
        QVERIFY(c.opened());
        QTRY_VERIFY(c.find(u"emailGenerating"_qs) != nullptr);
        QVERIFY(!c.find(u"emailSendButton"_qs)->isEnabled());
        QCOMPARE(c.attachmentLines(), 0);
        c.look(u"email-generating"_qs);
        c.clock->release();
        QVERIFY(c.ready());
        QVERIFY(!c.find(u"emailGenerating"_qs));
        QCOMPARE(c.attachmentLines(), 2);
        QCOMPARE(c.text(u"emailSubjectInput"_qs), u"BILL OF QUANTITIES — Hélène Dupré"_qs);
        QVERIFY(c.find(u"emailMessageInput"_qs)
                    ->property("text")
                    .toString()
                    .startsWith(u"BILL OF QUANTITIES\n\nClient: Hélène Dupré\n"));
        c.look(u"email-ready"_qs);

        // The folder that keeps the documents shows, and its button opens it in the file
        // manager, the dialog staying for the message.
        const QString folder = c.composer()
                                   ->property("controller")
                                   .value<QObject*>()
                                   ->property("folderPath")
                                   .toString();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(c.text(u"emailFilesFolder"_qs), folder);
        c.ui->click(u"emailOpenFolder"_qs);
        QCOMPARE(c.platform.desktopOpener->opened,
                 QList<QUrl>{QUrl::fromLocalFile(QDir::fromNativeSeparators(folder))});
        QVERIFY(c.find(u"emailComposeDialog"_qs) != nullptr);
        c.platform.desktopOpener->opened.clear();

        QTest::mouseClick(c.ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QVERIFY(c.find(u"emailComposeDialog"_qs) != nullptr);

        c.ui->type(u"emailToInput"_qs, u"a@b"_qs);
        c.ui->click(u"emailSendButton"_qs);
        QCOMPARE(c.find(u"emailTo"_qs)->property("error").toString(), u"Invalid email"_qs);
        QVERIFY(c.platform.desktopOpener->opened.isEmpty());
        c.look(u"email-invalid"_qs);

        c.ui->type(u"emailToInput"_qs, u".co"_qs);
        c.ui->click(u"emailSendButton"_qs);
        QVERIFY(c.closed());
        QTRY_COMPARE(c.answers(), QStringList{u"sent"_qs});
        QCOMPARE(c.platform.desktopOpener->opened.size(), 1);
        QVERIFY(c.platform.desktopOpener->opened[0].toString().startsWith(u"mailto:a@b.co?"));
        QVERIFY2(c.allRead(), "texts too faint: see above");
    }

    // At a phone's width a subject longer than its field shows from its start.
    void aPhoneShowsTheSubjectFromItsStart() {
        Composition c(composerScene, {390, 844}, u"Béton"_qs,
                      u"Société Générale de Construction"_qs);
        QVERIFY(c.ui->exposed());
        c.open(u"pdf"_qs);
        QVERIFY(c.opened());
        QVERIFY(c.ready());
        QQuickItem* subject = c.find(u"emailSubjectInput"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(subject));
        const qreal left = subject->property("leftPadding").toReal();
        const qreal room = subject->width() - left - subject->property("rightPadding").toReal();
        QVERIFY2(subject->property("contentWidth").toReal() > room, "the subject fits anyway");
        QRectF first;
        QMetaObject::invokeMethod(subject, "positionToRectangle", Q_RETURN_ARG(QRectF, first),
                                  Q_ARG(int, 0));
        QVERIFY2(first.x() >= left - 0.5,
                 qPrintable(QStringLiteral("the subject's start lies at %1, left of the field's "
                                           "text at %2")
                                .arg(first.x())
                                .arg(left)));

        c.shoot(u"email-phone"_qs);
    }

    // At a phone's width and a desktop's the message's lines all show whole: the message grows
    // with its text in the form, which scrolls, not in a scrolling box of its own; the buttons
    // stay in the dialog.
    void theMessageShowsWholeAndTheButtonsStay_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(390, 844);
        QTest::newRow("desktop") << QSize(1440, 900);
    }
    void theMessageShowsWholeAndTheButtonsStay() {
        QFETCH(QSize, size);
        Composition c(composerScene, size);
        QVERIFY(c.ui->exposed());
        c.open(u"both"_qs);
        QVERIFY(c.opened());
        QVERIFY(c.ready());
        QQuickItem* message = c.find(u"emailMessageInput"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(message));
        const qreal lines = message->property("contentHeight").toReal();
        const qreal room = message->height() - message->property("topPadding").toReal() -
                           message->property("bottomPadding").toReal();
        QVERIFY(lines > 100);
        QVERIFY2(lines <= room + 0.5,
                 qPrintable(QStringLiteral("the message's %1 pixels of lines have %2 of room")
                                .arg(lines)
                                .arg(room)));
        // What clips the message is the form that holds the fields above it too.
        QQuickItem* clipping = message->parentItem();
        while (clipping != nullptr && !clipping->clip()) {
            clipping = clipping->parentItem();
        }
        QVERIFY(clipping != nullptr);
        QVERIFY2(clipping->isAncestorOf(c.find(u"emailSubject"_qs)),
                 "the message scrolls in a box of its own");

        const QQuickItem* dialog = c.find(u"emailComposeDialog"_qs);
        const QRectF inDialog = dialog->mapRectToScene(QRectF(QPointF(), dialog->size()))
                                    .adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const QString& name :
             {u"emailSendButton"_qs, u"emailCancel"_qs, u"emailOpenFolder"_qs}) {
            const QQuickItem* button = c.find(name);
            QVERIFY2(button != nullptr, qPrintable(name));
            QVERIFY2(inDialog.contains(button->mapRectToScene(QRectF(QPointF(), button->size()))),
                     qPrintable(name + QStringLiteral(" lies outside the dialog")));
        }
        c.shoot(u"email-message-"_qs + QString::fromLatin1(QTest::currentDataTag()));
    }

    // A text cut to fit the attached workbook's cell is said under the documents, legibly in
    // both themes, as the workbook's own export says it.
    void aCutTextIsSaidBesideTheDocuments() {
        Composition c(composerScene, {900, 800}, QString(40000, u'x'));
        QVERIFY(c.ui->exposed());
        QCOMPARE(c.text(u"emailAttachmentsNotice"_qs), QString());
        c.open(u"both"_qs);
        QVERIFY(c.opened());
        QVERIFY(c.ready());
        QCOMPARE(c.text(u"emailAttachmentsNotice"_qs),
                 c.w.container.trProvider().count(u"excelTextsShortened", 1));
        QVERIFY(c.find(u"emailAttachmentsNotice"_qs)->isVisible());
        c.look(u"email-text-cut"_qs);
        QVERIFY2(c.allRead(), "texts too faint: see above");
    }

    // Documents that cannot be written say why and nothing can be sent; the mail program not
    // reached: the message shows and the dialog stays. Cancel closes it without a result.
    // Both messages read in both themes.
    void failuresKeepTheDialog() {
        Composition c(composerScene);
        QVERIFY(c.ui->exposed());
        // A signature the PDF writer cannot read.
        c.open(u"pdf"_qs, QByteArray("not a picture"));
        QVERIFY(c.opened());
        QTRY_VERIFY2(c.text(u"emailGenerationError"_qs).startsWith(u"Error: "),
                     qPrintable(c.text(u"emailGenerationError"_qs)));
        QVERIFY(!c.find(u"emailGenerating"_qs));
        QVERIFY(!c.find(u"emailSendButton"_qs)->isEnabled());
        QCOMPARE(c.attachmentLines(), 0);
        c.look(u"email-generation-error"_qs);
        c.ui->click(u"emailCancel"_qs);
        QVERIFY(c.closed());
        QTRY_COMPARE(c.answers(), QStringList{u"none"_qs});

        c.platform.desktopOpener->opens = false;
        c.open(u"pdf"_qs);
        QVERIFY(c.ready());
        c.ui->type(u"emailToInput"_qs, u"a@b.co"_qs);
        c.ui->click(u"emailSendButton"_qs);
        QTRY_COMPARE(c.text(u"emailSendError"_qs), u"The mail program could not be opened."_qs);
        QVERIFY(c.find(u"emailComposeDialog"_qs) != nullptr);
        QCOMPARE(c.answers(), QStringList{u"none"_qs});
        c.look(u"email-send-failed"_qs);
        c.ui->click(u"emailCancel"_qs);
        QVERIFY(c.closed());
        QTRY_COMPARE(c.answers(), (QStringList{u"none"_qs, u"none"_qs}));
        QVERIFY2(c.allRead(), "texts too faint: see above");
    }

    // Each e-mail entry of the project screen opens the composer with its documents; a held
    // signature reaches the PDF only (this one is unreadable, so the PDF's writing fails).
    void theScreenEntriesOpenTheComposer_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("withSignature");
        QTest::addColumn<int>("files");
        QTest::newRow("pdf") << u"menuEmailPdf"_qs << false << 1;
        QTest::newRow("excel") << u"menuEmailExcel"_qs << false << 1;
        QTest::newRow("both") << u"menuEmailBoth"_qs << false << 2;
        QTest::newRow("pdf, signed") << u"menuEmailPdf"_qs << true << 0;
        QTest::newRow("excel, never signed") << u"menuEmailExcel"_qs << true << 1;
        QTest::newRow("both, signed") << u"menuEmailBoth"_qs << true << 0;
    }
    void theScreenEntriesOpenTheComposer() {
        QFETCH(QString, entry);
        QFETCH(bool, withSignature);
        QFETCH(int, files);
        Composition c({});
        if (withSignature) {
            c.w.container.signatureProvider().replace(QByteArray("not a picture"));
        }
        QVERIFY(c.ui->exposed());
        QTRY_VERIFY(c.find(u"continueCard"_qs) != nullptr);
        c.ui->click(u"continueCard"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(c.ui->gateNavigator()),
                     u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(c.ui->gateNavigator()));
        QTRY_VERIFY(c.find(u"mainMenuButton"_qs) != nullptr);
        c.ui->click(u"mainMenuButton"_qs);
        QTRY_VERIFY(c.find(entry) != nullptr);
        c.ui->click(entry);
        QVERIFY(c.opened());
        QVERIFY(waitUntil([&] { return !c.find(u"emailGenerating"_qs); }, 30000));
        if (files == 0) {
            QTRY_VERIFY(c.text(u"emailGenerationError"_qs).startsWith(u"Error: "));
            QVERIFY(!c.find(u"emailSendButton"_qs)->isEnabled());
        } else {
            QVERIFY(c.ready());
            QCOMPARE(c.attachmentLines(), files);
        }
        c.ui->click(u"emailClose"_qs);
        QVERIFY(c.closed());
    }
};

QTEST_MAIN(TestEmailComposeViews)
#include "tst_email_compose_views.moc"
