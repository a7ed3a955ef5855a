#pragma once

#include "core/l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <functional>

class AuthNotifier;
class LanguageNotifier;

/// One support link of the settings panel, in the panel's order.
struct SupportLink {
    QString titleKey;
    QString icon;
    QString url;

    bool operator==(const SupportLink&) const = default;
};

/// The settings panel of the home screen: the account card, the support links the build has,
/// signing out and the footer. The language and theme chips act on their settings directly.
class SettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// An account card and a sign-out button for an account user; a sign-in button otherwise.
    Q_PROPERTY(bool accountUser READ accountUser NOTIFY accountChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY accountChanged)
    /// The card's first line; empty when the account has no name (the line is then left out).
    Q_PROPERTY(QString displayName READ displayName NOTIFY accountChanged)
    Q_PROPERTY(QString email READ email NOTIFY accountChanged)
    /// {titleKey, icon, url} for each set link; the support section shows only when non-empty.
    Q_PROPERTY(QVariantList supportLinks READ supportLinkList CONSTANT)
    /// "Version 1.1.0" in the current language.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY textsChanged)
public:
    using Texts = std::function<AppLocalizations()>;

    /// Follows the run's container and the build's links.
    explicit SettingsController(QObject* parent = nullptr);
    SettingsController(AuthNotifier* account, Texts texts, LanguageNotifier* language,
                       QList<SupportLink> links, QObject* parent = nullptr);

    /// The rows for the three link texts of a build, leaving out those that are blank.
    static QList<SupportLink> supportLinksOf(const QString& rateAppUrl,
                                             const QString& privacyPolicyUrl,
                                             const QString& termsOfServiceUrl);

    bool accountUser() const;
    QString avatarLetter() const;
    QString displayName() const;
    QString email() const;
    const QList<SupportLink>& supportLinks() const { return m_links; }
    QString versionLine() const;

    /// Signs out and completes when the service has answered, whatever it answered; the
    /// screen then goes home. A refusal stays in the account state's message.
    QCoro::Task<> runSignOut();
    Q_INVOKABLE QCoro::QmlTask signOut();

signals:
    void accountChanged();
    void textsChanged();

private:
    QVariantList supportLinkList() const;

    QPointer<AuthNotifier> m_account;
    Texts m_texts;
    QList<SupportLink> m_links;
};
