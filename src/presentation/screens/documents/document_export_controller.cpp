/*
 * Runs a document export as one coroutine: it builds the bytes, writes the file, then reports the
 * outcome in a snack bar on the context view. m_exporting is set before the first suspension, so a
 * second call made during the await is turned away. The controller may be gone when the await
 * ends, so up to the LifeGuard check the code touches only locals and parameters held in the
 * coroutine frame.
 */
#include "presentation/screens/documents/document_export_controller.h"

#include "core/utils/life_guard.h"
#include "presentation/app/app_container.h"
#include "presentation/platform/desktop_opener.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/failure_text.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"

#include <QFileInfo>

using namespace std::chrono_literals;

DocumentExportController::DocumentExportController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {}

void DocumentExportController::setContext(QQuickItem* context) {
    // m_context is a QPointer and reads null once the view is destroyed, so setting null after
    // that counts as no change.
    if (m_context == context) {
        return;
    }
    m_context = context;
    emit contextChanged();
}

AppLocalizations DocumentExportController::texts() const {
    return m_container.trProvider();
}

void DocumentExportController::showMessage(const QString& message) const {
    m_container.snackBarHelperProvider().show(m_context, message);
}

QCoro::Task<bool> DocumentExportController::runExport(Generate generate, QString fileName,
                                                      bool openAction) {
    if (m_exporting) {
        co_return false;
    }
    const LifeGuard alive(this);
    m_exporting = true;
    emit exportingChanged();
    // What the rest needs when the screen has closed meanwhile; the container outlives it.
    AppContainer& container = m_container;
    const AppLocalizations tr = texts();
    const QString path =
        DocumentConventions::documentsFilePath(container.appFoldersProvider(), fileName);
    QString failure;
    qint64 size = 0;
    try {
        auto generating = generate();
        const QByteArray bytes = co_await generating;
        DocumentWriter::write(path, bytes);
        size = bytes.size();
    } catch (...) {
        failure = failureText(std::current_exception(), tr.errorOccurred());
    }
    // The caller still learns how the write went, but m_exporting, the signal and m_context
    // belonged to an object that is gone.
    if (!alive) {
        co_return failure.isEmpty();
    }
    // Cleared ahead of both outcomes, so a new export can start after a failed one too.
    m_exporting = false;
    emit exportingChanged();
    SnackBarHelper& snacks = container.snackBarHelperProvider();
    if (!failure.isEmpty()) {
        snacks.show(m_context, DocumentConventions::pdfFailedMessage(tr, failure),
                    SnackBarOptions{.backgroundColor = AppTheme::failure()});
        co_return false;
    }
    SnackBarOptions saved{.duration = 5s};
    if (openAction) {
        const std::shared_ptr<DesktopOpener> opener = container.desktopOpenerProvider();
        // The action can fire long after this coroutine has ended: the QPointer turns null with
        // the view, the shared_ptr keeps the opener alive, and snacks relies on the container
        // outliving the message.
        const QPointer<QQuickItem> context = m_context;
        saved.actionLabel = tr.printSave();
        saved.onAction = [opener, context, &snacks, tr, path] {
            if (!opener->openFile(path)) {
                snacks.show(
                    context,
                    AppLocalizations::fill(tr.lookup(u"fileOpenFailed"), {{u"{path}", path}}),
                    SnackBarOptions{.backgroundColor = AppTheme::failure()});
            }
        };
    }
    snacks.show(m_context,
                DocumentConventions::savedPdfMessage(tr, size, QFileInfo(path).fileName()),
                std::move(saved));
    co_return true;
}
