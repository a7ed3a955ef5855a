/*
 * Translates a draft between its stored texts and its typed fields. The draft's own fields are
 * handled here and the shared ones are handed to ProjectFields, whose toModel also writes the
 * creation and save texts. Reading is strict about those two stamps and lenient about the other
 * times.
 */
#include "data/mappers/config_draft_mapper.h"

#include "data/mappers/project_fields.h"

#include <stdexcept>

namespace {

// Names the column and quotes the text in the error, so the caller can tell which stamp stopped
// the read.
QDateTime strictTime(const QString& text, const char* column) {
    const std::optional<QDateTime> time = parseIsoText(text);
    if (!time) {
        throw std::runtime_error(std::string("the draft's ") + column +
                                 " is not a time: " + text.toStdString());
    }
    return *time;
}

} // namespace

ConfigDraft ConfigDraftMapper::toEntity(const ConfigDraftModel& model) {
    ConfigDraft draft;
    draft.draftId = model.draftId;
    // Exact comparison: the legacy "draft" and any other text read as pending.
    draft.status = fromString<ConfigStatus>(model.status);
    draft.lastStep = model.lastStep;
    ProjectFields::toEntity(model, draft);
    draft.createdAt = strictTime(model.createdAt, "created_at");
    draft.updatedAt = strictTime(model.updatedAt, "updated_at");
    // A missing completion time and an unparsable one both end as none.
    draft.completedAt =
        model.completedAt ? ProjectFields::lenientTime(*model.completedAt) : std::nullopt;
    return draft;
}

ConfigDraftModel ConfigDraftMapper::toModel(const ConfigDraft& draft) {
    ConfigDraftModel model;
    model.draftId = draft.draftId;
    model.status = toString(draft.status);
    model.lastStep = draft.lastStep;
    ProjectFields::toModel(draft, model);
    model.completedAt =
        draft.completedAt ? std::optional<QString>(toIsoText(*draft.completedAt)) : std::nullopt;
    return model;
}
