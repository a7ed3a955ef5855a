#pragma once

#include "core/utils/app_folders.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

/// A fresh temporary folder for one test, removed with the object; it also serves as the
/// documents and temporary folder of the code under test.
class TestFolder {
public:
    TestFolder();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    std::shared_ptr<const AppFolders> folders() const { return m_folders; }
    /// Writes a file of the test's own into the folder and gives its path; a failed write
    /// ends the test run.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<const AppFolders> m_folders;
};
