#include "support/test_folder.h"

#include <QDir>
#include <QtTest>

TestFolder::TestFolder() {
    if (!m_dir.isValid()) {
        qFatal("cannot create a temporary folder: %s", qPrintable(m_dir.errorString()));
    }
    const QString temporary = m_dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    m_folders =
        std::make_shared<const FixedAppFolders>(m_dir.filePath(QStringLiteral("docs")), temporary);
}
