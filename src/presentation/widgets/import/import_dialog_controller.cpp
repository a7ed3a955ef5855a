/*
 * Turns a picked file into ticked rows and hands those rows to the computation sheet, with
 * coroutines that do the slow work off the interface thread and update the members once it
 * returns. A read starts in startOver, which clears the last outcome and gives a run number; after
 * each wait the coroutine compares that number with m_run and gives up if another read or a reset
 * has moved it on. A text file goes straight to showResult, while a workbook passes through
 * readSheet, at once or after the user's sheet choice. What the dialog shows is derived from
 * m_parsing, m_error and m_result, so these are set before the signals go out. An import shuts out
 * new reads and tick changes until it ends.
 */
#include "presentation/widgets/import/import_dialog_controller.h"

#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/quantity_calculator.h"
#include "core/utils/regular_file.h"
#include "core/utils/worker_task.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/widgets/common/failure_text.h"
#include "services/imports/excel_import_service.h"
#include "services/imports/import_file.h"
#include "services/imports/xlsx_import_service.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// What one trip to the worker brings back from a workbook. The bytes travel with the names so that
// the sheet is later parsed from the same content, without opening the file again.
struct WorkbookRead {
    QByteArray bytes;
    QStringList sheetNames;
};

// The text after the last dot, in lower case: "Devis.v2.XLSX" gives "xlsx". A path with no dot
// comes back whole, which sends it to the text reader unless it equals "xlsx".
QString extensionOf(const QString& path) {
    const QString lower = path.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    return dot < 0 ? lower : lower.mid(dot + 1);
}

// Whether the dimensions' quantity is the file's: equal but for the last digits that a
// number written as text and read back may lose.
bool sameQuantity(double measured, double given) {
    // The tolerance is relative to the larger of the two: 0.1 + 0.2 differs from 0.3 by about
    // 5.6e-17, well under the 3e-10 allowed there, while 12.50 against 12.51 is a real difference.
    // The comparison is "<=" so that two zeros, whose tolerance is also zero, count as equal.
    constexpr double digitsLost = 1e-9;
    return std::abs(measured - given) <= digitsLost * std::max(std::abs(measured), std::abs(given));
}

// An imported line becomes a row of its category (new construction unless the file is the
// application's own workbook) in the default volume mode with multiplier 1, keeping its
// dimensions. Where the file gives a quantity that those dimensions do not give
// (the line had no dimensions, or came from a perimeter, a circle, a count, a multiplier or a
// typed quantity), that quantity becomes the row's manual quantity, so the amount on the sheet
// is the amount in the file.
NewRowValues newRowOf(const ImportedRow& row) {
    const double measured =
        QuantityCalculator::calculate(CalcMode::volume, row.length, row.width, row.height, 1.0);
    // A row without a quantity in the file gets no manual quantity and relies on its dimensions.
    // One whose quantity agrees with its dimensions gets none either, so its amount still follows
    // when the dimensions are edited.
    const bool fileQuantityKept = row.quantity && !sameQuantity(measured, *row.quantity);
    return NewRowValues{
        .category = row.category,
        .description = row.description,
        .unitPrice = row.unitPrice,
        .customNote = row.customNote,
        .length = row.length,
        .width = row.width,
        .height = row.height,
        .sectionName = row.sectionName,
        .unitType = row.unitType,
        .manualQuantity = fileQuantityKept ? row.quantity : std::nullopt,
        .notes = row.notes,
    };
}

} // namespace

QStringList ImportDialogController::fileExtensions() {
    return {QStringLiteral("csv"), QStringLiteral("tsv"), QStringLiteral("xlsx")};
}

// The name is returned as the workbook spells it, since the sheet is later looked up by that name:
// "Notes", "CALCUL" gives "CALCUL". No sheets gives an empty name, a case runPickAndParse turns
// into an error before asking.
QString ImportDialogController::defaultSheetOf(const QStringList& sheetNames) {
    for (const QString& name : sheetNames) {
        if (name.toLower() == u"calcul") {
            return name;
        }
    }
    return sheetNames.isEmpty() ? QString() : sheetNames.constFirst();
}

ImportDialogController::ImportDialogController(QObject* parent)
    : ImportDialogController(AppContainer::current(), parent) {}

ImportDialogController::ImportDialogController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    // The ticks live in the model, but allSelected, selectedCount, toggleText, importText and
    // canImport are read from here. Passing the model's signal on keeps them current, whether a
    // tick changed or the rows were replaced.
    connect(&m_rows, &ImportRowsModel::checkedCountChanged, this,
            &ImportDialogController::selectionChanged);
}

