#pragma once

#include <QString>

/// The system clipboard, read as plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// The clipboard's plain text; empty when it holds none.
    virtual QString plainText() const = 0;
};
