#pragma once

#include "core/errors/app_exceptions.h"

/// A failure that the account service reported itself; its message is the service's own text.
class AuthApiException : public AppException {
public:
    AuthApiException(QString message, int httpStatus)
        : AppException(std::move(message))
        , m_httpStatus(httpStatus) {}

    int httpStatus() const { return m_httpStatus; }

private:
    int m_httpStatus;
};
