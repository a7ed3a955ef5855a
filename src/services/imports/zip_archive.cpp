/*
 * Opens a ZIP held in memory through libzip and unpacks single entries under a caller's size
 * limit. The constructor ties an archive handle to the stored bytes, lookups and reads go through
 * that handle, and the destructor releases it. Failures in opening or reading are thrown as
 * AppException, with libzip's own text as the details where it gives one.
 */
#include "services/imports/zip_archive.h"

#include "core/errors/app_exceptions.h"

#include <memory>
#include <zip.h>

namespace {

QString tooLarge(const QString& name, qint64 maxBytes) {
    return QStringLiteral("The workbook part %1 is too large to import (more than %2 MB)")
        .arg(name)
        .arg(maxBytes / (1024 * 1024));
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

ZipArchive::ZipArchive(QByteArray bytes)
    : m_bytes(std::move(bytes)) {
    const QString notAnArchive = QStringLiteral("The file is not a readable workbook");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take ownership of the buffer, so m_bytes must stay unchanged for
    // as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(
        m_bytes.constData(), static_cast<zip_uint64_t>(m_bytes.size()), 0, &error);
    if (source == nullptr) {
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw AppException(notAnArchive, text);
    }
    m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (m_archive == nullptr) {
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        // Only a successful open hands the source over to the archive. After a failed one it is
        // still ours to free, and the destructor does not run when a constructor throws.
        zip_source_free(source);
        throw AppException(notAnArchive, text);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    if (m_archive != nullptr) {
        // Closes the archive without writing anything back, and releases the source with it.
        zip_discard(m_archive);
    }
}

bool ZipArchive::contains(const QString& name) const {
    return zip_name_locate(m_archive, name.toUtf8().constData(), 0) >= 0;
}

QByteArray ZipArchive::read(const QString& name, qint64 maxBytes) const {
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), 0);
    if (index < 0) {
        throw AppException(QStringLiteral("The workbook has no part %1").arg(name));
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An honest stated size is refused here, before anything is unpacked. If the size is unknown,
    // the loop below enforces the limit alone.
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(maxBytes)) {
        throw AppException(tooLarge(name, maxBytes));
    }
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw AppException(QStringLiteral("Failed to read the workbook part %1").arg(name),
                           QString::fromUtf8(zip_strerror(m_archive)));
    }

    QByteArray out;
    if ((stat.valid & ZIP_STAT_SIZE) != 0) {
        // The stated size is only a hint: a crafted entry can claim the whole bound and hold
        // nothing, so no more than a few megabytes are set aside ahead of the data.
        out.reserve(static_cast<qsizetype>(qMin<zip_uint64_t>(stat.size, 4 * 1024 * 1024)));
    }
    constexpr qint64 chunk = 16 * 1024;
    for (;;) {
        const qsizetype used = out.size();
        out.resize(used + chunk);
        const zip_int64_t got = zip_fread(file.get(), out.data() + used, chunk);
        if (got < 0) {
            throw AppException(QStringLiteral("Failed to read the workbook part %1").arg(name),
                               QString::fromUtf8(zip_file_strerror(file.get())));
        }
        // Cuts the buffer back to what was really read. The limit is tested after each chunk, so
        // it is overshot by at most 16 KB before the throw.
        out.resize(used + got);
        if (out.size() > maxBytes) {
            throw AppException(tooLarge(name, maxBytes));
        }
        if (got == 0) {
            break;
        }
    }
    return out;
}
