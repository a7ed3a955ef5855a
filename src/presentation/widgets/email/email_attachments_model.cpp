/*
 * Serves a list of file paths to a view, working out the name, size text and PDF flag from the
 * path at each data() call; setPaths() swaps the whole list in one model reset.
 */
#include "presentation/widgets/email/email_attachments_model.h"

#include "services/exports/email_composition.h"

#include <QFileInfo>

int EmailAttachmentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_paths.size());
}

QVariant EmailAttachmentsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const QString& path = m_paths.at(index.row());
    switch (role) {
    case FileNameRole:
        // "/a/b.pdf" gives "b.pdf"; without a slash lastIndexOf gives -1, so mid(0) keeps the
        // whole text.
        return path.mid(path.lastIndexOf(u'/') + 1);
    case SizeTextRole:
        // Read when the line is drawn, so the list shows the file as it is.
        return EmailComposition::sizeText(QFileInfo(path).size());
    case IsPdfRole:
        // The comparison is case-sensitive.
        return path.endsWith(QStringLiteral(".pdf"));
    default:
        return {};
    }
}

QHash<int, QByteArray> EmailAttachmentsModel::roleNames() const {
    return {{FileNameRole, "fileName"}, {SizeTextRole, "sizeText"}, {IsPdfRole, "isPdf"}};
}

void EmailAttachmentsModel::setPaths(QStringList paths) {
    beginResetModel();
    m_paths = std::move(paths);
    endResetModel();
}