AppLocalizations ImportDialogController::texts() const {
    return m_container.trProvider();
}

// The order of the tests matters: a running read hides any outcome, and an error comes before a
// result. With none of the three set, after a reset or a cancelled file dialog, the start view
// remains.
QString ImportDialogController::view() const {
    if (m_parsing) {
        return QStringLiteral("reading");
    }
    if (m_error) {
        return QStringLiteral("error");
    }
    if (m_result) {
        return m_result->rows.isEmpty() ? QStringLiteral("noRows") : QStringLiteral("rows");
    }
    return QStringLiteral("start");
}

QString ImportDialogController::countText() const {
    return m_result ? texts().count(u"rowCount", m_result->importedCount) : QString();
}

QString ImportDialogController::skippedText() const {
    return m_result && m_result->skippedCount > 0
               ? QString::number(m_result->skippedCount) + QStringLiteral(" skipped")
               : QString();
}

// Joins the reader's own errors with the summaries of unread and ambiguous cells, skipping a
// summary that is empty so that no stray "; " appears. errorLines gives the reader's errors alone.
QString ImportDialogController::errorsText() const {
    if (!m_result) {
        return {};
    }
    QStringList problems = m_result->errors;
    for (const QString& told : {unreadText(), ambiguousText()}) {
        if (!told.isEmpty()) {
            problems << told;
        }
    }
    return problems.join(QStringLiteral("; "));
}

// Sums over all parsed rows, ticked or not, so the figure stays the same while the user changes
// the selection. That is why it is announced with viewChanged.
int ImportDialogController::unreadCount() const {
    if (!m_result) {
        return 0;
    }
    int count = 0;
    for (const ImportedRow& row : m_result->rows) {
        count += row.unreadNumbers;
    }
    return count;
}

QString ImportDialogController::unreadText() const {
    const int count = unreadCount();
    return count > 0 ? texts().count(u"importUnreadNumbers", count) : QString();
}

// Each row carries one counter per convention, and this sums the one asked for. Without a result
// the sum is 0, which makes ambiguousText empty.
int ImportDialogController::ambiguousCount(NumberConvention convention) const {
    int count = 0;
    if (m_result) {
        for (const ImportedRow& row : m_result->rows) {
            count += convention == NumberConvention::english ? row.ambiguousEnglish
                                                             : row.ambiguousFrench;
        }
    }
    return count;
}

QString ImportDialogController::ambiguousText() const {
    QStringList told;
    const int english = ambiguousCount(NumberConvention::english);
    if (english > 0) {
        told << texts().count(u"importAmbiguousEnglish", english);
    }
    const int french = ambiguousCount(NumberConvention::french);
    if (french > 0) {
        told << texts().count(u"importAmbiguousFrench", french);
    }
    return told.join(QStringLiteral("; "));
}

QStringList ImportDialogController::errorLines() const {
    return m_result ? m_result->errors : QStringList();
}

// An empty list does not count as all selected, although 0 equals 0; the toggle then offers to
// select rather than to deselect.
bool ImportDialogController::allSelected() const {
    return m_rows.rowCount() > 0 && m_rows.checkedCount() == m_rows.rowCount();
}

QString ImportDialogController::toggleText() const {
    return allSelected() ? texts().deselectAll() : texts().selectAll();
}

QString ImportDialogController::importText() const {
    return texts().importRows() + QStringLiteral(" (") + QString::number(selectedCount()) + u')';
}

// Depends on m_importing as well as on the ticks, yet its property is announced by
// selectionChanged. Code that changes m_importing therefore has to emit that signal too, as
// runImportSelected does.
bool ImportDialogController::canImport() const {
    return m_result.has_value() && selectedCount() > 0 && !m_importing;
}

void ImportDialogController::reset() {
    startOver(false);
}

// The result is dropped before the rows are emptied, because emptying them announces the selection
// and canImport must find no result by then. The new number makes every earlier read stale: if run
// 4 is waiting when this returns 5, run 4 finds current(4) false and leaves the members alone. A
// running import is not stopped, and m_importing keeps its value.
int ImportDialogController::startOver(bool reading) {
    m_parsing = reading;
    m_error.reset();
    m_result.reset();
    m_rows.setRows({});
    m_importError.clear();
    clearSheetChoice();
    emit viewChanged();
    emit importingChanged();
    return ++m_run;
}

