#pragma once

#include "core/utils/state_notifier.h"
#include "domain/entities/sal.h"
#include "presentation/providers/contract/sal_state.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AppContainer;
class SalRepository;

/// The progress payment certificates: the list of the project last loaded, and the closing of
/// a period, which certifies every measurement of the sheet that no certificate covers yet.
/// Lives for the run, whatever project is open.
class SalNotifier final : public StateNotifier<SalState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    /// A closing runs: no second one can start.
    Q_PROPERTY(bool closing READ isClosing NOTIFY closingChanged)
public:
    SalNotifier(AppContainer& container, std::shared_ptr<SalRepository> repository,
                QObject* parent = nullptr);

    /// Replaces the list with the project's certificates. When the store fails the list stays
    /// as it was if it is that project's, and is emptied if it is another's.
    QCoro::Task<> loadSals(QString projectId);
    /// The project whose certificates the list holds; empty before the first load.
    const QString& projectId() const { return m_projectId; }
    /// The store has just converted the project's amounts by `convert` (a currency switch):
    /// the list, when it is that project's, takes the converted amounts at once, so it never
    /// shows amounts of the former currency even when it cannot be read again. A load that
    /// started before lands without effect.
    void followConversion(const QString& projectId, const std::function<double(double)>& convert);

    /// How a closing ended.
    struct Closing {
        /// `stale`: refused, as the sheet's rows could not be read again after a currency
        /// switch; `failure` says so. `changed`: refused, as a measurement is not stored as
        /// the sheet showed it (another program changed its quantity, price or amount,
        /// deleted it or certified it, even where the sum stays the same); the sheet was read
        /// again.
        enum class Outcome { closed, nothingToCertify, busy, stale, changed, failed };
        Outcome outcome = Outcome::failed;
        /// The stored certificate, when closed.
        std::optional<Sal> sal{};
        /// The failure's text, when failed.
        QString failure{};
    };
    /// Certifies every measurement of the project's sheet that no certificate covers yet, in
    /// one store transaction run in the sheet's turn, then loads the list again. The period is
    /// only recorded: measurements dated outside it are certified all the same.
    QCoro::Task<Closing> closePeriod(QString projectId, QDateTime periodStart, QDateTime periodEnd,
                                     double discountPercent, double withholdingPercent,
                                     QString notes);

    bool isClosing() const { return m_closing; }

signals:
    void closingChanged();

private:
    void setClosing(bool closing);

    AppContainer& m_container;
    std::shared_ptr<SalRepository> m_repository;
    QString m_projectId;
    bool m_closing = false;
    /// Conversions followed so far: a load that saw fewer may have read the former amounts.
    int m_conversions = 0;
};
