/*
 * Builds the application's exceptions and turns a caught failure into text, in full for details or
 * as a short sentence for a screen. Both functions need a non-null pointer, as rethrowing a null
 * one is undefined.
 */
#include "core/errors/app_exceptions.h"

// m_what is made by toString(), which reads the other two members, so it must stay declared after
// them.
AppException::AppException(QString message, std::optional<QString> details)
    : m_message(std::move(message))
    , m_details(std::move(details))
    , m_what(toString().toUtf8()) {}

CertifiedRowException::CertifiedRowException(const QString& rowId, qint64 salId)
    : AppException(QStringLiteral("The row is covered by a certificate and keeps its figures"),
                   QStringLiteral("row %1, certificate key %2").arg(rowId).arg(salId))
    , m_salId(salId) {}

QString AppException::toString() const {
    QString text = QStringLiteral("AppException: ") + m_message;
    if (m_details) {
        text += QStringLiteral(" (") + *m_details + u')';
    }
    return text;
}

QString describeException(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the type behind the pointer. AppException is caught before
        // its base std::exception, or its handler would never run.
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString failureMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}
