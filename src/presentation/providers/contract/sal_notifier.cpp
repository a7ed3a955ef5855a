/*
 * Keeps the certificate list in step with the store through a read, an in-memory conversion and a
 * closing. A counter links the first two: it tells a read that ends late that its amounts may be
 * out of date. A closing hands the sheet a coroutine to run on its rows; both sides share one
 * result object, and the list is read again once a certificate is stored. After a wait, the
 * notifier's members are touched only if it still lives.
 */
#include "presentation/providers/contract/sal_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"
#include "domain/contract/measurement_book.h"
#include "domain/repositories/sal_repository.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"

#include <QDebug>

SalNotifier::SalNotifier(AppContainer& container, std::shared_ptr<SalRepository> repository,
                         QObject* parent)
    : StateNotifier<SalState>(SalState{}, parent)
    , m_container(container)
    , m_repository(std::move(repository)) {}

void SalNotifier::setClosing(bool closing) {
    // The signal goes out only on a real change, so bindings are not evaluated again for nothing.
    if (m_closing != closing) {
        m_closing = closing;
        emit closingChanged();
    }
}

QCoro::Task<> SalNotifier::loadSals(QString projectId) {
    const LifeGuard alive(this);
    // A copy of the pointer keeps the repository alive during the read, even if the notifier is
    // destroyed meanwhile.
    const std::shared_ptr<SalRepository> repository = m_repository;
    const int conversions = m_conversions;
    std::optional<QList<Sal>> sals;
    try {
        auto loading = repository->getAllByProject(projectId);
        sals = co_await loading;
    } catch (...) {
        // A list of the same project keeps what it held.
    }
    if (!alive) {
        co_return;
    }
    // The counter moves only for the listed project. A read of that project begun at 0 and ending
    // at 1 is dropped, while a read of another project is kept.
    if (conversions != m_conversions && projectId == m_projectId) {
        // The read may hold the amounts before the conversion the list has followed since.
        sals.reset();
    }
    // A failed read and a dropped one both arrive here without a value.
    if (!sals && projectId == m_projectId) {
        co_return;
    }
    // Another project's certificates never show as this one's.
    m_projectId = projectId;
    // The empty fallback is reached only when the project changes, as the same project without a
    // value has returned above.
    setState(SalState{.sals = sals.value_or(QList<Sal>())});
}

void SalNotifier::followConversion(const QString& projectId,
                                   const std::function<double(double)>& convert) {
    if (projectId != m_projectId) {
        return;
    }
    ++m_conversions;
    QList<Sal> sals = state().sals;
    for (Sal& sal : sals) {
        // The amounts the store converts; the percentages are no amounts.
        for (double* amount : {&sal.previousAmount, &sal.currentAmount, &sal.totalAmount,
                               &sal.withholdingAmount, &sal.netPayable}) {
            *amount = convert(*amount);
        }
    }
    setState(SalState{.sals = std::move(sals)});
}

