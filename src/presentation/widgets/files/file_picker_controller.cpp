#include "presentation/widgets/files/file_picker_controller.h"

#include "presentation/app/app_container.h"

#include <QDir>
#include <QFileInfo>

FilePickerController::FilePickerController(QObject* parent)
    : FilePickerController(AppContainer::current(), parent) {}

FilePickerController::FilePickerController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {}

QString FilePickerController::folderText() const {
    return QDir::toNativeSeparators(m_folder);
}

bool FilePickerController::canGoUp() const {
    return !m_folder.isEmpty() && !QDir(m_folder).isRoot();
}

QString FilePickerController::emptyText() const {
    if (m_entries.rowCount() > 0) {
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
    show(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath());
}

void FilePickerController::goUp() {
    if (canGoUp()) {
        QDir parent(m_folder);
        parent.cdUp();
        show(parent.absolutePath());
    }
}

void FilePickerController::goHome() {
    show(QDir::homePath());
}

void FilePickerController::show(const QString& folder) {
    m_folder = QDir(folder).absolutePath();
    const QFileInfo info(m_folder);
    m_readable = info.isReadable() && info.isExecutable();
    m_entries.setEntries(FolderEntriesModel::entriesOf(m_folder, m_extensions),
                         m_container.activeLocaleProvider());
    m_selected = -1;
    emit folderChanged();
    emit selectionChanged();
}

void FilePickerController::select(int index) {
    const QList<FolderEntry>& entries = m_entries.entries();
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
    const FolderEntry entry = entries.at(index);
    if (entry.isFolder) {
        show(entry.path);
        return {};
    }
    select(index);
    return entry.path;
}

QString FilePickerController::pickedPath() const {
    return m_selected >= 0 ? m_entries.entries().at(m_selected).path : QString();
}
