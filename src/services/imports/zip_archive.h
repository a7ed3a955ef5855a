#pragma once

#include <QByteArray>
#include <QString>

struct zip;

/// A ZIP archive opened read-only from bytes in memory, whose entries are read with a bound on
/// their uncompressed size. Every failure raises AppException.
class ZipArchive {
public:
    explicit ZipArchive(QByteArray bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& name) const;

    /// The uncompressed bytes of the entry. Refuses an entry larger than maxBytes; the size
    /// written in the archive is not trusted, so the read itself stops there too.
    QByteArray read(const QString& name, qint64 maxBytes) const;

private:
    QByteArray m_bytes; // the buffer the archive reads from; kept alive as long as it
    zip* m_archive = nullptr;
};
