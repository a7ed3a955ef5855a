/*
 * Turns the active project into an e-mail draft with its documents. start() copies the
 * configuration and rows, fills the fields and launches generate(), a coroutine that writes the
 * files and then publishes them with filesChanged. m_run ties a writing to the start() that began
 * it: start() and discard() raise it, so a late outcome is dropped. send() needs the list that
 * generate() fills at its end, and openFolder() the folder set with it.
 */
#include "presentation/widgets/email/email_compose_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"
#include "core/utils/run_folder.h"
#include "core/utils/worker_task.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/widgets/common/failure_text.h"
#include "presentation/widgets/email/email_compose_result.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "services/exports/email_composition.h"
#include "services/exports/excel_export_service.h"
#include "services/exports/pdf_export_service.h"

#include <QDir>
#include <QUrl>

namespace {

// The parameters are taken by value: a coroutine keeps them in its own frame, while references
// could dangle once it is suspended.
QCoro::Task<> writeDocument(QString path, QByteArray bytes) {
    auto work = [path = std::move(path), bytes = std::move(bytes)] {
        DocumentWriter::write(path, bytes);
    };
    auto writing = runOnWorker(std::move(work));
    co_await writing;
}

} // namespace

EmailComposeController::EmailComposeController(QObject* parent)
    : EmailComposeController(AppContainer::current(), parent) {}

EmailComposeController::EmailComposeController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {}

AppLocalizations EmailComposeController::texts() const {
    return m_container.trProvider();
}

void EmailComposeController::setRecipient(const QString& recipient) {
    // Signalled only on a real change, so a two-way binding with a text field settles instead of
    // going round.
    if (recipient != m_recipient) {
        m_recipient = recipient;
        emit recipientChanged();
    }
}

void EmailComposeController::setSubject(const QString& subject) {
    if (subject != m_subject) {
        m_subject = subject;
        emit subjectChanged();
    }
}

void EmailComposeController::setMessage(const QString& message) {
    if (message != m_message) {
        m_message = message;
        emit messageChanged();
    }
}

QString EmailComposeController::generationError() const {
    return m_generationError ? QStringLiteral("Error: ") + *m_generationError : QString();
}

bool EmailComposeController::canSend() const {
    // An empty list also covers a failed or discarded writing, as both leave it cleared.
    return !m_generating && !m_attachments.paths().isEmpty();
}

void EmailComposeController::setRecipientError(const QString& error) {
    if (error != m_recipientError) {
        m_recipientError = error;
        emit recipientErrorChanged();
    }
}

void EmailComposeController::setSendError(const QString& error) {
    if (error != m_sendError) {
        m_sendError = error;
        emit sendErrorChanged();
    }
}

void EmailComposeController::start(const QString& attachmentType, const QVariant& signature) {
    // Raised before anything else, so a writing begun by an earlier start() is stale from here on.
    const int run = ++m_run;
    // The subject, the message and the documents all come from this one copy, so they agree even
    // if the project is edited while the files are written.
    m_config = m_container.projectConfigNotifierProvider().state().config;
    m_rows = m_container.computationNotifierProvider().state().rows.toList();
    const AppLocalizations tr = texts();
    setRecipient(QString());
    setSubject(EmailComposition::subject(m_config, tr));
    setMessage(EmailComposition::message(m_config, tr));
    setRecipientError(QString());
    setSendError(QString());
    std::optional<QByteArray> png;
    // An absent, null or empty signature all become nullopt, so the PDF service gets either bytes
    // or nothing.
    if (signature.isValid() && !signature.isNull() && !signature.toByteArray().isEmpty()) {
        png = signature.toByteArray();
    }
    // The returned task is not kept: a QCoro task starts at once and runs on after its handle is
    // gone. The part up to the first suspension runs inside this call.
    generate(run, fromString<EmailAttachmentType>(attachmentType), std::move(png));
}

void EmailComposeController::discard() {
    // The writing is not stopped; it runs on, and this new number makes generate() return before
    // it touches a member.
    ++m_run;
    // Cleared here because a stale run leaves without resetting it.
    m_generating = false;
    m_generationError.reset();
    m_folder.clear();
    m_attachmentsNotice.clear();
    m_attachments.setPaths({});
    emit filesChanged();
}