QCoro::Task<SalNotifier::Closing>
SalNotifier::closePeriod(QString projectId, QDateTime periodStart, QDateTime periodEnd,
                         double discountPercent, double withholdingPercent, QString notes) {
    // Nothing suspends between this test and setting the flag, so a second call made while the
    // first waits is turned away.
    if (m_closing) {
        co_return Closing{.outcome = Closing::Outcome::busy};
    }
    const LifeGuard alive(this);
    setClosing(true);
    ComputationNotifier& sheet = m_container.computationNotifierProvider();
    // The sheet has its own guard, since it may go while the notifier lives; it is tested again
    // after each wait before the sheet is used.
    const LifeGuard sheetAlive(&sheet);
    // Held jointly with the coroutine below. It starts as `failed` with no text, which the test
    // after the wait relies on.
    auto outcome = std::make_shared<Closing>();
    if (sheet.projectId() != projectId) {
        outcome->failure = QStringLiteral("the sheet shows another project");
    } else {
        // Locals, so that the lambda copies them; naming the members inside it would capture
        // `this`, which may be gone when it runs. The captures live in the closure object, which
        // must outlast the coroutine it starts.
        const std::shared_ptr<SalRepository> repository = m_repository;
        const std::shared_ptr<const Clock> clock = m_container.clockProvider();
        auto certify = [=](SharedRowList rows)
            -> QCoro::Task<std::optional<ComputationNotifier::CertifiedRows>> {
            SalRepository::Closing closing{.projectId = projectId,
                                           .periodStart = periodStart,
                                           .periodEnd = periodEnd,
                                           .closedAt = clock->now(),
                                           .discountPercent = discountPercent,
                                           .withholdingPercent = withholdingPercent,
                                           .notes = notes,
                                           .rows = {}};
            QStringList rowIds;
            // Read in place: a copy of every row of a long sheet would hold the window up.
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const ComputationRow& row = rows.fieldsAt(i);
                if (MeasurementBook::isUncovered(row)) {
                    // The figures the window shows, which the store must still hold.
                    const double quantity = row.quantity();
                    // Rows and ids are filled side by side. A quantity of 12.5 at 4.00 goes in
                    // with an amount of 50.00.
                    closing.rows.append({.id = row.id,
                                         .quantity = quantity,
                                         .unitPrice = row.unitPrice,
                                         .amount = quantity * row.unitPrice});
                    rowIds.append(row.id);
                }
            }
            // The store is not asked to make an empty certificate. Setting the outcome keeps this
            // case from being taken for a refusal by the sheet.
            if (rowIds.isEmpty()) {
                outcome->outcome = Closing::Outcome::nothingToCertify;
                co_return std::nullopt;
            }
            try {
                auto storing = repository->close(std::move(closing));
                Sal sal = co_await storing;
                outcome->outcome = Closing::Outcome::closed;
                outcome->sal = sal;
                co_return ComputationNotifier::CertifiedRows{.salId = sal.id, .rowIds = rowIds};
            } catch (const ChangedRowsException&) {
                // This handler must stand before the general one, which would otherwise report
                // changed rows as a plain failure.
                outcome->outcome = Closing::Outcome::changed;
            } catch (...) {
                outcome->failure = describeException(std::current_exception());
            }
            co_return std::nullopt;
        };
        auto certifying = sheet.certifyRows(std::move(certify));
        const bool certified = co_await certifying;
        if (!alive) {
            // The result still reaches the caller; the closing flag is left alone because it went
            // with the notifier.
            co_return *outcome;
        }
        if (outcome->outcome == Closing::Outcome::changed && sheetAlive) {
            // The window shows what the store holds again before the user closes anew.
            auto reading = sheet.loadRows();
            co_await reading;
            if (!alive) {
                co_return *outcome;
            }
        }
        if (!certified && outcome->outcome == Closing::Outcome::failed &&
            outcome->failure.isEmpty()) {
            // The sheet refused to run it: its rows are stale, or another project was opened.
            outcome->failure = sheetAlive && sheet.state().error
                                   ? *sheet.state().error
                                   : QStringLiteral("the sheet was closed");
            if (sheetAlive && sheet.rowsUnconfirmed()) {
                // The text set just above stays, so the caller can show why the rows are stale.
                outcome->outcome = Closing::Outcome::stale;
            }
        }
    }
    if (outcome->outcome == Closing::Outcome::failed ||
        outcome->outcome == Closing::Outcome::stale) {
        qWarning().noquote() << QStringLiteral("SAL closePeriod failed: ") + outcome->failure;
    }
    // Tests the stored certificate, not what the sheet returned: once the store holds one, the
    // list must show it.
    if (outcome->sal) {
        auto reloading = loadSals(projectId);
        co_await reloading;
    }
    // Cleared only after the list was read again, so a new closing is refused as busy until then.
    if (alive) {
        setClosing(false);
    }
    co_return *outcome;
}
