#pragma once

#include "core/utils/state_notifier.h"

#include <QByteArray>
#include <QtQml/qqml.h>

#include <optional>

/// The signature captured last in the run, as PNG bytes, or none before the first one. It
/// belongs to no project and is kept in memory only; every confirmed capture replaces it.
class SignatureNotifier : public StateNotifier<std::optional<QByteArray>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    Q_PROPERTY(bool hasSignature READ hasSignature NOTIFY signatureChanged)
public:
    explicit SignatureNotifier(QObject* parent = nullptr);

    bool hasSignature() const { return state().has_value(); }
    /// Holds the captured image in place of the earlier one.
    Q_INVOKABLE void replace(const QByteArray& png) { setState(png); }

signals:
    void signatureChanged();
};
