#pragma once

#include "core/enums/language_type.h"
#include "core/utils/state_notifier.h"

#include <QLocale>
#include <QtQml/qqml.h>

/// The interface language of the run. French at every start; nothing is stored. Whoever
/// changes the language assigns the new value to the state.
class LanguageNotifier : public StateNotifier<LanguageType> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    /// The language's code, "fr", "en" or "it"; assigning any other text changes nothing.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY languageChanged)
public:
    explicit LanguageNotifier(QObject* parent = nullptr);

    using StateNotifier::setState;

    QString code() const;
    void setCode(const QString& code);

signals:
    void languageChanged();
};
