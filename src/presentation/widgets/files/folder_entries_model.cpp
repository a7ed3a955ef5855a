#include "presentation/widgets/files/folder_entries_model.h"

#include <QDir>
#include <QFileInfo>

QList<FolderEntry> FolderEntriesModel::entriesOf(const QString& folder,
                                                 const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    // Without QDir::System the listing holds no pipe, socket, device or broken link; the name
    // filters match in any case and leave folders alone (AllDirs).
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    QList<FolderEntry> entries;
    for (const QFileInfo& info : dir.entryInfoList()) {
        entries.append(FolderEntry{.name = info.fileName(),
                                   .path = info.absoluteFilePath(),
                                   .isFolder = info.isDir(),
                                   .size = info.isDir() ? 0 : info.size(),
                                   .modified = info.lastModified()});
    }
    return entries;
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
