/*
 * Ties each EmailAttachmentType to its text in one table, which serves writing, reading and the
 * diagnostic form.
 */
#include "core/enums/email_attachment_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<EmailAttachmentType>, 3> emailAttachmentTypeEntries{{
    {EmailAttachmentType::pdf, "pdf", "pdf"},
    {EmailAttachmentType::excel, "excel", "excel"},
    {EmailAttachmentType::both, "both", "both"},
}};
} // namespace

QString toString(EmailAttachmentType value) {
    return storedTextOf(emailAttachmentTypeEntries, value);
}

QString debugName(EmailAttachmentType value) {
    return debugNameOf("EmailAttachmentType", emailAttachmentTypeEntries, value);
}

// Case is ignored but spaces are not trimmed: "Excel" reads as excel, while " both" matches
// nothing and gives pdf.
template <> EmailAttachmentType fromString<EmailAttachmentType>(const QString& text) {
    return findStored(emailAttachmentTypeEntries, text.toLower())
        .value_or(EmailAttachmentType::pdf);
}