QCoro::Task<> EmailComposeController::generate(int run, EmailAttachmentType type,
                                               std::optional<QByteArray> signature) {
    // Made before the first co_await, while the object surely exists.
    const LifeGuard alive(this);
    m_generating = true;
    m_generationError.reset();
    m_folder.clear();
    m_attachmentsNotice.clear();
    m_attachments.setPaths({});
    emit filesChanged();
    // Everything the writing needs is taken now.
    const std::shared_ptr<const RunFolder> folder = m_container.emailAttachmentFolderProvider();
    // From here to the check after the try block only locals and by-value parameters are used,
    // since the controller may be destroyed during a co_await.
    const std::shared_ptr<const Clock> clock = m_container.clockProvider();
    const ProjectConfig config = m_config;
    const QList<ComputationRow> rows = m_rows;
    const AppLocalizations tr = texts();
    QStringList written;
    QString ownFolder;
    int shortenedTexts = 0;
    // The failure is kept rather than reported in the catch block, where the members may already
    // be gone; success and failure then pass the same check.
    std::exception_ptr failure;
    try {
        if (!folder->isValid()) {
            throw AppException(QStringLiteral("Failed to create the attachments folder"),
                               folder->errorString());
        }
        // Each message's documents in a folder of their own: two clients whose names give one
        // file name, or two projects of one client, never replace each other's attachments.
        const RunFolder::Made own = folder->makeFolder();
        if (own.path.isEmpty()) {
            throw AppException(QStringLiteral("Failed to create the attachments folder"),
                               own.error);
        }
        const QDir target(own.path);
        ownFolder = own.path;
        // Read once, so both file names are built from the same day even when the writing passes
        // midnight.
        const QDate today = clock->now().date();
        // The PDF is written before the workbook is begun, which puts it first in the list; if it
        // fails, the workbook is skipped.
        if (includesPdf(type)) {
            auto building = PdfExportService::generate(config, rows, signature, tr, clock);
            QByteArray pdf = co_await building;
            const QString path =
                target.filePath(DocumentConventions::takeoffPdfFileName(config, today));
            auto writing = writeDocument(path, std::move(pdf));
            co_await writing;
            written << path;
        }
        if (includesWorkbook(type)) {
            auto building = ExcelExportService::composeOnWorker(config, rows, tr, clock);
            ExcelExportService::Result workbook = co_await building;
            shortenedTexts = workbook.shortenedTexts;
            const QString path =
                target.filePath(DocumentConventions::takeoffWorkbookFileName(config, today));
            auto writing = writeDocument(path, std::move(workbook.bytes));
            co_await writing;
            written << path;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The guard is tested first, so m_run is not read in a destroyed object. For example, start()
    // begins run 1 and discard() raises m_run to 2: run 1 ends here and leaves the members alone.
    if (!alive || run != m_run) {
        co_return;
    }
    m_generating = false;
    if (failure) {
        // The folder and the list stay empty, even when the PDF was written and only the workbook
        // failed.
        m_generationError = failureText(failure, QStringLiteral("Failed to write the documents"));
    } else {
        m_folder = ownFolder;
        // As the workbook's own export says it: the PDF keeps every text whole.
        m_attachmentsNotice =
            shortenedTexts > 0 ? tr.count(u"excelTextsShortened", shortenedTexts) : QString();
        m_attachments.setPaths(written);
    }
    // One signal serves the busy flag, error, folder, notice and canSend, so it comes after all of
    // them are set.
    emit filesChanged();
}

QString EmailComposeController::folderPath() const {
    return QDir::toNativeSeparators(m_folder);
}

bool EmailComposeController::openFolder() {
    if (m_folder.isEmpty()) {
        return false;
    }
    if (!m_container.desktopOpenerProvider()->openFolder(m_folder)) {
        setSendError(AppLocalizations::fill(texts().lookup(u"folderOpenFailed"),
                                            {{u"{path}", folderPath()}}));
        return false;
    }
    // The error text is shared with send(), so a success of either clears what the other reported.
    setSendError(QString());
    return true;
}

QVariant EmailComposeController::send() {
    if (!canSend()) {
        return {};
    }
    const AppLocalizations tr = texts();
    const std::optional<QString> problem = EmailComposition::recipientErrorKey(m_recipient);
    // Set on success too, which clears the complaint of an earlier try.
    setRecipientError(problem ? tr.lookup(*problem) : QString());
    if (problem) {
        return {};
    }
    // StrictMode refuses malformed text instead of mending it, so a badly formed link ends in the
    // error below.
    const QUrl link(EmailComposition::mailtoText(m_recipient, m_subject, m_message),
                    QUrl::StrictMode);
    if (!link.isValid() || !m_container.desktopOpenerProvider()->openUrl(link)) {
        setSendError(tr.emailOpenFailed());
        return {};
    }
    setSendError(QString());
    // The result has no fields, but wrapping it gives a valid QVariant, which tells success from
    // the empty ones returned above.
    return QVariant::fromValue(EmailComposeResult{});
}
