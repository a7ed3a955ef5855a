#include "services/exports/email_composition.h"

#include "core/constants/app_constants.h"
#include "services/exports/document_conventions.h"

#include <QRegularExpression>

namespace {

// A part without "@" or white space, one "@", and a domain holding a point with something on
// either side of it. The signs that separate a mailto: link's parts or its addresses never
// belong to one (";" included, which some mail programs take for a second address), nor do
// the control characters and the signs a link may not hold as they are (a strict reading of
// the link refuses them, so the mail program would never be reached).
bool isOneAddress(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    static const QRegularExpression linkSigns(QStringLiteral(R"([?&#%,;"<>\\^`{|}\x00-\x1f\x7f])"));
    return pattern.match(address).hasMatch() && !linkSigns.match(address).hasMatch();
}

} // namespace

QString EmailComposition::subject(const ProjectConfig& config, const AppLocalizations& tr) {
    return tr.exportDocTitle() + QStringLiteral(" — ") + config.clientDisplayName();
}

QString EmailComposition::message(const ProjectConfig& config, const AppLocalizations& tr) {
    QStringList lines;
    lines << tr.exportDocTitle() << QString()
          << tr.client() + QStringLiteral(": ") + config.clientDisplayName();
    lines << (config.municipality.isEmpty()
                  ? config.city
                  : config.city + QStringLiteral(", ") + config.municipality);
    lines << config.country;
    if (config.projectDate.has_value()) {
        lines << QString() << DocumentConventions::documentDate(config.projectDate->date())
              << QString();
    } else {
        lines << QString() << QString();
    }
    lines << config.technicianFullName() << config.technicianTitle;
    if (!config.technicianRccm.isEmpty()) {
        lines << QStringLiteral("RCCM: ") + config.technicianRccm;
    }
    QString text;
    for (const QString& line : lines) {
        text += line + u'\n';
    }
    return text;
}

std::optional<QString> EmailComposition::recipientErrorKey(const QString& recipient) {
    const QString trimmed = recipient.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("emailRequired");
    }
    if (!isOneAddress(trimmed)) {
        return QStringLiteral("emailInvalid");
    }
    return std::nullopt;
}

QString EmailComposition::encodeComponent(const QString& text) {
    // toPercentEncoding keeps the letters, digits and - . _ ~ of itself.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArrayLiteral("!*'()")));
}

QString EmailComposition::encodeAddress(const QString& address) {
    // toPercentEncoding keeps the letters, digits and - . _ ~ of itself.
    return QString::fromLatin1(address.toUtf8().toPercentEncoding(QByteArrayLiteral("!$'()*+,:@")));
}

QString EmailComposition::mailtoText(const QString& recipient, const QString& subject,
                                     const QString& message) {
    return QStringLiteral("mailto:") + encodeAddress(recipient.trimmed()) +
           QStringLiteral("?subject=") + encodeComponent(subject.trimmed()) +
           QStringLiteral("&body=") + encodeComponent(message.trimmed());
}

QString EmailComposition::sizeText(qint64 byteCount) {
    if (byteCount <= AppConstants::bytesPerMegabyte) {
        return QString::number(static_cast<double>(byteCount) / 1024.0, 'f', 1) +
               QStringLiteral(" KB");
    }
    return QString::number(static_cast<double>(byteCount) / 1024.0 / 1024.0, 'f', 1) +
           QStringLiteral(" MB");
}