// The workbook's bytes are released without a signal, as no property shows them. The signal is
// sent when a choice was open or names were still held, so an ordinary start over does not
// announce a change that did not happen.
void ImportDialogController::clearSheetChoice() {
    m_workbook.clear();
    if (m_choosingSheet || !m_sheetNames.isEmpty()) {
        m_choosingSheet = false;
        m_sheetNames.clear();
        m_defaultSheet.clear();
        emit sheetChoiceChanged();
    }
}

// The rows are copied out before the result is moved, because both keep them: the model to list
// them, m_result for the unread and ambiguous counts.
void ImportDialogController::showResult(ImportResult result) {
    m_parsing = false;
    // The result first: the rows' ticks announce the selection, which reads it.
    QList<ImportedRow> rows = result.rows;
    m_result = std::move(result);
    m_rows.setRows(std::move(rows));
    emit viewChanged();
}

// The failure is thrown again so that the catch clauses can sort it by type. The two specific
// types must stand before the catch-all, which would otherwise take them and lose their own
// wording.
QString ImportDialogController::readFailureText(const std::exception_ptr& failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const NotUtf8TextException& notText) {
        logFailure(QStringLiteral("The file to import was refused"), notText.toString());
        return texts().lookup(u"importNotUtf8");
    } catch (const NotRegularFileException& refused) {
        return AppLocalizations::fill(texts().lookup(u"fileNotRegular"),
                                      {{u"{name}", RegularFile::shownName(refused.path())}});
    } catch (...) {
        return failureText(failure, QString());
    }
}

void ImportDialogController::showError(const QString& error) {
    m_parsing = false;
    m_error = error;
    emit viewChanged();
}

QCoro::Task<> ImportDialogController::runPickAndParse() {
    // Starting over would empty the rows while they are being added, so a call during an import
    // does nothing.
    if (m_importing) {
        co_return;
    }
    // The controller may be destroyed during any wait below. The guard is tested first in each
    // check, since current(run) reads a member and may not run once the object is gone.
    const LifeGuard alive(this);
    const int run = startOver(true);
    const std::shared_ptr<FileDialog> files = m_container.fileDialogProvider();
    try {
        // The documents folder, where the application writes its own workbooks.
        const QString documents = m_container.appFoldersProvider().documentsPath();
        FileFilter bills{.label = m_container.trProvider().lookup(u"fileKindBills"),
                         .extensions = fileExtensions()};
        auto asking = files->openFile(std::move(bills), documents);
        const std::optional<QString> picked = co_await asking;
        if (!alive || !current(run)) {
            co_return;
        }
        // Cancelling is no failure: with m_parsing off and neither error nor result set, the view
        // falls back to the start.
        if (!picked) {
            m_parsing = false;
            emit viewChanged();
            co_return;
        }
        const QString path = *picked;
        // Everything but "xlsx" is read as text. Its result is shown even when it holds no rows,
        // so that the no-rows view can list the errors; a sheet without rows ends in an error
        // instead.
        if (extensionOf(path) != u"xlsx") {
            auto reading = ExcelImportService::importFromFile(path);
            ImportResult result = co_await reading;
            if (alive && current(run)) {
                showResult(std::move(result));
            }
            co_return;
        }
        // The work runs on another thread, so it holds its own copy of the path and touches no
        // member. What it throws is expected at the wait below and handled by the catch at the
        // end.
        auto work = [path] {
            WorkbookRead read;
            read.bytes = ImportFile::read(path);
            read.sheetNames = XlsxImportService::getSheetNames(read.bytes);
            return read;
        };
        auto reading = runOnWorker(std::move(work));
        WorkbookRead book = co_await reading;
        if (!alive || !current(run)) {
            co_return;
        }
        if (book.sheetNames.isEmpty()) {
            showError(QStringLiteral("No sheets found in workbook"));
            co_return;
        }
        const QString proposed = defaultSheetOf(book.sheetNames);
        // The read pauses here with m_parsing still true, so the view stays at "reading" until a
        // sheet is chosen or the dialog is reset. The names and the proposal are stored before the
        // signals, because whoever answers sheetChoiceRequested reads them.
        if (book.sheetNames.size() > 1) {
            m_workbook = std::move(book.bytes);
            m_sheetNames = book.sheetNames;
            m_defaultSheet = proposed;
            m_choosingSheet = true;
            emit sheetChoiceChanged();
            emit sheetChoiceRequested();
            co_return;
        }
        auto parsing = readSheet(run, std::move(book.bytes), proposed);
        co_await parsing;
    } catch (...) {
        if (alive && current(run)) {
            showError(readFailureText(std::current_exception()));
        }
    }
}

