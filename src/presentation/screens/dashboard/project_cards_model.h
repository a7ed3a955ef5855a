#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/config_draft.h"
#include "domain/entities/project_figures.h"
#include "presentation/models/keyed_list_model.h"
#include "presentation/models/project_list_roles.h"

#include <QtQml/qqml.h>

#include <functional>

/// One project of the dashboard: the project, its live rows and their total (in the
/// project's own currency).
struct ProjectCardData {
    ConfigDraft draft;
    ProjectFigures figures;

    bool operator==(const ProjectCardData&) const = default;
};

/// The dashboard's cards, by project. Every text a card shows is built here from the project
/// and the current language; the roles every project list shares come from ProjectListRoles.
class ProjectCardsModel final : public KeyedListModel<ProjectCardData> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard's controller gives its cards")
public:
    enum Role {
        RowsTextRole = ProjectListRoles::FirstOwnRole,
        TotalTextRole,
        UpdatedTextRole,
        AccessibleLabelRole,
    };

    explicit ProjectCardsModel(std::function<AppLocalizations()> texts, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void show(QList<ProjectCardData> cards) { updateItems(std::move(cards)); }
    /// The language changed: every card reads its texts anew.
    void retranslate() { refreshAll(); }

protected:
    QString keyOf(const ProjectCardData& card) const override { return card.draft.draftId; }
    QVariant itemData(const ProjectCardData& card, int role) const override;

private:
    std::function<AppLocalizations()> m_texts;
};
