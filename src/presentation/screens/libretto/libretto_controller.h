#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/contract/item_progress.h"
#include "presentation/providers/computation/new_row_values.h"
#include "presentation/screens/libretto/libretto_items_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;
class ComputationNotifier;

/// The measurement book screen: the overall progress against the bill, the item cards that the
/// search leaves, and the three actions of a card, each a change of the sheet's rows.
class LibrettoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The view whose window shows the messages; none once it is gone.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(LibrettoItemsModel* items READ items CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// No card to show: the sheet has no item, or the search leaves none.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    /// The measurements are worth more than the bill.
    Q_PROPERTY(bool overBudget READ overBudget NOTIFY changed)
    /// "45.3%".
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    /// The bar's share, 0..1.
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY changed)
    /// "Budget: 1.000,00 EUR" and "Executed: 450,00 EUR".
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY changed)
    Q_PROPERTY(QString executedText READ executedText NOTIFY changed)
public:
    explicit LibrettoController(QObject* parent = nullptr);
    explicit LibrettoController(AppContainer& container, QObject* parent = nullptr);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);
    LibrettoItemsModel* items() { return &m_items; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool empty() const { return m_items.rowCount() == 0; }
    bool overBudget() const;
    QString progressText() const;
    double progressFraction() const;
    QString budgetText() const;
    QString executedText() const;

    /// Books one measurement of the item at its price, dated now; "Added: …" for 1 s.
    Q_INVOKABLE QCoro::QmlTask addMeasurement(const QString& description);
    /// Books a copy of the item's first bill row as a measurement; nothing without one.
    Q_INVOKABLE QCoro::QmlTask copyFromBill(const QString& description);
    /// What the question before deleting the item's measurements says.
    Q_INVOKABLE QString deleteQuestion(const QString& description) const;
    /// Deletes every measurement of the item that no certificate covers, as one change; the
    /// certified ones and the bill rows stay. "Delete: … (n)" for 2 s once the store confirmed
    /// it, saying also which certificates keep the measurements left.
    Q_INVOKABLE QCoro::QmlTask deleteMeasurements(const QString& description);

    QCoro::Task<bool> book(QString description);
    QCoro::Task<bool> copy(QString description);
    QCoro::Task<bool> deleteItem(QString description);

signals:
    void contextChanged();
    void searchTextChanged();
    void changed();

private:
    AppLocalizations texts() const;
    ComputationNotifier& sheet() const;
    std::optional<ItemProgress> itemOf(const QString& description) const;
    void refresh();
    /// Adds the measurement in one write; "Added: …" once stored, the failure otherwise.
    QCoro::Task<bool> storeMeasurement(NewRowValues values);
    void showAdded(const QString& description);
    void showFailure();

    AppContainer& m_container;
    QPointer<QQuickItem> m_context;
    LibrettoItemsModel m_items;
    QString m_searchText;
};
