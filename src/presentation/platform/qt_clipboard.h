#pragma once

#include "presentation/platform/clipboard.h"

/// The application's clipboard (`QGuiApplication::clipboard`).
class QtClipboard : public Clipboard {
public:
    QString plainText() const override;
};
