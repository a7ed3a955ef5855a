/*
 * Declares the list model behind the history screen, a keyed list that is filled through show and
 * re-read through retranslate.
 */
#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/config_draft.h"
#include "presentation/models/keyed_list_model.h"
#include "presentation/models/project_list_roles.h"

#include <QtQml/qqml.h>

#include <functional>

/// The history's entries, by project, with every text an entry shows; the roles every project
/// list shares come from ProjectListRoles.
class HistoryEntriesModel final : public KeyedListModel<ConfigDraft> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history's controller gives its entries")
public:
    enum Role {
        // Starts where the shared roles end, so the two sets of numbers cannot collide.
        DetailsTextRole = ProjectListRoles::FirstOwnRole,
        CompletedTextRole,
    };

    explicit HistoryEntriesModel(std::function<AppLocalizations()> texts,
                                 QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void show(QList<ConfigDraft> entries) { updateItems(std::move(entries)); }
    // The drafts stay the same; only the texts built from them in itemData need reading again.
    void retranslate() { refreshAll(); }

protected:
    QString keyOf(const ConfigDraft& draft) const override { return draft.draftId; }
    QVariant itemData(const ConfigDraft& draft, int role) const override;

private:
    // A function rather than stored texts, so a read after a language change gets the new
    // language.
    std::function<AppLocalizations()> m_texts;
};
