#include "presentation/providers/computation/template_ops_service.h"

#include "core/errors/app_exceptions.h"

namespace {

const QString loadFailure = QStringLiteral("Failed to load template");

bool isInteger(const QVariant& value) {
    const int type = value.metaType().id();
    return type == QMetaType::LongLong || type == QMetaType::Int;
}

bool isNumber(const QVariant& value) {
    return isInteger(value) || value.metaType().id() == QMetaType::Double;
}

bool isText(const QVariant& value) {
    return value.metaType().id() == QMetaType::QString;
}

[[noreturn]] void refuse(int rowNumber, const QString& key, const char* kind) {
    throw AppException(loadFailure,
                       QStringLiteral("row %1: \"%2\" is not %3").arg(rowNumber).arg(key, kind));
}

// An absent member and a JSON null both read as "not given".
std::optional<QVariant> member(const QVariantMap& map, const QString& key) {
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->isNull()) {
        return std::nullopt;
    }
    return *found;
}

// The member when given, refused when it is not of the kind `is` accepts.
std::optional<QVariant> checkedMember(const QVariantMap& map, const QString& key, int rowNumber,
                                      bool (*is)(const QVariant&), const char* kind) {
    std::optional<QVariant> value = member(map, key);
    if (value && !is(*value)) {
        refuse(rowNumber, key, kind);
    }
    return value;
}

std::optional<QString> textMember(const QVariantMap& map, const QString& key, int rowNumber) {
    const std::optional<QVariant> value = checkedMember(map, key, rowNumber, isText, "a text");
    return value ? std::optional(value->toString()) : std::nullopt;
}

std::optional<double> numberMember(const QVariantMap& map, const QString& key, int rowNumber) {
    const std::optional<QVariant> value = checkedMember(map, key, rowNumber, isNumber, "a number");
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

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
    const std::optional<QString> category = textMember(map, QStringLiteral("category"), rowNumber);
    std::optional<QString> customNote = textMember(map, QStringLiteral("customNote"), rowNumber);
    if (customNote && customNote->isEmpty()) {
        customNote.reset();
    }
    const std::optional<QVariant> lock =
        checkedMember(map, QStringLiteral("categoryLocked"), rowNumber, isInteger, "an integer");
    const bool locked = lock && lock->toLongLong() == 1;
    // The section is kept in the template but not read back: loaded rows start unsectioned.
    return AddComputationRow::Params{
        .projectId = projectId,
        .description =
            textMember(map, QStringLiteral("description"), rowNumber).value_or(QString()),
        .category = categoryFromTemplate(category.value_or(QStringLiteral("new_construction"))),
        .unitPrice = numberMember(map, QStringLiteral("unitPrice"), rowNumber).value_or(0.0),
        .customNote = customNote,
        .length = numberMember(map, QStringLiteral("length"), rowNumber),
        .width = numberMember(map, QStringLiteral("width"), rowNumber),
        .height = numberMember(map, QStringLiteral("height"), rowNumber),
        .categoryLocked = locked,
    };
}

QList<AddComputationRow::Params>
TemplateOpsService::paramsFromTemplateRows(const QList<QVariantMap>& maps,
                                           const QString& projectId) {
    QList<AddComputationRow::Params> params;
    params.reserve(maps.size());
    for (qsizetype i = 0; i < maps.size(); ++i) {
        params.append(paramsFromTemplateRow(maps[i], projectId, static_cast<int>(i + 1)));
    }
    return params;
}

QCoro::Task<> TemplateOpsService::saveAsTemplate(QString name, QList<ComputationRow> rows) const {
    const std::shared_ptr<TemplateService> templates = m_sources.templates();
    auto saved = templates->saveTemplate(std::move(name), std::move(rows));
    co_await saved;
}

QCoro::Task<QList<ComputationRow>> TemplateOpsService::loadFromTemplate(QString templateId) const {
    // Everything read from the sources is read before the first wait: this service goes with
    // its sheet, which may be gone when the read ends.
    const std::shared_ptr<TemplateService> templates = m_sources.templates();
    const QString projectId = m_sources.activeProjectId();
    const std::shared_ptr<AddComputationRow> addRow = m_sources.addRow();
    auto read = templates->loadTemplateRows(std::move(templateId));
    const QList<QVariantMap> maps = co_await read;
    if (maps.isEmpty()) {
        co_return QList<ComputationRow>();
    }
    QList<AddComputationRow::Params> params = paramsFromTemplateRows(maps, projectId);
    auto added = addRow->callAll(std::move(params));
    co_return co_await added;
}
