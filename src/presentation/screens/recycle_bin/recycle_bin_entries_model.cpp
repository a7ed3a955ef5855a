/*
 * Answers a tile's roles from a RecycleBinEntry whose selection and grouping the controller has
 * already worked out. The wording is put together at each read from the texts function, so a
 * change of language needs no new entries, only a fresh read of the tiles.
 */
#include "presentation/screens/recycle_bin/recycle_bin_entries_model.h"

RecycleBinEntriesModel::RecycleBinEntriesModel(std::function<AppLocalizations()> texts,
                                               QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

// QML delegates reach the roles by these names, so a renamed one must be changed in the delegates
// as well.
QHash<int, QByteArray> RecycleBinEntriesModel::roleNames() const {
    return {
        {KeyRole, "key"},
        {IsProjectRole, "isProject"},
        {TitleRole, "title"},
        {KindTextRole, "kindText"},
        {FromProjectTextRole, "fromProjectText"},
        {DeletedTextRole, "deletedText"},
        {SelectedRole, "selected"},
        {FirstOfGroupRole, "firstOfGroup"},
        {GroupTitleRole, "groupTitle"},
        {GroupCountRole, "groupCount"},
    };
}

QVariant RecycleBinEntriesModel::itemData(const RecycleBinEntry& entry, int role) const {
    const RecycleBinItem& item = entry.item;
    // Anything that is not a project is treated as a row in the roles below.
    const bool project = item.type == RecycleBinItem::projectType;
    switch (role) {
    case KeyRole:
        return RecycleBinEntry::keyOf(item);
    case IsProjectRole:
        return project;
    case TitleRole:
        return item.title;
    case KindTextRole: {
        const AppLocalizations texts = m_texts();
        if (!project) {
            return texts.computationRow();
        }
        QString text = texts.project();
        // A project without rows shows its kind alone; 1 takes the counted singular and 5 the
        // containsRows text with 5 filled in.
        if (item.rowCount > 0) {
            // One row reads as the singular of the rows counted everywhere else.
            text += QStringLiteral("  ·  ") +
                    (item.rowCount == 1
                         ? texts.count(u"rowCount", 1)
                         : AppLocalizations::fill(texts.lookup(u"containsRows"),
                                                  {{u"{n}", QString::number(item.rowCount)}}));
        }
        return text;
    }
    case FromProjectTextRole:
        // The name is optional, so its presence is tested before it is read; a project, a missing
        // name and an empty one all give an empty text.
        return !project && item.projectName && !item.projectName->isEmpty()
                   ? AppLocalizations::fill(m_texts().fromProject(),
                                            {{u"{project}", *item.projectName}})
                   : QString();
    // Day first and on the 24-hour clock in every language; only the words before it are
    // translated.
    case DeletedTextRole:
        return m_texts().deletedOn() + QStringLiteral(": ") +
               item.deletedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case SelectedRole:
        return entry.selected;
    case FirstOfGroupRole:
        return entry.firstOfGroup;
    // Given for every tile, not just the opening one; firstOfGroup tells which of them carries the
    // header.
    case GroupTitleRole:
        return (project ? m_texts().projects() : m_texts().rows()).toUpper();
    case GroupCountRole:
        return entry.groupCount;
    default:
        return {};
    }
}
