#pragma once

#include <QValidator>
#include <QtQml/qqml.h>

class InputFilter;

/// An editor's input filter: every character of a typed or pasted text that the filter does
/// not let through is dropped as it comes in, and the cursor stays after the same characters.
/// Any text that is left is acceptable.
class InputFilterValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
public:
    enum class Kind {
        /// Letters, white space, "-", "'", "." and ",".
        letters,
        /// Letters, digits, white space, "-", "/", ".", "," and "_".
        lettersAndDigits,
    };
    Q_ENUM(Kind)

    explicit InputFilterValidator(QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    State validate(QString& input, int& pos) const override;

signals:
    void kindChanged();

private:
    const InputFilter& filter() const;

    Kind m_kind = Kind::letters;
};
