/*
 * Cleans an editor's text through the filter its kind selects, rewriting text and cursor in place.
 */
#include "presentation/widgets/form/input_filter_validator.h"

#include "core/utils/input_validators.h"

#include <algorithm>

InputFilterValidator::InputFilterValidator(QObject* parent)
    : QValidator(parent) {}

void InputFilterValidator::setKind(Kind kind) {
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    emit kindChanged();
    // Tells the editor that validity may differ under the new filter.
    emit changed();
}

const InputFilter& InputFilterValidator::filter() const {
    return m_kind == Kind::letters ? InputValidators::alphaOnlyFormatter()
                                   : InputValidators::alphanumericFormatter();
}

// With letters only, "ab12c" and the cursor at 3 split into "ab1" and "2c", giving "abc" with the
// cursor at 2.
QValidator::State InputFilterValidator::validate(QString& input, int& pos) const {
    const int cursor = std::clamp(pos, 0, static_cast<int>(input.size()));
    // Filtering the two sides apart keeps the cursor after the characters it followed.
    const QString before = filter().apply(input.first(cursor));
    const QString after = filter().apply(input.sliced(cursor));
    input = before + after;
    pos = static_cast<int>(before.size());
    return Acceptable;
}
