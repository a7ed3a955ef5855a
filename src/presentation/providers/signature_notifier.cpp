/*
 * Starts with no signature and relays the notifier's changed signal as signatureChanged, so
 * bindings on hasSignature read again.
 */
#include "presentation/providers/signature_notifier.h"

SignatureNotifier::SignatureNotifier(QObject* parent)
    : StateNotifier(std::nullopt, parent) {
    connect(this, &StateNotifierBase::changed, this, &SignatureNotifier::signatureChanged);
}
