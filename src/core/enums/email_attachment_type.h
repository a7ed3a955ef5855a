#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

/// The documents an e-mail about the sheet is prepared with.
enum class EmailAttachmentType { pdf, excel, both };

inline constexpr std::array allEmailAttachmentTypeValues{
    EmailAttachmentType::pdf, EmailAttachmentType::excel, EmailAttachmentType::both};

/// "pdf", "excel" or "both", the names the views use.
QString toString(EmailAttachmentType value);

template <> EmailAttachmentType fromString<EmailAttachmentType>(const QString& text);

/// "EmailAttachmentType.<value>", for diagnostics only.
QString debugName(EmailAttachmentType value);

/// Whether the takeoff PDF is among the documents.
inline bool includesPdf(EmailAttachmentType value) {
    return value != EmailAttachmentType::excel;
}
/// Whether the workbook is among the documents.
inline bool includesWorkbook(EmailAttachmentType value) {
    return value != EmailAttachmentType::pdf;
}
