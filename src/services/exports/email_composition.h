#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/project_config.h"

#include <QString>

#include <optional>

/// The texts of an e-mail about a project's bill of quantities: its subject and message, the
/// check of its recipient, the mailto: link that hands it to the mail program, and the size
/// shown beside each attached file. Holds no state.
class EmailComposition {
public:
    /// The document title, " — " and the client's display name.
    static QString subject(const ProjectConfig& config, const AppLocalizations& tr);
    /// The document title, the client, the place, the date (two empty lines without one) and
    /// the technician, each line ending with a line break; the RCCM line only when there is one.
    static QString message(const ProjectConfig& config, const AppLocalizations& tr);

    /// The translation key of what is wrong with the recipient, none when it may be sent to:
    /// "emailRequired" when blank; "emailInvalid" unless it is one address (a part without
    /// "@" or white space, "@", a domain with a point inside it). An address holding "?",
    /// "&", "#", "%", "," or ";" is refused too: those would add headers or recipients to the
    /// link; so is one holding a control character or one of " < > \ ^ ` { | }, which a link
    /// may not carry as they are.
    static std::optional<QString> recipientErrorKey(const QString& recipient);

    /// "mailto:" + the trimmed recipient as encodeAddress gives it + "?subject=" + the trimmed
    /// subject + "&body=" + the trimmed message, subject and message percent-encoded as UTF-8
    /// (all but the ASCII letters, digits and - _ . ! ~ * ' ( )).
    static QString mailtoText(const QString& recipient, const QString& subject,
                              const QString& message);
    /// One text percent-encoded as mailtoText encodes the subject and the message.
    static QString encodeComponent(const QString& text);
    /// An address as a mailto: link carries it: every character but the ASCII letters, digits,
    /// - . _ ~ ! $ ' ( ) * + , : and @ percent-encoded as UTF-8 ("/", "=", "[" and "]"
    /// included, which the link would otherwise read as its own signs).
    static QString encodeAddress(const QString& address);

    /// A file's size for the attachments list: kilobytes with one decimal up to 1,048,576
    /// bytes ("1024.0 KB"), megabytes with one decimal above ("1.0 MB").
    static QString sizeText(qint64 byteCount);
};
