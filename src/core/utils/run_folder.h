#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

/// A folder of this run's own inside a folder of the application's, both readable by the user
/// alone (0700), where the run keeps documents the user takes elsewhere (the e-mail's
/// attachments). It is kept when the run ends, so its documents outlast the run; the next run
/// to make one removes it. A run still going holds its folder's lock, so a second window of
/// the application never removes the folder of the first. The folders made inside it go with
/// it.
class RunFolder {
public:
    /// Removes the folders that ended runs left in `root`, then makes this run's folder there.
    explicit RunFolder(const QString& root);
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    /// Lets the folder go: it stays, for a later run to remove.
    ~RunFolder();

    /// Whether the folder was made; errorString says why not.
    bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    /// The folder's absolute path; empty when it could not be made.
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;
    /// A folder made inside this one: its absolute path, or empty and why not.
    struct Made {
        QString path;
        QString error;
    };
    /// Makes a folder of its own inside this one, readable by the user alone, named by the
    /// first free number ("1", "2", ...), so that what is written there never replaces what
    /// another user of the run wrote.
    Made makeFolder() const;

    /// The folders of the runs in `root` start with this.
    static inline const QString prefix = QStringLiteral("run-");

private:
    QString m_path;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
};
