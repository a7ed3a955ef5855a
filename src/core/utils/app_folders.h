#pragma once

#include <QString>

#include <memory>

/// The user's documents folder and the temporary folder. QStandardPaths' test mode does not
/// move the documents folder, so tests hand the code a folder of their own through this.
class AppFolders {
public:
    virtual ~AppFolders() = default;
    /// The documents folder; empty when the platform has none.
    virtual QString documentsPath() const = 0;
    virtual QString temporaryPath() const = 0;
};

/// The platform's folders, from QStandardPaths.
class StandardAppFolders final : public AppFolders {
public:
    QString documentsPath() const override;
    QString temporaryPath() const override;
};

/// Two fixed folders (tests, benchmarks).
class FixedAppFolders final : public AppFolders {
public:
    FixedAppFolders(QString documents, QString temporary)
        : m_documents(std::move(documents))
        , m_temporary(std::move(temporary)) {}
    QString documentsPath() const override { return m_documents; }
    QString temporaryPath() const override { return m_temporary; }

private:
    QString m_documents;
    QString m_temporary;
};

std::shared_ptr<const AppFolders> standardAppFolders();
