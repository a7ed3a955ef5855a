#include "presentation/widgets/common/failure_text.h"

#include "core/errors/app_exceptions.h"

QString failureText(const std::exception_ptr& error, const QString& fallback) {
    if (!error) {
        return fallback;
    }
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return text.isEmpty() ? fallback : text;
}
