#pragma once

#include <QString>

#include <memory>

/// The user's documents folder, the temporary folder and the application's own data folder.
/// QStandardPaths' test mode does not move the documents folder, so tests hand the code a
/// folder of their own through this.
class AppFolders {
public:
    virtual ~AppFolders() = default;
    /// The documents folder; empty when the platform has none.
    virtual QString documentsPath() const = 0;
    virtual QString temporaryPath() const = 0;
    /// The application's own folder for what it keeps from one run to the next.
    virtual QString applicationDataPath() const = 0;
};

/// The platform's folders, from QStandardPaths.
class StandardAppFolders final : public AppFolders {
public:
    QString documentsPath() const override;
    QString temporaryPath() const override;
    QString applicationDataPath() const override;
};

/// Fixed folders (tests, benchmarks); without a data folder of its own, the application's
/// data goes into the temporary one.
class FixedAppFolders final : public AppFolders {
public:
    FixedAppFolders(QString documents, QString temporary, QString applicationData = {})
        : m_documents(std::move(documents))
        , m_temporary(std::move(temporary))
        , m_applicationData(std::move(applicationData)) {}
    QString documentsPath() const override { return m_documents; }
    QString temporaryPath() const override { return m_temporary; }
    QString applicationDataPath() const override {
        return m_applicationData.isEmpty() ? m_temporary : m_applicationData;
    }

private:
    QString m_documents;
    QString m_temporary;
    QString m_applicationData;
};

std::shared_ptr<const AppFolders> standardAppFolders();
