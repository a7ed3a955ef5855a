#pragma once

#include "core/l10n/app_localizations.h"
#include "core/utils/clock.h"
#include "domain/entities/computation_row.h"
#include "presentation/providers/computation/new_row_values.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class AppContainer;
class ComputationNotifier;
class ComputationTableController;
struct PriceListItem;

Q_DECLARE_LOGGING_CATEGORY(mainDrop)

/// What the sheet's menu starts, and the items that reach the sheet from outside: one dispatch
/// by the menu entry's value, the exports with their messages, the paste of an item, the row
/// templates, the clearing of the sheet, items dropped from the picker and item files dropped
/// from the desktop. Success is announced only once the store or the file write confirmed it;
/// a failure shows in red (or in the sheet's error, for a row the store refused).
class SheetActionsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ComputationTableController* table READ table WRITE setTable NOTIFY tableChanged)
    /// The view's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    /// A read-only sheet takes no item and starts nothing that changes it.
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool pdfRunning READ pdfRunning NOTIFY runningChanged)
    Q_PROPERTY(bool excelRunning READ excelRunning NOTIFY runningChanged)
    Q_MOC_INCLUDE("presentation/screens/sheet/computation_table_controller.h")
public:
    /// Follows the run's container.
    explicit SheetActionsController(QObject* parent = nullptr);
    SheetActionsController(AppContainer& container, std::shared_ptr<const Clock> clock,
                           QObject* parent = nullptr);

    ComputationTableController* table() const { return m_table; }
    void setTable(ComputationTableController* table);
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool pdfRunning() const { return m_pdfRunning; }
    bool excelRunning() const { return m_excelRunning; }

    /// Starts the action of the menu entry of that value. The entries whose action is a
    /// dialog or a page of the view are handed back through `viewActionRequested`.
    Q_INVOKABLE void trigger(const QString& value);

    QCoro::Task<bool> runExportPdf();
    Q_INVOKABLE QCoro::QmlTask exportPdf();
    QCoro::Task<bool> runExportExcel();
    Q_INVOKABLE QCoro::QmlTask exportExcel();
    /// Adds the item the clipboard holds as text.
    QCoro::Task<bool> runPaste();
    Q_INVOKABLE QCoro::QmlTask paste();

    /// Stores the sheet's rows as a template of the trimmed name; a blank name saves nothing.
    QCoro::Task<bool> runSaveTemplate(QString name);
    Q_INVOKABLE QCoro::QmlTask saveTemplate(const QString& name);
    /// The stored templates, newest first, as {templateId, name, countText}; with none, says
    /// so and gives an empty list.
    QCoro::Task<QVariantList> runTemplates();
    Q_INVOKABLE QCoro::QmlTask templates();
    QCoro::Task<bool> runLoadTemplate(QString templateId);
    Q_INVOKABLE QCoro::QmlTask loadTemplate(const QString& templateId);
    QCoro::Task<bool> runDeleteTemplate(QString templateId);
    Q_INVOKABLE QCoro::QmlTask deleteTemplate(const QString& templateId);
    /// The question before a template is deleted.
    Q_INVOKABLE QString deleteTemplateQuestion(const QString& name) const;

    /// Empties the sheet but for its certified measurements, one step the undo takes back; when
    /// some stay, a message says which certificates keep them.
    Q_INVOKABLE void clearAll();
    QCoro::Task<bool> runClearAll();
    /// The import dialog's answer: how many rows it added (0 or less says nothing).
    Q_INVOKABLE void reportImport(int count);

    /// A picker item dropped onto the list at the shown slot (the row before which the
    /// indicator stands; the number of shown rows for the end); "Added: " follows the store's
    /// answer. The growth it makes does not scroll to the end.
    QCoro::Task<bool> runDropItem(QString itemId, int shownSlot);
    Q_INVOKABLE QCoro::QmlTask dropItem(const QString& itemId, int shownSlot);
    /// A picker item dropped onto the empty sheet: appended, without a message.
    Q_INVOKABLE void dropItemOnEmpty(const QString& itemId);

    /// Item files dropped from the desktop, handled one after the other in the order given.
    QCoro::Task<int> runDropFiles(QStringList paths);

    /// Shortest time between two accepted drops of an item file with the same "id".
    static constexpr qint64 repeatGuardMs = 800;

signals:
    void tableChanged();
    void contextChanged();
    void readOnlyChanged();
    void runningChanged();
    /// The view opens what the entry of that value asks for: "price_list", "preview",
    /// "summary", "import_csv", "save_template", "load_template" or "clear".
    void viewActionRequested(const QString& value);
    /// The dropped files are handled (tests wait for it).
    void filesHandled(int rowsAdded);

private:
    ComputationNotifier& sheet() const;
    AppLocalizations texts() const;
    std::optional<PriceListItem> pickerItem(const QString& itemId) const;
    void showMessage(const QString& message, std::chrono::milliseconds duration) const;
    void showFailure(const QString& message) const;
    /// Offers to open the written file or its folder; says so when the desktop cannot.
    void showSaved(const QString& message, const QString& actionLabel, const QString& path,
                   bool folder, std::chrono::milliseconds duration = std::chrono::seconds(5)) const;
    void onFilesDropped(const QStringList& paths);
    void setRunning(bool& running, bool on);
    /// The rows to export, with the export marked running; none, saying why, on an empty
    /// sheet, and none while the same export runs.
    std::optional<QList<ComputationRow>> startExport(bool& running);

    AppContainer& m_container;
    std::shared_ptr<const Clock> m_clock;
    QPointer<ComputationTableController> m_table;
    QPointer<QQuickItem> m_context;
    bool m_readOnly = false;
    bool m_pdfRunning = false;
    bool m_excelRunning = false;
    std::optional<QString> m_lastDroppedId;
    std::optional<QDateTime> m_lastDropTime;
};
