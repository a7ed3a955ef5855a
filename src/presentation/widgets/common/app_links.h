#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <memory>

class DesktopOpener;

/// The support links of the settings panel. They are settings of the build (CMake cache
/// entries QB_RATE_APP_URL, QB_PRIVACY_POLICY_URL, QB_TERMS_OF_SERVICE_URL), empty by default.
class AppLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString rateAppUrl READ rateAppUrl CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT)
    Q_PROPERTY(QString termsOfServiceUrl READ termsOfServiceUrl CONSTANT)
    /// Whether the settings panel shows its support section at all.
    Q_PROPERTY(bool anySet READ anySet CONSTANT)
public:
    /// Opens through the run's container's desktop opener, as it is at each opening.
    explicit AppLinks(QObject* parent = nullptr);
    /// Opens through `opener`.
    explicit AppLinks(std::shared_ptr<DesktopOpener> opener, QObject* parent = nullptr);
    ~AppLinks() override;

    static QString rateAppUrl();
    static QString privacyPolicyUrl();
    static QString termsOfServiceUrl();

    /// True when the link, trimmed, is not empty.
    Q_INVOKABLE static bool has(const QString& link);
    static bool anySet();

    /// Opens the link in the system's browser. A link that is not a valid absolute address, or
    /// that fails to open, does nothing.
    Q_INVOKABLE bool open(const QString& link);
    /// Whether `open` would hand the link to the browser.
    static bool isOpenable(const QString& link);

private:
    std::shared_ptr<DesktopOpener> opener() const;

    std::shared_ptr<DesktopOpener> m_opener;
};
