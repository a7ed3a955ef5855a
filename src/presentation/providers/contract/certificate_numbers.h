#pragma once

#include "presentation/providers/computation/shared_row_list.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class AppContainer;
class AppLocalizations;
class SalRepository;
struct Sal;

/// The numbers of the certificates by their keys, for the marks and messages of the
/// measurements they cover ("SAL 2"). Read from the store for each project a sheet opens, and
/// taken from the certificate list whenever it changes, so that a closing shows its number at
/// once.
class CertificateNumbers : public QObject {
    Q_OBJECT
public:
    explicit CertificateNumbers(AppContainer& container, std::shared_ptr<SalRepository> repository,
                                QObject* parent = nullptr);

    /// "SAL n" for the certificate with the key; "SAL" while its number has not been read.
    QString labelOf(qint64 salId) const;
    bool knows(qint64 salId) const { return m_numbers.contains(salId); }
    /// What a deletion that kept the certified rows among `rowIds` says ("2 certified
    /// measurements were kept (SAL 1, SAL 3)"); "" when none of them is certified.
    QString keptText(const SharedRowList& rows, const QSet<QString>& rowIds,
                     const AppLocalizations& texts) const;

    /// Reads the project's certificates; a failure keeps what is known.
    QCoro::Task<> load(QString projectId);

signals:
    /// A number became known.
    void changed();

private:
    void take(const QList<Sal>& sals);

    AppContainer& m_container;
    std::shared_ptr<SalRepository> m_repository;
    QHash<qint64, int> m_numbers;
};
