/*
 * Holds the support links fixed at build time and opens them through a DesktopOpener. Asking
 * whether a link is set is a looser test than asking whether it can be opened.
 */
#include "presentation/widgets/common/app_links.h"

#include "presentation/app/app_container.h"
#include "presentation/platform/desktop_opener.h"

#include <QUrl>

#ifndef QB_RATE_APP_URL
#define QB_RATE_APP_URL ""
#endif
#ifndef QB_PRIVACY_POLICY_URL
#define QB_PRIVACY_POLICY_URL ""
#endif
#ifndef QB_TERMS_OF_SERVICE_URL
#define QB_TERMS_OF_SERVICE_URL ""
#endif

AppLinks::AppLinks(QObject* parent)
    : QObject(parent) {}

AppLinks::AppLinks(std::shared_ptr<DesktopOpener> opener, QObject* parent)
    : QObject(parent)
    , m_opener(std::move(opener)) {}

AppLinks::~AppLinks() = default;

// An injected opener wins; otherwise the container is asked on each call, so nothing is cached.
// The result is null when there is no container.
std::shared_ptr<DesktopOpener> AppLinks::opener() const {
    if (m_opener) {
        return m_opener;
    }
    AppContainer* container = AppContainer::instance();
    return container != nullptr ? container->desktopOpenerProvider() : nullptr;
}

QString AppLinks::rateAppUrl() {
    return QStringLiteral(QB_RATE_APP_URL);
}

QString AppLinks::privacyPolicyUrl() {
    return QStringLiteral(QB_PRIVACY_POLICY_URL);
}

QString AppLinks::termsOfServiceUrl() {
    return QStringLiteral(QB_TERMS_OF_SERVICE_URL);
}

bool AppLinks::has(const QString& link) {
    return !link.trimmed().isEmpty();
}

bool AppLinks::anySet() {
    return has(rateAppUrl()) || has(privacyPolicyUrl()) || has(termsOfServiceUrl());
}

// Strict parsing rejects malformed text instead of repairing it. Text without a scheme, such as
// "help/terms", is relative and so refused, though has() accepts it.
bool AppLinks::isOpenable(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.isRelative();
}

bool AppLinks::open(const QString& link) {
    const std::shared_ptr<DesktopOpener> desktop = opener();
    if (!isOpenable(link) || !desktop) {
        return false;
    }
    return desktop->openUrl(QUrl(link.trimmed(), QUrl::StrictMode));
}
