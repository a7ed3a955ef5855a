/*
 * Makes ZIP archives, and small workbooks inside them, entirely in memory. `XlsxFixture::build`
 * turns sheet rows and shared strings into named XML entries, applies the overrides and omissions,
 * and hands the list to `buildZip`, which writes the entries in the order given. Text is pasted
 * into the XML as it stands, so callers supply valid, already escaped markup. Failures while the
 * archive is being put together are thrown as `std::runtime_error`.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <zip.h>

/// Builds a ZIP archive in memory from named entries, deflated unless `deflate` is false, for
/// fixtures that the readers open. Header-only: the target that includes it links libzip.
inline QByteArray buildZip(const QList<std::pair<QString, QByteArray>>& entries,
                           bool deflate = true) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (target == nullptr) {
        throw std::runtime_error("zip_source_buffer_create failed");
    }
    // Takes a second reference, because the archive gives up its own on closing and the finished
    // bytes are still to be read from `target`.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(target);
        throw std::runtime_error("zip_open_from_source failed");
    }
    for (const auto& [name, bytes] : entries) {
        // The entry's bytes stay alive in `entries` until zip_close has compressed them.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index =
            source == nullptr
                ? -1
                : zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // The index is tested first, so the cast to unsigned only sees a valid entry number.
        if (index < 0 ||
            (!deflate && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                  ZIP_CM_STORE, 0) < 0)) {
            if (index < 0) {
                // The archive owns a source once it has been added. It is freed here only if
                // adding failed; after a failed compression setting, `zip_discard` releases it.
                zip_source_free(source);
            }
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("zip_file_add failed");
        }
    }
    // Compression and writing happen here, not when entries are added. A failed close leaves the
    // archive open, hence the discard.
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("zip_close failed");
    }
    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is known only after the close. If the result can't be opened for reading, the
    // returned array is empty.
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t got = zip_source_read(target, out.data(), stat.size);
        // Trims the array to the bytes really read.
        out.resize(got < 0 ? 0 : static_cast<qsizetype>(got));
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}

/// A minimal workbook: each sheet's name with the XML of its rows (what goes inside
/// <sheetData>), and the shared-string items (what goes inside each <si>).
struct XlsxFixture {
    /// A cell holding its text inline, at a reference such as "A1".
    static QString inlineCell(const QString& ref, const QString& text) {
        // Both values go into one `arg` call, so a text that itself contains "%1" isn't
        // substituted again. An ampersand must be passed as "&amp;".
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, text);
    }

    // Name and row XML of each sheet, in workbook order.
    QList<std::pair<QString, QString>> sheets{};
    // A cell of type "s" refers to an item by its position here, starting at 0.
    QStringList sharedItems{};
    /// Overrides for whole parts, by entry name, after the standard ones are made.
    QList<std::pair<QString, QByteArray>> parts{};
    /// Entry names left out of the archive.
    QStringList omit{};

    // Generates the workbook, its relationships, the sheets and, if there are any items, the
    // shared strings. Any other part, such as styles, has to come through `parts`.
    QByteArray build() const {
        QString workbook = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<sheets>");
        QString rels = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
        QList<std::pair<QString, QByteArray>> entries;
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            // One number ties the pieces together: the first sheet gets sheetId 1, relationship
            // rId1 and the entry xl/worksheets/sheet1.xml.
            const QString n = QString::number(i + 1);
            workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>")
                            .arg(sheets[i].first, n);
            rels += QStringLiteral("<Relationship Id=\"rId%1\" "
                                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                   "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                        .arg(n);
            entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
                            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                           "spreadsheetml/2006/main\"><sheetData>%1</sheetData>"
                                           "</worksheet>")
                                .arg(sheets[i].second)
                                .toUtf8()});
        }
        workbook += QStringLiteral("</sheets></workbook>");
        rels += QStringLiteral("</Relationships>");
        // Prepending twice puts the workbook first and its relationships second, ahead of the
        // sheets.
        entries.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8()});
        entries.prepend({QStringLiteral("xl/workbook.xml"), workbook.toUtf8()});
        if (!sharedItems.isEmpty()) {
            QString sst = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst>");
            for (const QString& item : sharedItems) {
                sst += QStringLiteral("<si>") + item + QStringLiteral("</si>");
            }
            sst += QStringLiteral("</sst>");
            entries.append({QStringLiteral("xl/sharedStrings.xml"), sst.toUtf8()});
        }
        // An override takes the place of the entry with the same name, and a new name goes to the
        // end. If `parts` repeats a name, the later bytes win and the archive still gets one
        // entry.
        for (const auto& part : parts) {
            bool replaced = false;
            for (auto& entry : entries) {
                if (entry.first == part.first) {
                    entry.second = part.second;
                    replaced = true;
                }
            }
            if (!replaced) {
                entries.append(part);
            }
        }
        // Runs last, so a name in `omit` is dropped even when `parts` supplies it.
        entries.removeIf([this](const auto& entry) { return omit.contains(entry.first); });
        return buildZip(entries);
    }
};
