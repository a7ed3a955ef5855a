/*
 * Carries out the sheet's menu actions, exports, template and clipboard work and drops, and tells
 * the user about results through snack bars. trigger turns a menu value into a call here, a switch
 * on the table or a signal to the view. Longer work sits in coroutines with thin QmlTask wrappers,
 * so that QML can wait for the result. Such a coroutine makes a LifeGuard first and tests it after
 * each co_await, since the controller may be destroyed while it is suspended; members are used
 * again only after that test. Row changes go through the computation notifier.
 */
#include "presentation/screens/sheet/sheet_actions_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/regular_file.h"
#include "data/services/template_service.h"
#include "presentation/app/app_container.h"
#include "presentation/platform/clipboard.h"
#include "presentation/platform/desktop_opener.h"
#include "presentation/platform/file_drops.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "presentation/screens/sheet/item_exchange.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "services/exports/excel_save_helper.h"
#include "services/exports/pdf_export_service.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

using namespace std::chrono_literals;

// The default level is info, so the debug lines of runDropFiles stay silent until a logging rule
// turns this category on.
Q_LOGGING_CATEGORY(mainDrop, "quillbrook.sheet.drop", QtInfoMsg)

namespace {
QString fileNameOf(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the text is taken from 0 and the whole path comes
    // back; "/a/b.pdf" has its last slash at 2 and yields "b.pdf".
    return path.mid(path.lastIndexOf(u'/') + 1);
}
} // namespace

SheetActionsController::SheetActionsController(QObject* parent)
    : SheetActionsController(AppContainer::current(), AppContainer::current().clockProvider(),
                             parent) {}

