#pragma once

#include <QMetaType>
#include <QtQml/qqml.h>

/// What the e-mail composer gives when the message reached the mail program; nothing when it
/// was closed.
struct EmailComposeResult {
    Q_GADGET
    QML_VALUE_TYPE(emailComposeResult)
public:
    bool operator==(const EmailComposeResult&) const = default;
};
