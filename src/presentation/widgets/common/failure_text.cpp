/*
 * Gives the fallback both for a null error and for an empty message.
 */
#include "presentation/widgets/common/failure_text.h"

#include "core/errors/app_exceptions.h"

QString failureText(const std::exception_ptr& error, const QString& fallback) {
    const QString text = error ? failureMessage(error) : QString();
    return text.isEmpty() ? fallback : text;
}
