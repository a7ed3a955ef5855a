#pragma once

#include "core/l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqml.h>

class AppContainer;

/// The entries of the sheet's menu: group headers, dividers and entries, each entry with its
/// value, label, icon and whether it can be chosen now. The wide menu has every entry; the
/// compact one has no sort by zone. What makes an entry available is the number of the sheet's
/// rows (all of them, not only those a search shows), the search bar and the grouping, and the
/// exports that are still running.
class SheetMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(int sheetRowCount READ sheetRowCount WRITE setSheetRowCount NOTIFY stateChanged)
    Q_PROPERTY(bool searchShown READ searchShown WRITE setSearchShown NOTIFY stateChanged)
    Q_PROPERTY(bool grouping READ grouping WRITE setGrouping NOTIFY stateChanged)
    Q_PROPERTY(bool pdfRunning READ pdfRunning WRITE setPdfRunning NOTIFY stateChanged)
    Q_PROPERTY(bool excelRunning READ excelRunning WRITE setExcelRunning NOTIFY stateChanged)
    /// How many selectable entries the menu holds.
    Q_PROPERTY(int entryCount READ entryCount NOTIFY compactChanged)
public:
    enum Role {
        kindRole = Qt::UserRole + 1, // "header", "divider" or "entry"
        valueRole,                   // "" for headers and dividers
        labelRole,
        glyphRole, // the icon's name among the sheet's icons
        dangerRole,
        tealRole,
        checkableRole,
        checkedRole,
        enabledRole,
    };

    /// Follows the language of the run's container.
    explicit SheetMenuModel(QObject* parent = nullptr);
    explicit SheetMenuModel(AppContainer& container, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    int sheetRowCount() const { return m_sheetRows; }
    void setSheetRowCount(int count);
    bool searchShown() const { return m_searchShown; }
    void setSearchShown(bool shown);
    bool grouping() const { return m_grouping; }
    void setGrouping(bool on);
    bool pdfRunning() const { return m_pdfRunning; }
    void setPdfRunning(bool running);
    bool excelRunning() const { return m_excelRunning; }
    void setExcelRunning(bool running);

    int entryCount() const;
    /// The values of the entries, in menu order.
    QStringList values() const;
    /// Whether the entry of that value is in the menu and can be chosen now.
    Q_INVOKABLE bool isEnabled(const QString& value) const;

signals:
    void compactChanged();
    void stateChanged();

private:
    enum class Kind { header, divider, entry };
    /// When an entry can be chosen.
    enum class Rule { always, oneRow, twoRows, pdfIdle, excelIdle };
    struct Line {
        Kind kind;
        QString value{};
        /// A translation key, or the fixed text itself for the fixed headers.
        QString label{};
        bool fixedLabel = false;
        QString glyph{};
        Rule rule = Rule::always;
        bool danger = false;
        bool teal = false;
        bool wideOnly = false;
    };

    static const QList<Line>& allLines();
    void rebuild();
    bool enabled(const Line& line) const;
    QString glyphOf(const Line& line) const;
    void announceState();

    AppContainer* m_container = nullptr;
    AppLocalizations m_texts = AppLocalizations::of(QStringLiteral("fr"));
    QList<Line> m_lines;
    bool m_compact = false;
    int m_sheetRows = 0;
    bool m_searchShown = false;
    bool m_grouping = true;
    bool m_pdfRunning = false;
    bool m_excelRunning = false;
};
