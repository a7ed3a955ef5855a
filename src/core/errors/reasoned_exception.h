#pragma once

#include "core/errors/app_exceptions.h"

#include <optional>

/// An AppException that also says which of a few known reasons it has, so that a screen can
/// tell the user that reason in their language. Each enumeration of reasons makes its own
/// exception type.
template <typename Reason> class ReasonedException : public AppException {
public:
    ReasonedException(Reason reason, QString message, std::optional<QString> details = std::nullopt)
        : AppException(std::move(message), std::move(details))
        , m_reason(reason) {}

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
