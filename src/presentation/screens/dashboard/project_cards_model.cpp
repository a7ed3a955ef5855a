#include "presentation/screens/dashboard/project_cards_model.h"

#include "core/utils/number_formatter.h"
#include "presentation/screens/dashboard/project_presentation.h"

ProjectCardsModel::ProjectCardsModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> ProjectCardsModel::roleNames() const {
    return {
        {DraftIdRole, "draftId"},
        {NameRole, "name"},
        {PlaceRole, "place"},
        {ArchivedRole, "archived"},
        {BadgeTextRole, "badgeText"},
        {BadgeIconRole, "badgeIcon"},
        {StateColorRole, "stateColor"},
        {RowsTextRole, "rowsText"},
        {TotalTextRole, "totalText"},
        {UpdatedTextRole, "updatedText"},
        {AccessibleLabelRole, "accessibleLabel"},
    };
}

QVariant ProjectCardsModel::itemData(const ProjectCardData& card, int role) const {
    const ConfigDraft& draft = card.draft;
    switch (role) {
    case DraftIdRole:
        return draft.draftId;
    case NameRole:
        return ProjectPresentation::nameOf(draft, m_texts().newProject());
    case PlaceRole:
        return ProjectPresentation::placeOf(draft);
    case ArchivedRole:
        return draft.status == ConfigStatus::archived;
    case BadgeTextRole:
        return m_texts().lookup(ProjectPresentation::badgeOf(draft).textKey);
    case BadgeIconRole:
        return ProjectPresentation::badgeOf(draft).icon;
    case StateColorRole:
        return ProjectPresentation::badgeOf(draft).color;
    case RowsTextRole:
        return QString::number(card.figures.rowCount) + u' ' + m_texts().rows();
    case TotalTextRole:
        return NumberFormatter::formatCurrency(card.figures.total, draft.currency);
    case UpdatedTextRole:
        return draft.updatedAt.toString(QStringLiteral("dd/MM/yyyy"));
    case AccessibleLabelRole: {
        const AppLocalizations texts = m_texts();
        return ProjectPresentation::nameOf(draft, texts.newProject()) + QStringLiteral(", ") +
               texts.lookup(ProjectPresentation::badgeOf(draft).textKey) + QStringLiteral(", ") +
               NumberFormatter::formatCurrency(card.figures.total, draft.currency);
    }
    default:
        return {};
    }
}
