#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QtQml/qqml.h>

/// One line of a folder as the file picker lists it: a folder to open or a file to pick.
struct FolderEntry {
    QString name;
    QString path;
    bool isFolder = false;
    qint64 size = 0;
    QDateTime modified;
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

    /// What a folder holds that the picker offers: its folders, and its files whose name ends
    /// in "." and one of the extensions, in any case. Hidden entries are left out, and so are
    /// pipes, sockets and devices, which the application never reads. Folders come first, then
    /// files, each by name whatever the case.
    static QList<FolderEntry> entriesOf(const QString& folder, const QStringList& extensions);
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
