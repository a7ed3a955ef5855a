#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/widgets/files/folder_entries_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>

class AppContainer;

/// The open-file dialog's state: the folder shown with its folders and the files of the
/// extensions asked for, the way up and home, and the file picked.
class FilePickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    /// The folder as the platform writes paths.
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(FolderEntriesModel* entries READ entries CONSTANT)
    /// Why the list is empty: the folder holds nothing offered, or cannot be read; "" while it
    /// lists something or is still being read.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY folderChanged)
    /// "Files: *.csv, *.tsv, *.xlsx".
    Q_PROPERTY(QString filterText READ filterText NOTIFY folderChanged)
    /// The line of the file picked, -1 for none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY selectionChanged)
    /// The folder shown is being read, off the window's thread; its list is empty meanwhile.
    Q_PROPERTY(bool listing READ listing NOTIFY folderChanged)
public:
    /// Follows the run's container.
    explicit FilePickerController(QObject* parent = nullptr);
    explicit FilePickerController(AppContainer& container, QObject* parent = nullptr);

    QString folder() const { return m_folder; }
    QString folderText() const;
    bool canGoUp() const;
    FolderEntriesModel* entries() { return &m_entries; }
    QString emptyText() const;
    QString filterText() const;
    int selectedIndex() const { return m_selected; }
    bool canOpen() const { return m_selected >= 0; }
    bool listing() const { return m_listing; }

    /// Shows `folder` (the home folder when it is empty or no folder), offering the files whose
    /// names end in one of the extensions.
    Q_INVOKABLE void start(const QString& folder, const QStringList& extensions);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goHome();
    /// Picks the file of the line; a folder's line is not picked.
    Q_INVOKABLE void select(int index);
    /// Opens the folder of the line and gives "", or gives a path that opens the line's file
    /// (FolderEntriesModel::openablePath).
    Q_INVOKABLE QString activate(int index);
    /// A path that opens the file picked, "" for none.
    Q_INVOKABLE QString pickedPath() const;

signals:
    void folderChanged();
    void selectionChanged();

private:
    /// Shows the folder at the native path, and reads it off the window's thread: a folder of
    /// a hundred thousand files keeps the window answering meanwhile.
    void show(const QByteArray& nativeFolder);
    void listed(int run, FolderListing listing);

    AppContainer& m_container;
    QStringList m_extensions;
    QByteArray m_nativeFolder;
    QString m_folder;
    bool m_readable = true;
    bool m_listing = false;
    /// The reading that the list waits for; a reading of a folder left meanwhile is dropped.
    int m_run = 0;
    FolderEntriesModel m_entries;
    int m_selected = -1;
};
