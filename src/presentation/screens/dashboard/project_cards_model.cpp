/*
 * Turns each project and its figures into the texts of its card at the moment a role is read.
 * Nothing translated or formatted is stored, which is why a refresh of the roles is enough after a
 * language change.
 */
#include "presentation/screens/dashboard/project_cards_model.h"

#include "core/utils/number_formatter.h"
#include "presentation/models/project_presentation.h"

ProjectCardsModel::ProjectCardsModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> ProjectCardsModel::roleNames() const {
    // Starts from the shared names, so this list's own roles only add to them.
    QHash<int, QByteArray> names = ProjectListRoles::names();
    names.insert(RowsTextRole, "rowsText");
    names.insert(TotalTextRole, "totalText");
    names.insert(UpdatedTextRole, "updatedText");
    names.insert(AccessibleLabelRole, "accessibleLabel");
    return names;
}

QVariant ProjectCardsModel::itemData(const ProjectCardData& card, int role) const {
    const ConfigDraft& draft = card.draft;
    if (ProjectListRoles::isShared(role)) {
        const AppLocalizations texts = m_texts();
        return ProjectListRoles::data(draft, role, texts, texts.newProject());
    }
    switch (role) {
    case RowsTextRole:
        return m_texts().count(u"rowCount", card.figures.rowCount);
    case TotalTextRole:
        // The total stays a bare number in the figures; its currency comes from the draft.
        return NumberFormatter::formatCurrency(card.figures.total, draft.currency);
    case UpdatedTextRole:
        return draft.updatedAt.toString(QStringLiteral("dd/MM/yyyy"));
    case AccessibleLabelRole: {
        // One copy of the texts serves both lookups; name, badge and total are joined by commas.
        const AppLocalizations texts = m_texts();
        return ProjectPresentation::nameOf(draft, texts.newProject()) + QStringLiteral(", ") +
               texts.lookup(ProjectPresentation::badgeOf(draft).textKey) + QStringLiteral(", ") +
               NumberFormatter::formatCurrency(card.figures.total, draft.currency);
    }
    default:
        return {};
    }
}
