#pragma once

#include "core/l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <functional>

class AuthNotifier;
class LanguageNotifier;
class SnackBarHelper;

/// What the sign-in and sign-up screens share: the account they act on, the stored failure
/// their banner shows, whether a request runs, and where their transient messages go.
class AccountFormController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The account state's failure message, word for word; empty when there is none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY accountChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY accountChanged)
    /// A sign-in or sign-up request runs.
    Q_PROPERTY(bool busy READ busy NOTIFY accountChanged)
    /// The screen's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    using Texts = std::function<AppLocalizations()>;

    QString errorMessage() const;
    bool hasError() const;
    bool busy() const;
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

signals:
    void accountChanged();
    void contextChanged();
    /// The interface language changed: texts built from it are read again.
    void textsChanged();

protected:
    /// Follows the run's container.
    explicit AccountFormController(QObject* parent);
    /// Acts on the given account, with the given texts and messages; follows `language`, when
    /// given, for the texts it builds.
    AccountFormController(AuthNotifier* account, Texts texts, SnackBarHelper* snacks,
                          QObject* parent, LanguageNotifier* language = nullptr);

    AuthNotifier* account() const;
    AppLocalizations texts() const { return m_texts(); }
    void showMessage(const QString& message) const;

private:
    QPointer<AuthNotifier> m_account;
    Texts m_texts;
    QPointer<SnackBarHelper> m_snacks;
    QPointer<QQuickItem> m_context;
};
