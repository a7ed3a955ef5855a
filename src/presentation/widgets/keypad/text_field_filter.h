#pragma once

#include "core/utils/input_filter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include <optional>

/// Keeps a text field to one class of characters: a field hands it its text after each edit
/// and shows the filtered text, with the cursor where it stood among the characters kept.
class TextFieldFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// One bracketed character class, "[0-9.,]".
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    /// A "-" is also kept as the text's first character (a factor that deducts).
    Q_PROPERTY(bool leadingMinus READ leadingMinus WRITE setLeadingMinus NOTIFY patternChanged)
public:
    using QObject::QObject;

    QString pattern() const { return m_filter ? m_filter->pattern() : QString(); }
    void setPattern(const QString& pattern);
    bool leadingMinus() const { return m_leadingMinus; }
    void setLeadingMinus(bool on);

    struct Filtered {
        QString text;
        int cursorPosition = 0;
    };
    Filtered filter(const QString& text, int cursorPosition) const;
    /// {text, cursorPosition} of the field after filtering.
    Q_INVOKABLE QVariantMap apply(const QString& text, int cursorPosition) const;

signals:
    void patternChanged();

private:
    Filtered keepClass(const QString& text, int cursorPosition) const;

    std::optional<InputFilter> m_filter;
    bool m_leadingMinus = false;
};
