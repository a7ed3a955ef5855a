#include "core/enums/email_attachment_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<EmailAttachmentType>, 3> entries{{
    {EmailAttachmentType::pdf, "pdf", "pdf"},
    {EmailAttachmentType::excel, "excel", "excel"},
    {EmailAttachmentType::both, "both", "both"},
}};
} // namespace

QString toString(EmailAttachmentType value) {
    return storedTextOf(entries, value);
}

QString debugName(EmailAttachmentType value) {
    return debugNameOf("EmailAttachmentType", entries, value);
}

template <> EmailAttachmentType fromString<EmailAttachmentType>(const QString& text) {
    return findStored(entries, text.toLower()).value_or(EmailAttachmentType::pdf);
}
