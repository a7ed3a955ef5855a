/*
 * Walks the folders of a file dialog. Each move to a folder goes through show(), which empties the
 * list and starts a reading in the thread pool; listed() fills the list when it ends.
 * m_nativeFolder, the path in the file system's own bytes, steers the navigation, and m_folder is
 * its decoded text for display.
 */
#include "presentation/widgets/files/file_picker_controller.h"

#include "presentation/app/app_container.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

FilePickerController::FilePickerController(QObject* parent)
    : FilePickerController(AppContainer::current(), parent) {}

FilePickerController::FilePickerController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {}

QString FilePickerController::folderText() const {
    return QDir::toNativeSeparators(m_folder);
}

bool FilePickerController::canGoUp() const {
    // Empty until start() has shown a folder.
    return !m_nativeFolder.isEmpty() && m_nativeFolder != "/";
}

QString FilePickerController::emptyText() const {
    if (m_listing || m_entries.rowCount() > 0) {
        return {};
    }
    return m_container.trProvider().lookup(m_readable ? u"filePickerEmpty"
                                                      : u"filePickerUnreadable");
}

QString FilePickerController::filterText() const {
    QStringList patterns;
    for (const QString& extension : m_extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    return AppLocalizations::fill(m_container.trProvider().lookup(u"filePickerFilter"),
                                  {{u"{patterns}", patterns.join(QStringLiteral(", "))}});
}

void FilePickerController::start(const QString& folder, const QStringList& extensions) {
    m_extensions = extensions;
    const QString shown =
        !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
    // absolutePath() also drops a trailing slash, which goUp() relies on when it cuts at the last
    // one.
    show(QFile::encodeName(QDir(shown).absolutePath()));
}

void FilePickerController::goUp() {
    if (canGoUp()) {
        // Cut as the file system holds the path: a folder above whose name is no UTF-8 is
        // reached all the same.
        const qsizetype slash = m_nativeFolder.lastIndexOf('/');
        // "/home/ann" is cut at 5 to "/home"; there the slash is at 0, and the root is given
        // instead of an empty path.
        show(slash > 0 ? m_nativeFolder.left(slash) : QByteArray("/"));
    }
}

void FilePickerController::goHome() {
    show(QFile::encodeName(QDir::homePath()));
}

void FilePickerController::show(const QByteArray& nativeFolder) {
    m_nativeFolder = nativeFolder;
    m_folder = QFile::decodeName(nativeFolder);
    m_readable = true;
    m_listing = true;
    m_entries.setEntries({}, m_container.activeLocaleProvider());
    // pickedPath() uses any index from 0 up unchecked, so the old one must not outlive its list.
    m_selected = -1;
    const int run = ++m_run;
    auto* reading = new QFutureWatcher<FolderListing>(this);
    // Connected before setFuture(), so a reading that ends at once is not missed.
    connect(reading, &QFutureWatcher<FolderListing>::finished, this, [this, reading, run] {
        // The deletion waits for the event loop, so the result can still be read below.
        reading->deleteLater();
        listed(run, reading->result());
    });
    reading->setFuture(
        QtConcurrent::run(&FolderEntriesModel::entriesOf, nativeFolder, m_extensions));
    emit folderChanged();
    emit selectionChanged();
}

void FilePickerController::listed(int run, FolderListing listing) {
    // With folder A read as run 1 and B as run 2, a late A is dropped and the list goes on waiting
    // for B.
    if (run != m_run) {
        return;
    }
    m_listing = false;
    m_readable = listing.readable;
    m_entries.setEntries(std::move(listing.entries), m_container.activeLocaleProvider());
    emit folderChanged();
}

void FilePickerController::select(int index) {
    const QList<FolderEntry>& entries = m_entries.entries();
    // A folder's line or an index out of range gives -1, which also clears an earlier pick.
    const int picked =
        index >= 0 && index < entries.size() && !entries.at(index).isFolder ? index : -1;
    if (picked != m_selected) {
        m_selected = picked;
        emit selectionChanged();
    }
}

QString FilePickerController::activate(int index) {
    const QList<FolderEntry>& entries = m_entries.entries();
    if (index < 0 || index >= entries.size()) {
        return {};
    }
    // A copy, because show() replaces the list while it still uses the entry's path.
    const FolderEntry entry = entries.at(index);
    if (entry.isFolder) {
        show(entry.nativePath);
        return {};
    }
    select(index);
    return FolderEntriesModel::openablePath(entry);
}

QString FilePickerController::pickedPath() const {
    // Where the decoded path does not encode back to the same bytes, each call makes a new link,
    // so two calls can give different paths.
    return m_selected >= 0 ? FolderEntriesModel::openablePath(m_entries.entries().at(m_selected))
                           : QString();
}
