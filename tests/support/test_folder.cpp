#include "support/test_folder.h"

#include <QDir>
#include <QFile>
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

QString TestFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}
