/*
 * Presents the modules of allModuleTypeValues as list rows and tracks which one is open. The row
 * order is that of the array, and labels are looked up at each read, so nothing translated is
 * stored. The open state shown to views is m_shownOpen, a copy of the notifier's state that
 * followOpenModule updates. Comparing the copy with the new state tells which rows to announce,
 * and openChanged renews the header's properties.
 */
#include "presentation/screens/module_panel/module_tabs_model.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"

#include <algorithm>

namespace {

// The inverse of the lookup in data(): both go through allModuleTypeValues, so a module's row and
// its tab cannot drift apart when the array is reordered.
int rowOf(ModuleType module) {
    return static_cast<int>(
        std::find(allModuleTypeValues.cbegin(), allModuleTypeValues.cend(), module) -
        allModuleTypeValues.cbegin());
}

} // namespace

ModuleTabsModel::ModuleTabsModel(QObject* parent)
    : ModuleTabsModel(AppContainer::instance()->activeModuleProvider(),
                      AppContainer::instance()->languageNotifierProvider(), parent) {}

// The copy starts from the notifier's present state, so a module opened before this model existed
// is shown open without waiting for a signal.
ModuleTabsModel::ModuleTabsModel(ModulePanelNotifier& modules, LanguageNotifier& language,
                                 QObject* parent)
    : QAbstractListModel(parent)
    , m_modules(&modules)
    , m_language(&language)
    , m_shownOpen(modules.state()) {
    connect(&modules, &ModulePanelNotifier::activeModuleChanged, this,
            &ModuleTabsModel::followOpenModule);
    connect(&language, &LanguageNotifier::languageChanged, this, &ModuleTabsModel::retranslate);
}

int ModuleTabsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(allModuleTypeValues.size());
}

QVariant ModuleTabsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ModuleType module = allModuleTypeValues.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case NameRole:
        return toString(module);
    case LabelRole:
        return ModulePanelNotifier::tabLabel(module, texts());
    case FullLabelRole:
        return ModulePanelNotifier::fullLabel(module, texts());
    case IconRole:
        return iconOf(module);
    case IsOpenRole:
        // Compares with the copy, not with the notifier, so a view sees the state that was last
        // announced. A closed panel holds no value, which equals no module.
        return m_shownOpen == module;
    default:
        return {};
    }
}

QHash<int, QByteArray> ModuleTabsModel::roleNames() const {
    return {{NameRole, "name"},
            {LabelRole, "label"},
            {FullLabelRole, "fullLabel"},
            {IconRole, "icon"},
            {IsOpenRole, "isOpen"}};
}

QString ModuleTabsModel::openModule() const {
    return m_shownOpen ? toString(*m_shownOpen) : QString();
}

QString ModuleTabsModel::openFullLabel() const {
    return m_shownOpen ? ModulePanelNotifier::fullLabel(*m_shownOpen, texts()) : QString();
}

QString ModuleTabsModel::openIcon() const {
    return m_shownOpen ? iconOf(*m_shownOpen) : QString();
}

int ModuleTabsModel::openRow() const {
    return m_shownOpen ? rowOf(*m_shownOpen) : -1;
}

QString ModuleTabsModel::iconOf(ModuleType module) {
    switch (module) {
    case ModuleType::libretto:
        return QStringLiteral("clipboard");
    case ModuleType::sal:
        return QStringLiteral("receiptLong");
    case ModuleType::variants:
        return QStringLiteral("compareArrows");
    case ModuleType::quadroEconomico:
        return QStringLiteral("bank");
    case ModuleType::priceRevision:
        return QStringLiteral("currencyExchange");
    case ModuleType::priceAnalysis:
        return QStringLiteral("barChart");
    }
    return {};
}

// Once the language notifier is destroyed the QPointer is null, and an empty code is passed
// instead of reading a dangling object.
AppLocalizations ModuleTabsModel::texts() const {
    return AppLocalizations::of(m_language ? code(m_language->state()) : QString());
}

std::optional<ModuleType> ModuleTabsModel::openNow() const {
    return m_modules ? m_modules->state() : std::nullopt;
}

void ModuleTabsModel::followOpenModule() {
    const std::optional<ModuleType> former = m_shownOpen;
    // Updated before any signal goes out, since views call data() from within dataChanged.
    m_shownOpen = openNow();
    if (former == m_shownOpen) {
        return;
    }
    // Switching from libretto to sal touches two rows. Opening from closed, or closing, touches
    // one, because the empty side is skipped.
    for (const std::optional<ModuleType>& touched : {former, m_shownOpen}) {
        if (touched) {
            const QModelIndex tab = index(rowOf(*touched));
            emit dataChanged(tab, tab, {IsOpenRole});
        }
    }
    emit openChanged();
}

void ModuleTabsModel::retranslate() {
    emit dataChanged(index(0), index(rowCount() - 1), {LabelRole, FullLabelRole});
    // openFullLabel is translated as well but is a property, which dataChanged does not reach.
    emit openChanged();
}
