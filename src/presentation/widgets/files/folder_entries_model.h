#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QtQml/qqml.h>

/// One line of a folder as the file picker lists it: a folder to open or a file to pick.
struct FolderEntry {
    /// The name as the system shows it: a byte that is no UTF-8 reads as "�".
    QString name;
    QString path;
    /// The path as the file system holds it, which opens the entry whatever its name.
    QByteArray nativePath;
    bool isFolder = false;
    qint64 size = 0;
    QDateTime modified;
};

/// What a folder holds that the picker offers, and whether it could be read at all.
struct FolderListing {
    QList<FolderEntry> entries;
    bool readable = true;
};

/// The lines of the folder the file picker shows, folders first: each with its name, its size
/// (files only) and the time it last changed, as texts in the interface's locale.
class FolderEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the file picker")
public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, SizeTextRole, DateTextRole };

    using QAbstractListModel::QAbstractListModel;

    /// What the folder at the native path holds that the picker offers: its folders, and its
    /// regular files whose name ends in "." and one of the extensions, in any case. A link is
    /// followed: to a folder it lists as a folder, to a regular file as a file, and a link to
    /// anything else (a pipe, a socket, a device), a broken link and a loop of links are left
    /// out, as are hidden entries, pipes, sockets and devices, which the application never
    /// reads. Names that are no UTF-8 are listed too. Folders come first, then files, each by
    /// name in the locale's order whatever the case. It reads the disk, once per entry: call it
    /// off the window's thread.
    static FolderListing entriesOf(const QByteArray& nativeFolder, const QStringList& extensions);
    /// A path the application's readers open the entry by: its path, or, when its name is no
    /// UTF-8 and the path as text no longer reaches it, a link to it under the same shown name
    /// in a folder of links kept for the run. Empty when no link can be made.
    static QString openablePath(const FolderEntry& entry);
    /// "12.5 KB"; empty for a folder.
    static QString sizeText(const FolderEntry& entry, const QLocale& locale);
    /// The day and time of the last change, in the locale's short form.
    static QString dateText(const FolderEntry& entry, const QLocale& locale);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Shows these lines, with texts in the locale.
    void setEntries(QList<FolderEntry> entries, const QLocale& locale);
    const QList<FolderEntry>& entries() const { return m_entries; }

private:
    QList<FolderEntry> m_entries;
    QLocale m_locale;
};
