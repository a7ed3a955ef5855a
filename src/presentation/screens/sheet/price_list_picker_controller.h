#pragma once

#include "core/enums/item_category.h"
#include "presentation/screens/sheet/price_list_items_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// The price-list picker of one opening: the search text, the category, the items that pass
/// them, the catalogues to choose from, and the rows its taps have added. A tap's count and
/// its "✓" message follow the store's answer.
class PriceListPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PriceListItemsModel* items READ items CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    /// The stored text of the selected category; "" for all.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY filterChanged)
    /// "All" and the fifteen categories: {value, label, color}.
    Q_PROPERTY(QVariantList categoryChips READ categoryChips CONSTANT)
    /// The catalogues as {catalogId, name, selected}; shown only when there are two or more.
    Q_PROPERTY(QVariantList catalogs READ catalogs NOTIFY catalogsChanged)
    Q_PROPERTY(bool showCatalogs READ showCatalogs NOTIFY catalogsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    /// Why the price list could not be read; "" when it could.
    Q_PROPERTY(QString loadError READ loadError NOTIFY listChanged)
    /// "12 items"
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    /// The rows added since this opening.
    Q_PROPERTY(int insertedCount READ insertedCount NOTIFY insertedCountChanged)
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    explicit PriceListPickerController(QObject* parent = nullptr);
    explicit PriceListPickerController(AppContainer& container, QObject* parent = nullptr);

    PriceListItemsModel* items() { return &m_items; }
    const QString& searchText() const { return m_search; }
    void setSearchText(const QString& text);
    QString category() const;
    void setCategory(const QString& category);
    QVariantList categoryChips() const;
    QVariantList catalogs() const;
    bool showCatalogs() const;
    bool loading() const;
    QString loadError() const;
    QString countText() const;
    int insertedCount() const { return m_inserted; }
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// A new opening: empty search, every category, nothing inserted.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void selectCatalog(const QString& catalogId);
    /// Reads the selected catalogue's items again after a failure.
    Q_INVOKABLE void retry();
    /// Appends the item's row to the sheet; gives whether the store added it.
    QCoro::Task<bool> runInsert(QString itemId);
    Q_INVOKABLE QCoro::QmlTask insert(const QString& itemId);

signals:
    void filterChanged();
    void catalogsChanged();
    void listChanged();
    void countTextChanged();
    void insertedCountChanged();
    void contextChanged();

private:
    void refilter();

    AppContainer& m_container;
    PriceListItemsModel m_items;
    QPointer<QQuickItem> m_context;
    QString m_search;
    std::optional<ItemCategory> m_category;
    int m_inserted = 0;
};
