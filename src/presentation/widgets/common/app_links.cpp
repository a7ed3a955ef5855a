#include "presentation/widgets/common/app_links.h"

#include <QDesktopServices>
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

bool AppLinks::isOpenable(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.isRelative();
}

bool AppLinks::open(const QString& link) {
    if (!isOpenable(link)) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl(link.trimmed(), QUrl::StrictMode));
}
