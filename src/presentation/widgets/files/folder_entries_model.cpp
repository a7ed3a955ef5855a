#include "presentation/widgets/files/folder_entries_model.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <vector>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool offered(const QString& name, const QStringList& extensions) {
    for (const QString& extension : extensions) {
        if (name.endsWith(u'.' + extension, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QDateTime modifiedAt(const struct stat& status) {
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                          status.st_mtim.tv_nsec / 1000000);
}

/// Sorts folders first, then files, each by name in the locale's order whatever the case; the
/// names' keys are computed once each, not at every comparison of a large folder.
void sortEntries(QList<FolderEntry>& entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Keyed {
        QCollatorSortKey key;
        FolderEntry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (FolderEntry& entry : entries) {
        QCollatorSortKey key = collator.sortKey(entry.name);
        keyed.push_back(Keyed{std::move(key), std::move(entry)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.entry.isFolder != b.entry.isFolder) {
            return a.entry.isFolder;
        }
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.entry.nativePath < b.entry.nativePath;
    });
    entries.clear();
    for (Keyed& item : keyed) {
        entries.append(std::move(item.entry));
    }
}

} // namespace

FolderListing FolderEntriesModel::entriesOf(const QByteArray& nativeFolder,
                                            const QStringList& extensions) {
    FolderListing listing;
    // Read as the file system holds the names: Qt's own listing leaves out a name that is no
    // UTF-8, and cannot reach it again from its text.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(nativeFolder.constData()), &::closedir);
    if (!dir) {
        listing.readable = false;
        return listing;
    }
    const QByteArray prefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
    while (const dirent* item = ::readdir(dir.get())) {
        const QByteArray name(item->d_name);
        // Hidden entries, "." and ".." among them.
        if (name.startsWith('.')) {
            continue;
        }
        const QByteArray path = prefix + name;
        // stat follows links: what a link leads to decides, and a broken link or a loop fails.
        struct stat status {};
        if (::stat(path.constData(), &status) != 0) {
            continue;
        }
        const bool folder = S_ISDIR(status.st_mode);
        if (!folder && !S_ISREG(status.st_mode)) {
            continue;
        }
        const QString shown = QFile::decodeName(name);
        if (!folder && !offered(shown, extensions)) {
            continue;
        }
        listing.entries.append(FolderEntry{.name = shown,
                                           .path = QFile::decodeName(path),
                                           .nativePath = path,
                                           .isFolder = folder,
                                           .size = folder ? 0 : qint64(status.st_size),
                                           .modified = modifiedAt(status)});
    }
    sortEntries(listing.entries);
    return listing;
}

QString FolderEntriesModel::openablePath(const FolderEntry& entry) {
    if (QFile::encodeName(entry.path) == entry.nativePath) {
        return entry.path;
    }
    // One folder per run, removed with its links when the application ends; one subfolder per
    // link, so that two picks of files shown under the same name each keep theirs.
    static QTemporaryDir links(QDir::tempPath() + QStringLiteral("/quillbrook-picked-XXXXXX"));
    static std::atomic<int> made{0};
    if (!links.isValid()) {
        return {};
    }
    const QString folder = links.filePath(QString::number(++made));
    const QString link = folder + u'/' + entry.name;
    if (!QDir().mkpath(folder) ||
        ::symlink(entry.nativePath.constData(), QFile::encodeName(link).constData()) != 0) {
        return {};
    }
    return link;
}

QString FolderEntriesModel::sizeText(const FolderEntry& entry, const QLocale& locale) {
    return entry.isFolder
               ? QString()
               : locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat);
}

QString FolderEntriesModel::dateText(const FolderEntry& entry, const QLocale& locale) {
    return entry.modified.isValid() ? locale.toString(entry.modified, QLocale::ShortFormat)
                                    : QString();
}

int FolderEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FolderEntriesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const FolderEntry& entry = m_entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case IsFolderRole:
        return entry.isFolder;
    case SizeTextRole:
        return sizeText(entry, m_locale);
    case DateTextRole:
        return dateText(entry, m_locale);
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderEntriesModel::roleNames() const {
    return {{NameRole, "name"},
            {IsFolderRole, "isFolder"},
            {SizeTextRole, "sizeText"},
            {DateTextRole, "dateText"}};
}

void FolderEntriesModel::setEntries(QList<FolderEntry> entries, const QLocale& locale) {
    beginResetModel();
    m_entries = std::move(entries);
    m_locale = locale;
    endResetModel();
}
