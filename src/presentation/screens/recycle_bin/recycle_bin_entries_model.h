#pragma once

#include "core/l10n/app_localizations.h"
#include "data/repositories/recycle_bin_repository.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

#include <functional>

/// One tile of the recycle bin: the entry, whether it is selected, and the group it opens
/// (the first tile of a group carries the group's header).
struct RecycleBinEntry {
    RecycleBinItem item;
    bool selected = false;
    bool firstOfGroup = false;
    int groupCount = 0;

    /// The entry's kind, a colon and its identifier: unique across both kinds.
    static QString keyOf(const RecycleBinItem& item) { return item.type + u':' + item.id; }

    bool operator==(const RecycleBinEntry&) const = default;
};

/// The bin's tiles: the projects group, then the rows group, each in the bin's order.
class RecycleBinEntriesModel final : public KeyedListModel<RecycleBinEntry> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recycle bin's controller gives its entries")
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        IsProjectRole,
        TitleRole,
        KindTextRole,
        FromProjectTextRole,
        DeletedTextRole,
        SelectedRole,
        FirstOfGroupRole,
        GroupTitleRole,
        GroupCountRole,
    };

    explicit RecycleBinEntriesModel(std::function<AppLocalizations()> texts,
                                    QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void show(QList<RecycleBinEntry> entries) { updateItems(std::move(entries)); }
    void retranslate() { refreshAll(); }

protected:
    QString keyOf(const RecycleBinEntry& entry) const override {
        return RecycleBinEntry::keyOf(entry.item);
    }
    QVariant itemData(const RecycleBinEntry& entry, int role) const override;

private:
    std::function<AppLocalizations()> m_texts;
};
