#pragma once

#include <QString>
#include <QUrl>

/// A page with the application's bar (title, back and home), for the tests of navigation: a
/// page of the tests' own, so that no screen of the application is kept for them.
inline QString titledPageUrl() {
    return QUrl::fromLocalFile(QStringLiteral(QB_SOURCE_DIR "/../tests/qml/pages/TitledPage.qml"))
        .toString();
}
