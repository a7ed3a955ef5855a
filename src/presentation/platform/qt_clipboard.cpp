/*
 * Reads the clipboard's text at each call, giving an empty string if there is no clipboard object.
 */
#include "presentation/platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString QtClipboard::plainText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text() : QString();
}
