/*
 * Converts a lock holder's details to the "key=value" text that StoreLock::take writes into the
 * lock file, and back again for readHolder.
 */
#include "presentation/app/store_lock.h"

#include <QList>

QByteArray StoreLockHolder::toText() const {
    QByteArray text;
    text += "pid=" + QByteArray::number(pid) + '\n';
    text += "host=" + host.toUtf8() + '\n';
    // Written in UTC, so the text ends in "Z" and is read back as the same moment in any time
    // zone.
    text += "since=" + since.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    text += "socket=" + socketPath.toUtf8() + '\n';
    return text;
}

StoreLockHolder StoreLockHolder::fromText(const QByteArray& text) {
    StoreLockHolder holder;
    for (const QByteArray& line : text.left(textLimit).split('\n')) {
        // Only the first '=' splits, so "socket=/run/a=b" gives "/run/a=b"; a line without a key
        // is skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "pid") {
            // Text that is no number gives 0, like a missing pid.
            holder.pid = value.toLongLong();
        } else if (key == "host") {
            holder.host = value;
        } else if (key == "since") {
            holder.since = QDateTime::fromString(value, Qt::ISODate);
        } else if (key == "socket") {
            holder.socketPath = value;
        }
    }
    return holder;
}
