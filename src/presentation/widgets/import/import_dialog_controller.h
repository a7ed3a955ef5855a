#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/widgets/import/import_rows_model.h"
#include "services/imports/import_result.h"
#include "services/imports/number_cell.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class AppContainer;

/// The import dialog's state: the file picked and read (CSV and TSV through their reader, a
/// workbook's sheet through the workbook reader, both off the window's thread), the sheet
/// choice of a workbook with several, the parsed rows with their ticks, and the import of the
/// ticked rows into the active project's sheet in one step.
///
/// `view` names what the body shows: "start" (nothing read), "reading", "error", "rows", or
/// "noRows" (a read that gave only errors). A read still running when the dialog is reset or
/// the controller goes is dropped.
class ImportDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool parsing READ parsing NOTIFY viewChanged)
    Q_PROPERTY(QString error READ error NOTIFY viewChanged)
    Q_PROPERTY(ImportRowsModel* rows READ rows CONSTANT)
    /// "8 rows" and "2 skipped" (empty when none was skipped).
    Q_PROPERTY(QString countText READ countText NOTIFY viewChanged)
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY viewChanged)
    /// The read's problems joined by "; " (the strip over the rows), the count of the number
    /// cells it could not read and of those it read two ways among them, and one by one (the
    /// no-rows view).
    Q_PROPERTY(QString errorsText READ errorsText NOTIFY viewChanged)
    /// How many cells of the rows' number columns hold a text that reads as no number, and
    /// what the dialog says of them before the rows are added (empty when none).
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY viewChanged)
    Q_PROPERTY(QString unreadText READ unreadText NOTIFY viewChanged)
    /// How many cells that read two ways ("1,234") were read in each convention, as the
    /// dialog says it beside the unread count (empty when none).
    Q_PROPERTY(QString ambiguousText READ ambiguousText NOTIFY viewChanged)
    Q_PROPERTY(QStringList errorLines READ errorLines NOTIFY viewChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    /// "Import (n)".
    Q_PROPERTY(QString importText READ importText NOTIFY selectionChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY selectionChanged)
    /// While the ticked rows are being added; the dialog cannot be closed meanwhile.
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
    /// Why the last import added nothing; empty otherwise.
    Q_PROPERTY(QString importError READ importError NOTIFY importingChanged)
    /// A workbook with several sheets waits for `chooseSheet`.
    Q_PROPERTY(bool choosingSheet READ choosingSheet NOTIFY sheetChoiceChanged)
    Q_PROPERTY(QStringList sheetNames READ sheetNames NOTIFY sheetChoiceChanged)
    Q_PROPERTY(QString defaultSheet READ defaultSheet NOTIFY sheetChoiceChanged)
public:
    /// The extensions the file dialog offers.
    static QStringList fileExtensions();
    /// The sheet proposed first: the first named "calcul" in any case, else the first one.
    static QString defaultSheetOf(const QStringList& sheetNames);

    /// Follows the run's container.
    explicit ImportDialogController(QObject* parent = nullptr);
    explicit ImportDialogController(AppContainer& container, QObject* parent = nullptr);

    QString view() const;
    bool parsing() const { return m_parsing; }
    QString error() const { return m_error.value_or(QString()); }
    ImportRowsModel* rows() { return &m_rows; }
    QString countText() const;
    QString skippedText() const;
    QString errorsText() const;
    int unreadCount() const;
    QString unreadText() const;
    int ambiguousCount(NumberConvention convention) const;
    QString ambiguousText() const;
    QStringList errorLines() const;
    bool allSelected() const;
    QString toggleText() const;
    int selectedCount() const { return m_rows.checkedCount(); }
    QString importText() const;
    bool canImport() const;
    bool importing() const { return m_importing; }
    QString importError() const { return m_importError; }
    bool choosingSheet() const { return m_choosingSheet; }
    QStringList sheetNames() const { return m_sheetNames; }
    QString defaultSheet() const { return m_defaultSheet; }

    /// Back to the start view, dropping any read still running (the dialog opens or closes).
    Q_INVOKABLE void reset();

    /// Asks for a file and reads it; ends early, with `choosingSheet` set, when a workbook has
    /// several sheets. Cancelling the file dialog returns to the start view.
    QCoro::Task<> runPickAndParse();
    Q_INVOKABLE QCoro::QmlTask pickAndParse();
    /// Reads the chosen sheet; an empty or unknown name reads the proposed one.
    QCoro::Task<> runChooseSheet(QString sheetName);
    Q_INVOKABLE QCoro::QmlTask chooseSheet(const QString& sheetName);

    Q_INVOKABLE void setChecked(int index, bool checked);
    /// Ticks every row, or clears every tick when all are ticked.
    Q_INVOKABLE void toggleAll();

    /// Adds the ticked rows, in row order, to the sheet. Gives how many were stored, or -1 when
    /// nothing was imported (then `importError` says why, when the store refused).
    QCoro::Task<int> runImportSelected();
    Q_INVOKABLE QCoro::QmlTask importSelected();

signals:
    void viewChanged();
    void selectionChanged();
    void importingChanged();
    void sheetChoiceChanged();
    /// A workbook's sheets are ready to be offered.
    void sheetChoiceRequested();

private:
    AppLocalizations texts() const;
    /// Whether the read begun as `run` is still the one the dialog waits for.
    bool current(int run) const { return run == m_run; }
    QCoro::Task<> readSheet(int run, QByteArray workbook, QString sheetName);
    void showResult(ImportResult result);
    void showError(const QString& error);
    /// What a failed read shows: a file that is not UTF-8 text in the user's language (its
    /// technical text goes to the log), any other failure as the reader words it.
    QString readFailureText(const std::exception_ptr& failure) const;
    void clearSheetChoice();
    /// Drops every outcome and any read still running; gives the number of the read that may
    /// begin now, `reading` or not.
    int startOver(bool reading);

    AppContainer& m_container;
    int m_run = 0;
    bool m_parsing = false;
    std::optional<QString> m_error;
    std::optional<ImportResult> m_result;
    ImportRowsModel m_rows;
    bool m_importing = false;
    QString m_importError;
    bool m_choosingSheet = false;
    QStringList m_sheetNames;
    QString m_defaultSheet;
    QByteArray m_workbook;
};
