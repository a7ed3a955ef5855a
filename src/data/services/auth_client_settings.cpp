/*
 * Builds the client's settings from compile-time macros, leaving timeouts and limits at their
 * defaults, and decides from key, host and scheme whether they can be used.
 */
#include "data/services/auth_client_settings.h"

#include <QHostAddress>

bool AuthClientSettings::isUsable() const {
    if (anonKey.isEmpty() || !projectUrl.isValid() || projectUrl.host().isEmpty()) {
        return false;
    }
    const QString scheme = projectUrl.scheme().toLower();
    if (scheme == u"https") {
        return true;
    }
    if (scheme != u"http") {
        return false;
    }
    // Passwords and tokens never travel unencrypted across a network.
    const QString host = projectUrl.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

AuthClientSettings authBuildSettings() {
    AuthClientSettings settings;
    settings.projectUrl = QUrl(QStringLiteral(QB_AUTH_PROJECT_URL));
    settings.anonKey = QStringLiteral(QB_AUTH_ANON_KEY);
    return settings;
}
