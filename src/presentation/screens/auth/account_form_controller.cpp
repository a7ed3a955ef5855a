/*
 * Gives the form screens a view of the account notifier's state and a route to the snack bar. The
 * getters read the notifier at each call, and its changes are relayed as accountChanged so that
 * bindings read again. The account, the snack bar helper and the screen's item are held by
 * QPointer, so each becomes null once its object is destroyed.
 */
#include "presentation/screens/auth/account_form_controller.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"

// The texts are passed as a function, so the container is asked again each time a message is
// built.
AccountFormController::AccountFormController(QObject* parent)
    : AccountFormController(
          &AppContainer::instance()->authNotifierProvider(),
          [] { return AppContainer::instance()->trProvider(); },
          &AppContainer::instance()->snackBarHelperProvider(), parent,
          &AppContainer::instance()->languageNotifierProvider()) {}

AccountFormController::AccountFormController(AuthNotifier* account, Texts texts,
                                             SnackBarHelper* snacks, QObject* parent,
                                             LanguageNotifier* language)
    : QObject(parent)
    , m_account(account)
    , m_texts(std::move(texts))
    , m_snacks(snacks) {
    connect(account, &StateNotifierBase::changed, this, &AccountFormController::accountChanged);
    // Without a language notifier this class never emits textsChanged, and a binding on that
    // signal is not refreshed by it.
    if (language != nullptr) {
        connect(language, &LanguageNotifier::languageChanged, this,
                &AccountFormController::textsChanged);
    }
}

AuthNotifier* AccountFormController::account() const {
    return m_account;
}

QString AccountFormController::errorMessage() const {
    return m_account ? m_account->state().errorMessage.value_or(QString()) : QString();
}

bool AccountFormController::hasError() const {
    return m_account && m_account->state().errorMessage.has_value();
}

bool AccountFormController::busy() const {
    return m_account && m_account->state().status == AuthStatus::loading;
}

void AccountFormController::setContext(QQuickItem* context) {
    if (m_context == context) {
        return;
    }
    m_context = context;
    emit contextChanged();
}

void AccountFormController::showMessage(const QString& message) const {
    if (m_snacks) {
        // The context can be null here, before QML sets it or after its item is destroyed.
        m_snacks->show(m_context, message);
    }
}
