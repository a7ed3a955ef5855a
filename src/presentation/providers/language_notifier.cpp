#include "presentation/providers/language_notifier.h"

LanguageNotifier::LanguageNotifier(QObject* parent)
    : StateNotifier(LanguageType::fr, parent) {
    connect(this, &StateNotifierBase::changed, this, &LanguageNotifier::languageChanged);
}

QString LanguageNotifier::code() const {
    return ::code(state());
}

void LanguageNotifier::setCode(const QString& code) {
    // fromString falls back to French; a text that names no language is not a choice.
    for (LanguageType language : allLanguageTypeValues) {
        if (::code(language) == code) {
            if (language != state()) {
                setState(language);
            }
            return;
        }
    }
}