QCoro::QmlTask ImportDialogController::pickAndParse() {
    return runPickAndParse();
}

QCoro::Task<> ImportDialogController::runChooseSheet(QString sheetName) {
    // Once a choice has been taken, or reset has withdrawn it, a second call finds the flag down
    // and reads nothing.
    if (!m_choosingSheet) {
        co_return;
    }
    // The name and the workbook are taken into locals before clearSheetChoice empties both
    // members. The QByteArray copy shares its data, so a large workbook is not duplicated.
    const QString chosen = m_sheetNames.contains(sheetName) ? sheetName : m_defaultSheet;
    QByteArray workbook = m_workbook;
    m_choosingSheet = false;
    emit sheetChoiceChanged();
    clearSheetChoice();
    // The run number has not moved since the file was picked, so the sheet's read belongs to the
    // same run and a later reset drops it too.
    auto parsing = readSheet(m_run, std::move(workbook), chosen);
    co_await parsing;
}

QCoro::QmlTask ImportDialogController::chooseSheet(const QString& sheetName) {
    return runChooseSheet(sheetName);
}

// Both ways into a workbook end here. The workbook and name come by value, since the coroutine
// outlives the caller's arguments, and failures are shown here rather than passed to the caller.
QCoro::Task<> ImportDialogController::readSheet(int run, QByteArray workbook, QString sheetName) {
    const LifeGuard alive(this);
    try {
        auto work = [workbook = std::move(workbook), sheetName] {
            return XlsxImportService::parseSheet(workbook, sheetName);
        };
        auto parsing = runOnWorker(std::move(work));
        QList<ImportedRow> rows = co_await parsing;
        if (!alive || !current(run)) {
            co_return;
        }
        if (rows.isEmpty()) {
            showError(QStringLiteral("No data found in sheet \"") + sheetName + u'"');
            co_return;
        }
        // The count is taken before the rows are moved into the result, after which the list no
        // longer holds them.
        const int count = static_cast<int>(rows.size());
        showResult(ImportResult{.rows = std::move(rows), .errors = {}, .importedCount = count});
    } catch (...) {
        if (alive && current(run)) {
            showError(readFailureText(std::current_exception()));
        }
    }
}

void ImportDialogController::setChecked(int index, bool checked) {
    if (!m_importing) {
        m_rows.setChecked(index, checked);
    }
}

void ImportDialogController::toggleAll() {
    if (!m_importing) {
        m_rows.setAllChecked(!allSelected());
    }
}

// The ticked rows are copied and converted before the wait, so the number returned is that of the
// rows sent. Raising m_importing before the wait makes a second call return -1 instead of adding
// the rows twice.
QCoro::Task<int> ImportDialogController::runImportSelected() {
    if (!m_result || m_importing || selectedCount() == 0) {
        co_return -1;
    }
    const LifeGuard alive(this);
    const QList<ImportedRow> ticked = m_rows.checkedRows();
    QList<NewRowValues> values;
    values.reserve(ticked.size());
    for (const ImportedRow& row : ticked) {
        values.append(newRowOf(row));
    }
    m_importing = true;
    m_importError.clear();
    emit importingChanged();
    emit selectionChanged();
    // The notifier belongs to the container and may go during the wait. The pointer then reads as
    // null, and the general failure text is used instead of the notifier's state.
    QPointer<ComputationNotifier> sheet = &m_container.computationNotifierProvider();
    auto adding = sheet->addRows(std::move(values));
    const bool added = co_await adding;
    if (!alive) {
        co_return -1;
    }
    m_importing = false;
    // A refusal is shown word for word, while another error passes through storeFailureText. The
    // rows and ticks stay as they were, so the user can try again.
    if (!added) {
        // The sheet's refusal as it is worded, or its failure in the user's language; the
        // sheet's view logs the technical text.
        const std::optional<QString> why = sheet ? sheet->state().error : std::nullopt;
        m_importError =
            why && sheet->state().errorIsRefusal
                ? *why
                : storeFailureText(
                      texts(), why.value_or(QStringLiteral("Failed to insert computation row")));
    }
    emit importingChanged();
    emit selectionChanged();
    co_return added ? static_cast<int>(ticked.size()) : -1;
}

QCoro::QmlTask ImportDialogController::importSelected() {
    return runImportSelected();
}
