#include "core/utils/input_filter.h"

InputFilter::InputFilter(QString allowedClass)
    : m_pattern(std::move(allowedClass))
    // The complement of the class; Unicode properties so that "\s" covers every white space.
    , m_refused(QStringLiteral("[^") + m_pattern.sliced(1),
                QRegularExpression::UseUnicodePropertiesOption) {}

QString InputFilter::apply(const QString& text) const {
    QString result = text;
    result.remove(m_refused);
    return result;
}