// The clock is passed in beside the container, and both the export file names and the
// repeated-drop guard take their time from it.
SheetActionsController::SheetActionsController(AppContainer& container,
                                               std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_clock(std::move(clock)) {
    // Runs now and again whenever the container replaces its platform parts, because the drop
    // source may then be another object. The unique connection keeps one drop from being handled
    // twice if the source stayed the same.
    const auto listen = [this] {
        connect(m_container.fileDropsProvider().get(), &FileDrops::filesDropped, this,
                &SheetActionsController::onFilesDropped, Qt::UniqueConnection);
    };
    listen();
    connect(&m_container, &AppContainer::platformReplaced, this, listen);
}

void SheetActionsController::setTable(ComputationTableController* table) {
    if (table != m_table) {
        m_table = table;
        emit tableChanged();
    }
}

void SheetActionsController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

void SheetActionsController::setReadOnly(bool readOnly) {
    if (readOnly != m_readOnly) {
        m_readOnly = readOnly;
        emit readOnlyChanged();
    }
}

// Looked up at each use and never stored, so calls go to the notifier the container holds at that
// moment.
ComputationNotifier& SheetActionsController::sheet() const {
    return m_container.computationNotifierProvider();
}

AppLocalizations SheetActionsController::texts() const {
    return m_container.trProvider();
}

void SheetActionsController::showMessage(const QString& message,
                                         std::chrono::milliseconds duration) const {
    m_container.snackBarHelperProvider().show(m_context, message,
                                              SnackBarOptions{.duration = duration});
}

void SheetActionsController::showFailure(const QString& message) const {
    m_container.snackBarHelperProvider().show(
        m_context, message, SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

// Dispatches a menu value. Read-only mode stops all of them here, the exports included, and a
// value that matches no branch does nothing.
void SheetActionsController::trigger(const QString& value) {
    if (m_readOnly) {
        return;
    }
    if (value == u"pdf") {
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle, and the coroutine reports its own outcome to the user.
        runExportPdf();
    } else if (value == u"excel") {
        runExportExcel();
    } else if (value == u"paste_elenco") {
        runPaste();
    } else if (value == u"search") {
        if (m_table) {
            m_table->toggleSearch();
        }
    } else if (value == u"sort_section") {
        sheet().sortBySection();
    } else if (value == u"sort_category") {
        sheet().sortByCategory();
    } else if (value == u"sort_name") {
        sheet().sortByDescription();
    } else if (value == u"sort_total") {
        sheet().sortByTotal();
    } else if (value == u"sort_zone") {
        sheet().sortByZone();
    } else if (value == u"bulk") {
        if (m_table) {
            m_table->setSelectionMode(true);
        }
    } else if (value == u"autogroup") {
        if (m_table) {
            m_table->setAutoGroup(!m_table->autoGroup());
        }
    } else if (value == u"price_list" || value == u"preview" || value == u"summary" ||
               value == u"import_csv" || value == u"save_template" || value == u"load_template" ||
               value == u"clear") {
        // These need a dialog or another screen, which belongs to the view, so the value is passed
        // on unchanged.
        emit viewActionRequested(value);
    }
}

// Shows the message with a button that opens the file, or its folder when folder is true, and
// reports a failed opening in a second snack bar.
void SheetActionsController::showSaved(const QString& message, const QString& actionLabel,
                                       const QString& path, bool folder,
                                       std::chrono::milliseconds duration) const {
    // The button may be pressed long after this call, so the action captures copies and not this:
    // it still works when the controller is gone. The item is held by QPointer and reads as null
    // once destroyed. The container is a plain pointer and must outlive the snack bar.
    const std::shared_ptr<DesktopOpener> opener = m_container.desktopOpenerProvider();
    const QPointer<QQuickItem> context = m_context;
    AppContainer* container = &m_container;
    const AppLocalizations tr = texts();
    m_container.snackBarHelperProvider().show(
        m_context, message,
        SnackBarOptions{
            .duration = duration,
            .actionLabel = actionLabel,
            .onAction =
                [opener, context, container, tr, path, folder] {
                    const bool opened = folder ? opener->openFolder(path) : opener->openFile(path);
                    if (!opened) {
                        container->snackBarHelperProvider().show(
                            context,
                            AppLocalizations::fill(
                                tr.lookup(folder ? u"folderOpenFailed" : u"fileOpenFailed"),
                                {{u"{path}", path}}),
                            SnackBarOptions{.backgroundColor = AppTheme::failure()});
                    }
                },
        });
}

// Takes the flag itself by reference, so that both exports share one setter and one signal. The
// flag is a member, hence no call once the LifeGuard reports the controller gone.
void SheetActionsController::setRunning(bool& running, bool on) {
    running = on;
    emit runningChanged();
}

// Gate for both exports. It returns the rows as they stand now and raises the flag; a caller that
// gets rows must lower the flag when its work ends, or that export stays blocked.
std::optional<QList<ComputationRow>> SheetActionsController::startExport(bool& running) {
    QList<ComputationRow> rows = sheet().state().rows.toList();
    if (rows.isEmpty()) {
        showMessage(texts().lookup(u"noDataToExport"), 10s);
        return std::nullopt;
    }
    // A second request during a running export is dropped without a message. The PDF and Excel
    // flags are separate, so one of each may run side by side.
    if (running) {
        return std::nullopt;
    }
    setRunning(running, true);
    return rows;
}

QCoro::Task<bool> SheetActionsController::runExportPdf() {
    const LifeGuard alive(this);
    const AppLocalizations tr = texts();
    const std::optional<QList<ComputationRow>> rows = startExport(m_pdfRunning);
    if (!rows) {
        co_return false;
    }
    // The settings and the signature are copied before the first suspension, so changes made while
    // the document is generated do not reach it.
    const ProjectConfig config = m_container.projectConfigNotifierProvider().state().config;
    const std::optional<QByteArray> signature = m_container.signatureProvider().state();
    QString failure;
    QString path;
    qint64 size = 0;
    try {
        auto generating = PdfExportService::generate(config, *rows, signature, tr, m_clock);
        const QByteArray bytes = co_await generating;
        // The folders and the clock are reached through members, so the file is written only if
        // the controller still exists. Writing inside the try turns a failed write into the same
        // message as a failed generation.
        if (alive) {
            path = DocumentConventions::documentsFilePath(
                m_container.appFoldersProvider(),
                DocumentConventions::takeoffPdfFileName(config, m_clock->now().date()));
            DocumentWriter::write(path, bytes);
            size = bytes.size();
        }
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    // Lowered before the outcome is examined, so that a failed export can be started again.
    setRunning(m_pdfRunning, false);
    // An empty path means that no file was written, which counts as a failure even when no text
    // describes it.
    if (!failure.isEmpty() || path.isEmpty()) {
        showFailure(DocumentConventions::pdfFailedMessage(tr, failure));
        co_return false;
    }
    showSaved(DocumentConventions::savedPdfMessage(tr, size, fileNameOf(path)),
              tr.lookup(u"printSave"), path, false);
    co_return true;
}

QCoro::QmlTask SheetActionsController::exportPdf() {
    return runExportPdf();
}

QCoro::Task<bool> SheetActionsController::runExportExcel() {
    const LifeGuard alive(this);
    const AppLocalizations tr = texts();
    const std::optional<QList<ComputationRow>> rows = startExport(m_excelRunning);
    if (!rows) {
        co_return false;
    }
    const ProjectConfig config = m_container.projectConfigNotifierProvider().state().config;
    // The container holds the folders for the whole run, which outlives the write.
    const std::shared_ptr<const AppFolders> folders(std::shared_ptr<const AppFolders>{},
                                                    &m_container.appFoldersProvider());
    QString failure;
    ExcelSaveHelper::Saved saved;
    try {
        auto saving = ExcelSaveHelper::generateAndSave(config, *rows, tr, folders, m_clock);
        saved = co_await saving;
    } catch (...) {
        // The failure is kept as text and handled below, since the guard has to be tested before
        // anything is shown, on this path as on the normal one.
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    setRunning(m_excelRunning, false);
    if (!failure.isEmpty() || saved.path.isEmpty()) {
        showFailure(DocumentConventions::failureMessage(tr.lookup(u"excelExportFailed"), failure));
        co_return false;
    }
    QString message = tr.lookup(u"excelGenerated") + QStringLiteral(": ") + fileNameOf(saved.path);
    if (saved.shortenedTexts > 0) {
        // Longer to read, and shown long enough for it.
        message += u'\n' + tr.count(u"excelTextsShortened", saved.shortenedTexts);
    }
    // The button opens the folder here, while the PDF export opens the file itself. The notice
    // about shortened texts doubles the time on screen from 5 to 10 seconds.
    showSaved(message, tr.lookup(u"openFolder"), saved.path, true,
              saved.shortenedTexts > 0 ? 10s : 5s);
    co_return true;
}

QCoro::QmlTask SheetActionsController::exportExcel() {
    return runExportExcel();
}

// Reads a price list item from the clipboard text and adds it as a row. Each parsing step returns
// either its value or a Refusal, and the first refusal ends the paste with a message.
QCoro::Task<bool> SheetActionsController::runPaste() {
    const LifeGuard alive(this);
    // Asked here as well as in trigger, because paste calls this directly.
    if (m_readOnly) {
        co_return false;
    }
    const QString text = m_container.clipboardProvider()->plainText();
    if (text.isEmpty()) {
        showMessage(QStringLiteral("Clipboard is empty"), 10s);
        co_return false;
    }
    using ItemExchange::Refusal;
    const auto refused = [this](const Refusal& refusal) {
        showMessage(refusal.kind == Refusal::Kind::notAnItem
                        ? QStringLiteral("No valid price list item in clipboard")
                        : QStringLiteral("Paste failed: ") + refusal.reason,
                    10s);
    };
    // Counted in characters first, so a huge text is never converted whole.
    if (text.size() > ItemExchange::maxBytes) {
        // One UTF-16 unit takes at least one byte in UTF-8, so a text with more units than the
        // limit is over it in bytes too.
        refused(Refusal{.kind = Refusal::Kind::invalid,
                        .reason = QStringLiteral("the text is larger than 1 MB")});
        co_return false;
    }
    const auto object = ItemExchange::objectOf(text.toUtf8());
    if (const auto* refusal = std::get_if<Refusal>(&object)) {
        refused(*refusal);
        co_return false;
    }
    const auto item = ItemExchange::pastedItem(std::get<QJsonObject>(object));
    if (const auto* refusal = std::get_if<Refusal>(&item)) {
        refused(*refusal);
        co_return false;
    }
    auto adding = sheet().addRow(std::get<NewRowValues>(item));
    const bool added = co_await adding;
    // When the row is not added, this method shows no message of its own.
    if (!alive || !added) {
        co_return false;
    }
    showMessage(QStringLiteral("Item pasted successfully"), 10s);
    co_return true;
}

QCoro::QmlTask SheetActionsController::paste() {
    return runPaste();
}

// The name is taken by value because the coroutine may outlive the caller's string, and it is
// trimmed first, so a name of spaces alone counts as empty.
QCoro::Task<bool> SheetActionsController::runSaveTemplate(QString name) {
    const LifeGuard alive(this);
    name = name.trimmed();
    if (name.isEmpty() || m_readOnly) {
        co_return false;
    }
    auto saving = sheet().saveAsTemplate(name);
    const bool saved = co_await saving;
    if (!alive) {
        co_return false;
    }
    // A failed save is reported as false and not thrown; its text is read from the sheet's state.
    if (!saved) {
        // The failure strip shows it too; the sheet's table logs the technical text.
        showFailure(sheet().state().shownError(texts()));
        co_return false;
    }
    showMessage(texts().lookup(u"templateSaved"), 4s);
    co_return true;
}

QCoro::QmlTask SheetActionsController::saveTemplate(const QString& name) {
    return runSaveTemplate(name);
}

// Lists the stored templates for the view. The result is empty when reading failed, when there are
// none and when the controller has gone; the user gets a message in the first two cases.
QCoro::Task<QVariantList> SheetActionsController::runTemplates() {
    const LifeGuard alive(this);
    QList<ProjectTemplate> stored;
    QString failure;
    try {
        auto reading = m_container.templateServiceProvider()->getAllTemplates();
        stored = co_await reading;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return QVariantList();
    }
    if (!failure.isEmpty()) {
        logFailure(QStringLiteral("The templates could not be read"), failure);
        showFailure(storeFailureText(texts(), failure));
        co_return QVariantList();
    }
    const AppLocalizations tr = texts();
    if (stored.isEmpty()) {
        showMessage(tr.lookup(u"noTemplates"), 4s);
        co_return QVariantList();
    }
    QVariantList out;
    for (const ProjectTemplate& t : stored) {
        // The view reads these keys by name; templateId is the value to hand back to loadTemplate
        // or deleteTemplate.
        out.append(QVariantMap{
            {QStringLiteral("templateId"), t.templateId},
            {QStringLiteral("name"), t.templateName},
            {QStringLiteral("countText"), QString::number(t.rowCount) + u' ' + tr.lookup(u"items")},
        });
    }
    co_return out;
}

QCoro::QmlTask SheetActionsController::templates() {
    return runTemplates();
}

// Success shows no message; the outcome is returned to the caller.
QCoro::Task<bool> SheetActionsController::runLoadTemplate(QString templateId) {
    const LifeGuard alive(this);
    if (m_readOnly) {
        co_return false;
    }
    auto loading = sheet().loadFromTemplate(templateId);
    const bool loaded = co_await loading;
    if (!alive) {
        co_return false;
    }
    if (!loaded) {
        // The failure strip shows it too; the sheet's table logs the technical text.
        showFailure(sheet().state().shownError(texts()));
    }
    co_return loaded;
}

QCoro::QmlTask SheetActionsController::loadTemplate(const QString& templateId) {
    return runLoadTemplate(templateId);
}

// Works on the template service and not on the sheet, so a failure arrives as an exception and is
// logged here, unlike in the save and load above.
QCoro::Task<bool> SheetActionsController::runDeleteTemplate(QString templateId) {
    const LifeGuard alive(this);
    QString failure;
    try {
        auto deleting = m_container.templateServiceProvider()->deleteTemplate(templateId);
        co_await deleting;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    if (!failure.isEmpty()) {
        logFailure(QStringLiteral("A template could not be deleted"), failure);
        showFailure(storeFailureText(texts(), failure));
        co_return false;
    }
    co_return true;
}

QCoro::QmlTask SheetActionsController::deleteTemplate(const QString& templateId) {
    return runDeleteTemplate(templateId);
}

// Only words the question; asking it and calling deleteTemplate is left to the view.
QString SheetActionsController::deleteTemplateQuestion(const QString& name) const {
    return AppLocalizations::fill(texts().lookup(u"deleteTemplateConfirm"), {{u"{name}", name}});
}

void SheetActionsController::clearAll() {
    if (!m_readOnly) {
        runClearAll();
    }
}

// Empties the sheet, then shows the text about certificate numbers if there is one. clearAll holds
// the read-only test, so a direct call skips it.
QCoro::Task<bool> SheetActionsController::runClearAll() {
    const LifeGuard alive(this);
    // A reference into the sheet's state, to be used only before the clearing starts.
    const SharedRowList& rows = sheet().state().rows;
    QSet<QString> ids;
    ids.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ids.insert(rows.fieldsAt(i).id);
    }
    // Worded before the clearing because it is built from the rows that are about to go. It is
    // shown only if the clearing succeeds.
    const QString kept = m_container.certificateNumbersProvider().keptText(rows, ids, texts());
    auto clearing = sheet().clearAllRows();
    const bool cleared = co_await clearing;
    if (!alive) {
        co_return false;
    }
    if (cleared && !kept.isEmpty()) {
        m_container.snackBarHelperProvider().show(m_context, kept);
    }
    co_return cleared;
}

// A count of zero or less shows nothing.
void SheetActionsController::reportImport(int count) {
    if (count <= 0) {
        return;
    }
    const AppLocalizations tr = texts();
    m_container.snackBarHelperProvider().enqueue(
        m_context,
        tr.lookup(u"importComplete") + QStringLiteral(": ") + tr.count(u"rowCount", count),
        SnackBarOptions{.duration = 4s});
}

// Looks among the items the price list notifier holds at this moment, and returns a copy, so the
// caller may keep it across a co_await.
std::optional<PriceListItem> SheetActionsController::pickerItem(const QString& itemId) const {
    for (const PriceListItem& item : m_container.priceListNotifierProvider().state().items) {
        if (item.id == itemId) {
            return item;
        }
    }
    return std::nullopt;
}

// Inserts a price list item where it was dropped. shownSlot counts the slots as displayed and has
// to be translated before it can address the sheet.
QCoro::Task<bool> SheetActionsController::runDropItem(QString itemId, int shownSlot) {
    const LifeGuard alive(this);
    const std::optional<PriceListItem> item = pickerItem(itemId);
    if (!item || !m_table || m_readOnly) {
        co_return false;
    }
    // Translated before the first suspension, while the display is still the one the user dropped
    // on.
    const int at = m_table->rows()->sheetSlotOf(shownSlot);
    m_table->rows()->setDropSlot(-1);
    // Announced before the insertion starts, and taken back below if the row is not stored, so
    // that the table does not go on expecting it.
    m_table->expectDropAtSlot();
    auto inserting = sheet().insertRowAt(at, ItemExchange::rowOfItem(*item));
    const bool inserted = co_await inserting;
    if (!alive) {
        co_return false;
    }
    if (!inserted) {
        // Tested again because the table may have been replaced or taken away during the wait.
        if (m_table) {
            m_table->expectDropAtSlot(false);
        }
        co_return false;
    }
    m_container.snackBarHelperProvider().enqueue(
        m_context,
        AppLocalizations::fill(texts().lookup(u"added"), {{u"{name}", item->displayName()}}),
        SnackBarOptions{.duration = 1s});
    co_return true;
}

QCoro::QmlTask SheetActionsController::dropItem(const QString& itemId, int shownSlot) {
    return runDropItem(itemId, shownSlot);
}

// With no rows there is no slot to translate, so the item is appended through addRow. The drop
// mark is cleared first, even if the item is unknown or the sheet read-only.
void SheetActionsController::dropItemOnEmpty(const QString& itemId) {
    if (m_table) {
        m_table->rows()->setDropSlot(-1);
    }
    const std::optional<PriceListItem> item = pickerItem(itemId);
    if (item && !m_readOnly) {
        sheet().addRow(ItemExchange::rowOfItem(*item));
    }
}

// The drop source is shared through the container, so several controllers may hear the same drop;
// the context item tells which sheet is showing. Without a context the files are ignored.
void SheetActionsController::onFilesDropped(const QStringList& paths) {
    // Only the sheet on screen takes the files.
    if (m_context && m_context->window() && m_context->isVisible() && !m_readOnly) {
        runDropFiles(paths);
    }
}

// Adds the files one after another, waiting for each row to be stored before opening the next. A
// file that cannot be used is skipped and the rest go on. The list is taken by value because the
// coroutine outlives the signal that brought it.
QCoro::Task<int> SheetActionsController::runDropFiles(QStringList paths) {
    const LifeGuard alive(this);
    qCDebug(mainDrop).noquote() << "[main_drop] onDragDone with" << paths.size() << "file(s)";
    int added = 0;
    for (const QString& path : paths) {
        qCDebug(mainDrop).noquote() << "[main_drop]   path=" + path;
        // Read-only is tested for each file, since it may be switched on while an earlier row is
        // being stored. The ending is compared with case, so "A.JSON" is skipped.
        if (!path.endsWith(QStringLiteral(".json")) || m_readOnly) {
            continue;
        }
        // A pipe would hold the window's thread in the open or the read for good, so anything
        // but a regular file is refused before it is read, and the user is told.
        QFile file;
        const RegularFile::Opening opening = RegularFile::openForReading(file, path);
        if (opening.outcome == RegularFile::Outcome::notRegular) {
            qCDebug(mainDrop).noquote() << "[main_drop] error processing drop: not a regular file";
            showFailure(AppLocalizations::fill(texts().lookup(u"fileNotRegular"),
                                               {{u"{name}", RegularFile::shownName(path)}}));
            continue;
        }
        if (opening.outcome != RegularFile::Outcome::opened) {
            qCDebug(mainDrop).noquote()
                << "[main_drop] error processing drop: " +
                       (opening.error.isEmpty() ? QStringLiteral("no such file") : opening.error);
            continue;
        }
        if (file.size() > ItemExchange::maxBytes) {
            qCDebug(mainDrop).noquote() << "[main_drop] error processing drop: the file is "
                                           "larger than 1 MB";
            continue;
        }
        // The read is capped too, because the file may grow after its size was checked. The one
        // extra byte keeps a text over the limit distinguishable from one that just fits.
        const auto object = ItemExchange::objectOf(file.read(ItemExchange::maxBytes + 1));
        file.close();
        using ItemExchange::Refusal;
        if (const auto* refusal = std::get_if<Refusal>(&object)) {
            qCDebug(mainDrop).noquote() << "[main_drop] error processing drop: " + refusal->reason;
            continue;
        }
        const auto item = ItemExchange::droppedItem(std::get<QJsonObject>(object));
        if (const auto* refusal = std::get_if<Refusal>(&item)) {
            // Only an invalid item is logged; JSON that is simply something else is passed over in
            // silence.
            if (refusal->kind == Refusal::Kind::invalid) {
                qCDebug(mainDrop).noquote()
                    << "[main_drop] error processing drop: " + refusal->reason;
            }
            continue;
        }
        const auto& dropped = std::get<ItemExchange::DroppedItem>(item);
        const QDateTime now = m_clock->now();
        // Ignores the same item arriving again within repeatGuardMs milliseconds. Only the latest
        // drop is remembered, so A, A is cut to one row while A, B, A gives three. An item without
        // an identifier is never treated as a repeat.
        if (dropped.id && m_lastDroppedId == dropped.id && m_lastDropTime &&
            m_lastDropTime->msecsTo(now) < repeatGuardMs) {
            qCDebug(mainDrop).noquote()
                << QStringLiteral("[main_drop] DUPLICATE drop ignored (id=%1 "
                                  "within %2ms)")
                       .arg(*dropped.id)
                       .arg(repeatGuardMs);
            continue;
        }
        // Recorded before the row is stored, so a repeat that arrives during the wait is already
        // recognised.
        m_lastDroppedId = dropped.id;
        m_lastDropTime = now;
        auto adding = sheet().addRow(dropped.row);
        const bool stored = co_await adding;
        if (!alive) {
            // The controller is gone, so the signal below cannot be sent; the count goes back to
            // the awaiting caller alone.
            co_return added;
        }
        if (stored) {
            ++added;
            showMessage(QStringLiteral("✓ ") + dropped.shownName, 1s);
        }
    }
    // Sent once per drop, after the last file, and with 0 when nothing was added.
    emit filesHandled(added);
    co_return added;
}
