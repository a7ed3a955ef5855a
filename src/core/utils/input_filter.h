#pragma once

#include <QRegularExpression>
#include <QString>

/// Lets through only the characters of one class; every other character of a typed or pasted
/// text is dropped and the rest keep their order.
class InputFilter {
public:
    /// `allowedClass` is one bracketed character class, "[a-z...]".
    explicit InputFilter(QString allowedClass);

    /// The character class as given.
    const QString& pattern() const { return m_pattern; }
    QString apply(const QString& text) const;

private:
    QString m_pattern;
    QRegularExpression m_refused;
};
