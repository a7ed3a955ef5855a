#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/config_draft.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;
class ComputationNotifier;

/// The screen of the open project: the texts of its application bar, which layout and panel
/// its width calls for, its keyboard actions, and what completes, archives, signs and sends
/// the project. An archived project's screen is read-only: every action that would change the
/// project does nothing there. Read-only belongs to each screen, never to the run.
///
/// The project is the active one; its draft is read afresh by identifier at each action, and
/// only a pending draft is stepped, completed or archived.
class MainOperativeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    /// The client's name, or the application's when the project has none.
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    /// The currency alone on an empty sheet, else the row count and the grand total.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged)
    /// The menu's signature entry, marked once a signature is held.
    Q_PROPERTY(QString signatureLabel READ signatureLabel NOTIFY signatureChanged)
    Q_PROPERTY(bool hasSignature READ hasSignature NOTIFY signatureChanged)

    /// The width the screen is laid out in, and what follows from it.
    Q_PROPERTY(double layoutWidth READ layoutWidth WRITE setLayoutWidth NOTIFY layoutChanged)
    /// "phone", "tablet" or "desktop".
    Q_PROPERTY(QString form READ form NOTIFY layoutChanged)
    /// The module panel shows on a desktop width while a module is open and the screen is
    /// editable. `panelWidth` is the width it has whenever it shows, so that showing and
    /// hiding it change nothing but whether it is there.
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY layoutChanged)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY layoutChanged)
    /// The open module's name, "" while none is open.
    Q_PROPERTY(QString activeModule READ activeModule NOTIFY layoutChanged)

    /// The screen's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    static constexpr int signatureMessageMs = 2000;

    /// Follows the run's container.
    explicit MainOperativeController(QObject* parent = nullptr);
    explicit MainOperativeController(AppContainer& container, QObject* parent = nullptr);

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    QString title() const;
    QString subtitle() const;
    QString signatureLabel() const;
    bool hasSignature() const;

    double layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(double width);
    QString form() const;
    bool panelShown() const;
    double panelWidth() const;
    QString activeModule() const;

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// Once, when an editable screen opens: marks the pending project as being on its sheet,
    /// then starts the load of its zones without waiting for it. Any failure is silent; gives
    /// whether the step was marked.
    QCoro::Task<bool> runStart();
    Q_INVOKABLE QCoro::QmlTask start();

    /// The project to edit in the set-up form: its identifier while it is pending, else "".
    QCoro::Task<QString> runEditTarget();
    Q_INVOKABLE QCoro::QmlTask editTarget();

    /// Completes the pending project. Gives true once the store confirmed it (the screen then
    /// goes home); a failure shows as a red message and gives false.
    QCoro::Task<bool> runComplete();
    Q_INVOKABLE QCoro::QmlTask complete();

    /// Completes, then archives the pending project; as `complete` for the result.
    QCoro::Task<bool> runArchive();
    Q_INVOKABLE QCoro::QmlTask archive();

    /// What the e-mail composer is opened with for "pdf", "excel" or "both":
    /// {attachmentType, signature} with the held signature's PNG bytes, or null for the
    /// workbook alone, which is never signed. An empty sheet is refused with a message and an
    /// empty map.
    Q_INVOKABLE QVariantMap emailRequest(const QString& kind) const;
    /// The composer closed: a result means the message was handed over.
    Q_INVOKABLE void emailFinished(const QVariant& result);

    /// The signature pad's answer: PNG bytes replace the held signature, null changes nothing.
    Q_INVOKABLE void signatureCaptured(const QVariant& png);

    // The keyboard's sheet actions; none on a read-only screen.
    Q_INVOKABLE void addEmptyRow();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

signals:
    void readOnlyChanged();
    void textsChanged();
    void signatureChanged();
    void layoutChanged();
    void contextChanged();

private:
    AppLocalizations texts() const;
    ComputationNotifier& sheet() const;
    void followSheet();
    void showMessage(const QString& message, int durationMs = 4000) const;
    void showFailure(const std::exception_ptr& failure) const;
    /// Completes the pending project, then archives it when `archiving`.
    QCoro::Task<bool> closeProject(bool archiving);
    /// The active project's draft, when it is still pending.
    QCoro::Task<std::optional<ConfigDraft>> pendingDraft() const;

    AppContainer& m_container;
    bool m_readOnly = false;
    double m_layoutWidth = 0;
    QPointer<QQuickItem> m_context;
    QMetaObject::Connection m_sheetChanges;
};
