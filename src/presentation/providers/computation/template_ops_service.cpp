/*
 * Converts stored template rows, read as loosely typed maps, into parameters for new rows, and
 * passes rows between a sheet and the template store. A load reads the maps, converts them all,
 * shows the resulting rows to the optional admission check and only then hands the parameters over
 * to be added. Conversion throws on a faulty row, so that failure comes before the adding call.
 * The collaborators are fetched through the stored source functions at each call, none being kept
 * between calls.
 */
#include "presentation/providers/computation/template_ops_service.h"

#include "core/errors/app_exceptions.h"

namespace {

const QString loadFailure = QStringLiteral("Failed to load template");

// An absent member and a JSON null both read as "not given". The row's members have been
// checked for their kinds before any is read.
std::optional<QVariant> member(const QVariantMap& map, const QString& key) {
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->isNull()) {
        return std::nullopt;
    }
    return *found;
}

// Keeps a missing text apart from an empty one, so the caller chooses the default.
std::optional<QString> textMember(const QVariantMap& map, const QString& key) {
    const std::optional<QVariant> value = member(map, key);
    return value ? std::optional(value->toString()) : std::nullopt;
}

std::optional<double> numberMember(const QVariantMap& map, const QString& key) {
    const std::optional<QVariant> value = member(map, key);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

// Case is ignored, so "Demolition" gives demolition. Any text not matched, an empty one included,
// becomes a custom note.
CategoryType categoryFromTemplate(const QString& text) {
    const QString lower = text.toLower();
    if (lower == QLatin1String("demolition")) {
        return CategoryType::demolition;
    }
    if (lower == QLatin1String("new_construction")) {
        return CategoryType::newConstruction;
    }
    return CategoryType::customNote;
}

} // namespace

TemplateOpsService::TemplateOpsService(Sources sources)
    : m_sources(std::move(sources)) {}

AddComputationRow::Params TemplateOpsService::paramsFromTemplateRow(const QVariantMap& map,
                                                                    const QString& projectId,
                                                                    int rowNumber) {
    // This must precede the reads below: QVariant conversions fall back to default values
    // silently, so a wrong kind would otherwise enter as 0 or empty text.
    if (const std::optional<QString> fault = TemplateService::rowFault(map)) {
        throw AppException(loadFailure, QStringLiteral("row %1: %2").arg(rowNumber).arg(*fault));
    }
    const std::optional<QString> category = textMember(map, QStringLiteral("category"));
    std::optional<QString> customNote = textMember(map, QStringLiteral("customNote"));
    // An empty note counts as no note.
    if (customNote && customNote->isEmpty()) {
        customNote.reset();
    }
    const std::optional<QVariant> lock = member(map, QStringLiteral("categoryLocked"));
    // Only a value reading as 1 locks the category: 0, 2 or a missing member leave it unlocked.
    const bool locked = lock && lock->toLongLong() == 1;
    // The section is kept in the template but not read back: loaded rows start unsectioned.
    return AddComputationRow::Params{
        .projectId = projectId,
        .description = textMember(map, QStringLiteral("description")).value_or(QString()),
        .category = categoryFromTemplate(category.value_or(QStringLiteral("new_construction"))),
        .unitPrice = numberMember(map, QStringLiteral("unitPrice")).value_or(0.0),
        .customNote = customNote,
        .length = numberMember(map, QStringLiteral("length")),
        .width = numberMember(map, QStringLiteral("width")),
        .height = numberMember(map, QStringLiteral("height")),
        .categoryLocked = locked,
    };
}

QList<AddComputationRow::Params>
TemplateOpsService::paramsFromTemplateRows(const QList<QVariantMap>& maps,
                                           const QString& projectId) {
    QList<AddComputationRow::Params> params;
    params.reserve(maps.size());
    for (qsizetype i = 0; i < maps.size(); ++i) {
        // Index 0 is reported as row 1. A throw here discards the parameters gathered so far.
        params.append(paramsFromTemplateRow(maps[i], projectId, static_cast<int>(i + 1)));
    }
    return params;
}

QCoro::Task<> TemplateOpsService::saveAsTemplate(QString name, QList<ComputationRow> rows) const {
    const std::shared_ptr<TemplateService> templates = m_sources.templates();
    // The local pointer holds the template service until the save has finished.
    auto saved = templates->saveTemplate(std::move(name), std::move(rows));
    co_await saved;
}

QCoro::Task<QList<ComputationRow>> TemplateOpsService::loadFromTemplate(QString templateId,
                                                                        Admission admit) const {
    // Everything read from the sources is read before the first wait: this service goes with
    // its sheet, which may be gone when the read ends.
    const std::shared_ptr<TemplateService> templates = m_sources.templates();
    // The rows go to the project that was active when the load began.
    const QString projectId = m_sources.activeProjectId();
    const std::shared_ptr<AddComputationRow> addRow = m_sources.addRow();
    auto read = templates->loadTemplateRows(std::move(templateId));
    const QList<QVariantMap> maps = co_await read;
    // An empty result ends here, before the admission check is asked.
    if (maps.isEmpty()) {
        co_return QList<ComputationRow>();
    }
    QList<AddComputationRow::Params> params = paramsFromTemplateRows(maps, projectId);
    // Without an admission function every row is let in.
    if (admit) {
        QList<ComputationRow> entering;
        entering.reserve(params.size());
        for (const AddComputationRow::Params& each : params) {
            // These rows serve the check only; the parameters stay intact for the adding call
            // below.
            entering.append(AddComputationRow::newRow(each));
        }
        if (!admit(entering)) {
            // A refusal returns the same empty list as an empty template, so a caller that must
            // tell them apart records it inside its own check.
            co_return QList<ComputationRow>();
        }
    }
    auto added = addRow->callAll(std::move(params));
    co_return co_await added;
}
