/*
 * Maps certificate keys to their numbers, filled from two sides: a store read for the sheet's
 * project and the certificate list's own changes. Both paths end in take, which merges into the
 * hash and emits changed. The label methods only read that hash, so they answer at once, with a
 * bare "SAL" for a key not read yet.
 */
#include "presentation/providers/contract/certificate_numbers.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/life_guard.h"
#include "domain/entities/sal.h"
#include "domain/repositories/sal_repository.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"

#include <QMetaObject>

#include <limits>
#include <map>

CertificateNumbers::CertificateNumbers(AppContainer& container,
                                       std::shared_ptr<SalRepository> repository, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_repository(std::move(repository)) {
    const auto readSheetProject = [this] {
        load(m_container.computationNotifierProvider().projectId());
    };
    connect(&m_container, &AppContainer::computationNotifierChanged, this, readSheetProject);
    SalNotifier& sals = m_container.salNotifierProvider();
    connect(&sals, &StateNotifierBase::changed, this, [this, &sals] { take(sals.state().sals); });
    // Queued, so the first read starts from the event loop after the constructor has returned, and
    // the project id is asked for only then.
    QMetaObject::invokeMethod(this, readSheetProject, Qt::QueuedConnection);
}

QString CertificateNumbers::labelOf(qint64 salId) const {
    const auto found = m_numbers.constFind(salId);
    return found == m_numbers.cend() ? QStringLiteral("SAL")
                                     : QStringLiteral("SAL ") + QString::number(*found);
}

QString CertificateNumbers::keptText(const SharedRowList& rows, const QSet<QString>& rowIds,
                                     const AppLocalizations& texts) const {
    qsizetype kept = 0;
    // By number, each certificate once; those not read yet after them.
    std::map<std::pair<int, qint64>, QString> labels;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ComputationRow& row = rows.fieldsAt(i);
        if (!row.salId || !rowIds.contains(row.id)) {
            continue;
        }
        ++kept;
        // An unread number sorts last through the largest int. The key's second half keeps two
        // certificates with equal numbers apart. Rows under SAL 3, SAL 1 and SAL 3 give kept = 3
        // and the labels "SAL 1", "SAL 3".
        const int number = m_numbers.value(*row.salId, std::numeric_limits<int>::max());
        labels.emplace(std::pair(number, *row.salId), labelOf(*row.salId));
    }
    if (kept == 0) {
        return {};
    }
    QStringList names;
    for (const auto& [key, label] : labels) {
        // Different keys can share a label, as several unread ones all read "SAL"; it is named
        // once.
        if (!names.contains(label)) {
            names.append(label);
        }
    }
    return AppLocalizations::fill(texts.count(u"certifiedRowsKept", kept),
                                  {{u"{sals}", names.join(QStringLiteral(", "))}});
}

QCoro::Task<> CertificateNumbers::load(QString projectId) {
    const LifeGuard alive(this);
    // The local copy keeps the repository alive across the suspension, even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<SalRepository> repository = m_repository;
    QList<Sal> sals;
    try {
        auto reading = repository->getAllByProject(projectId);
        sals = co_await reading;
    } catch (...) {
        // The marks show "SAL" until a later read or the certificate list gives the numbers.
    }
    // Members may be touched after the wait only if the object still exists. After a failure the
    // list is empty, so take changes nothing and emits nothing.
    if (alive) {
        take(sals);
    }
}

void CertificateNumbers::take(const QList<Sal>& sals) {
    // A key is one certificate of one project, whose number never changes: what was known
    // stays true, whichever project the sheet shows.
    bool learnt = false;
    for (const Sal& sal : sals) {
        const auto known = m_numbers.constFind(sal.id);
        if (known == m_numbers.cend() || *known != sal.salNumber) {
            m_numbers.insert(sal.id, sal.salNumber);
            learnt = true;
        }
    }
    if (learnt) {
        emit changed();
    }
}
