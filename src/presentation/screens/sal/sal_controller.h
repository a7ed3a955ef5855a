#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/screens/sal/sal_cards_model.h"
#include "presentation/screens/sal/sal_close_form.h"
#include "presentation/screens/sal/unpaid_rows_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class AppContainer;

/// The certificate screen: the measurements no certificate covers yet, the closing of a
/// period through its dialog, and the project's certificates newest first. The list is loaded
/// for the active project when the controller is created.
class SalController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The view whose window shows the messages; none once it is gone.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(SalCardsModel* cards READ cards CONSTANT)
    Q_PROPERTY(UnpaidRowsModel* unpaidRows READ unpaidRows CONSTANT)
    Q_PROPERTY(SalCloseForm* form READ form CONSTANT)
    /// Some measurement waits for a certificate: the closing button and the banner show.
    Q_PROPERTY(bool hasUnpaid READ hasUnpaid NOTIFY changed)
    /// "3 rows executed" and the amount they are worth.
    Q_PROPERTY(QString unpaidText READ unpaidText NOTIFY changed)
    Q_PROPERTY(QString unpaidAmountText READ unpaidAmountText NOTIFY changed)
    /// "3 rows", in the dialog's box.
    Q_PROPERTY(QString unpaidRowsText READ unpaidRowsText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    /// A closing runs: none other can start.
    Q_PROPERTY(bool closing READ closing NOTIFY changed)
public:
    explicit SalController(QObject* parent = nullptr);
    explicit SalController(AppContainer& container, QObject* parent = nullptr);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);
    SalCardsModel* cards() { return &m_cards; }
    UnpaidRowsModel* unpaidRows() { return &m_unpaidRows; }
    SalCloseForm* form() { return &m_form; }
    bool hasUnpaid() const;
    QString unpaidText() const;
    QString unpaidAmountText() const;
    QString unpaidRowsText() const;
    bool empty() const { return m_cards.rowCount() == 0; }
    bool closing() const;

    /// Before the dialog opens: with nothing to certify it says so and gives false; otherwise
    /// it fills the form with its defaults and gives true.
    Q_INVOKABLE bool prepareClosing();
    /// Closes the period the form holds; "SAL n — <net>" once stored, the failure in red
    /// otherwise.
    Q_INVOKABLE QCoro::QmlTask closePeriod();

    QCoro::Task<bool> close();

signals:
    void contextChanged();
    void changed();

private:
    AppLocalizations texts() const;
    void showUnpaid();
    void refresh();

    AppContainer& m_container;
    QPointer<QQuickItem> m_context;
    SalCardsModel m_cards;
    UnpaidRowsModel m_unpaidRows;
    SalCloseForm m_form;
};
