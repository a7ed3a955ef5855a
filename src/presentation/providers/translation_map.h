#pragma once

#include "core/l10n/app_localizations.h"

#include <QQmlPropertyMap>

class LanguageNotifier;

/// The texts of the current language as one property per key, so a QML binding such as
/// `Tr.cancel` follows every change of language. Views cannot write to it.
class TranslationMap : public QQmlPropertyMap {
    Q_OBJECT
public:
    explicit TranslationMap(const LanguageNotifier& language, QObject* parent = nullptr);

    /// The texts the map shows now.
    const AppLocalizations& localizations() const { return m_localizations; }

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    void load();

    const LanguageNotifier& m_language;
    AppLocalizations m_localizations;
};
