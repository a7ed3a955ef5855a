#pragma once

#include "core/enums/email_attachment_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/project_config.h"
#include "presentation/widgets/email/email_attachments_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqml.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// The e-mail composer's state: the documents written for the message into a folder of the
/// message's own inside the run's private attachments folder (the PDF first), the recipient,
/// subject and message, and the hand-over of the mailto: link to the mail program. The link
/// carries no attachment: the files stay in the folder, after the run too, for the user to
/// attach; the composer shows the folder and opens it in the file manager.
class EmailComposeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recipient READ recipient WRITE setRecipient NOTIFY recipientChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool generating READ generating NOTIFY filesChanged)
    /// "Error: " and the failure's text after a failed writing; empty otherwise.
    Q_PROPERTY(QString generationError READ generationError NOTIFY filesChanged)
    Q_PROPERTY(EmailAttachmentsModel* attachments READ attachments CONSTANT)
    Q_PROPERTY(bool canSend READ canSend NOTIFY filesChanged)
    /// The message's own folder that holds the written documents, as the platform writes paths;
    /// empty until they are written.
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY filesChanged)
    /// What had to give way in the written documents (texts cut to fit a workbook's cell), in
    /// the user's language; empty when nothing did.
    Q_PROPERTY(QString attachmentsNotice READ attachmentsNotice NOTIFY filesChanged)
    /// The recipient check's message after a refused send; empty otherwise.
    Q_PROPERTY(QString recipientError READ recipientError NOTIFY recipientErrorChanged)
    /// Why the last hand-over to the desktop failed (the link to the mail program, the folder
    /// to the file manager); empty otherwise.
    Q_PROPERTY(QString sendError READ sendError NOTIFY sendErrorChanged)
public:
    /// Follows the run's container.
    explicit EmailComposeController(QObject* parent = nullptr);
    explicit EmailComposeController(AppContainer& container, QObject* parent = nullptr);

    QString recipient() const { return m_recipient; }
    void setRecipient(const QString& recipient);
    QString subject() const { return m_subject; }
    void setSubject(const QString& subject);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    bool generating() const { return m_generating; }
    QString generationError() const;
    EmailAttachmentsModel* attachments() { return &m_attachments; }
    bool canSend() const;
    QString folderPath() const;
    QString attachmentsNotice() const { return m_attachmentsNotice; }
    QString recipientError() const { return m_recipientError; }
    QString sendError() const { return m_sendError; }

    /// Prepares a message about the active project's sheet as it is now: fills the subject and
    /// the message, empties the recipient and starts writing the documents of `attachmentType`
    /// ("pdf", "excel" or "both"), the PDF signed with the PNG `signature` when one is given.
    Q_INVOKABLE void start(const QString& attachmentType, const QVariant& signature);
    /// Drops a writing still running (the dialog closed).
    Q_INVOKABLE void discard();

    /// Checks the recipient and hands the mailto: link to the mail program. Gives an
    /// EmailComposeResult once the mail program was reached, else null (the field or the
    /// dialog then says why).
    Q_INVOKABLE QVariant send();
    /// Opens the documents' folder in the file manager; false (and the dialog says why) when
    /// the desktop could not, or before the documents are written.
    Q_INVOKABLE bool openFolder();

signals:
    void recipientChanged();
    void subjectChanged();
    void messageChanged();
    void filesChanged();
    void recipientErrorChanged();
    void sendErrorChanged();

private:
    AppLocalizations texts() const;
    /// Writes the documents for the message begun as `run`; the outcome of a run the dialog
    /// no longer waits for is dropped.
    QCoro::Task<> generate(int run, EmailAttachmentType type, std::optional<QByteArray> signature);
    void setRecipientError(const QString& error);
    void setSendError(const QString& error);

    AppContainer& m_container;
    int m_run = 0;
    ProjectConfig m_config;
    QList<ComputationRow> m_rows;
    QString m_recipient;
    QString m_subject;
    QString m_message;
    bool m_generating = false;
    std::optional<QString> m_generationError;
    /// Where the listed documents are.
    QString m_folder;
    QString m_attachmentsNotice;
    EmailAttachmentsModel m_attachments;
    QString m_recipientError;
    QString m_sendError;
};
