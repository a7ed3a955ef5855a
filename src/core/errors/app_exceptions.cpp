#include "core/errors/app_exceptions.h"

AppException::AppException(QString message, std::optional<QString> details)
    : m_message(std::move(message))
    , m_details(std::move(details))
    , m_what(toString().toUtf8()) {}

QString AppException::toString() const {
    QString text = QStringLiteral("AppException: ") + m_message;
    if (m_details) {
        text += QStringLiteral(" (") + *m_details + u')';
    }
    return text;
}

QString describeException(const std::exception_ptr& error) {
    try {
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
