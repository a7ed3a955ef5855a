/*
 * Declares the variant record repository, whose inserts, updates, approvals and replacements are
 * held to the project's bounds before they are committed through the borrowed DatabaseHelper.
 */
#pragma once

#include "domain/repositories/variant_repository.h"

class DatabaseHelper;

class VariantRepositoryImpl final : public VariantRepository {
public:
    explicit VariantRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<VariantRecord>> getAllByProject(QString projectId) override;
    QCoro::Task<> insert(VariantRecord record) override;
    QCoro::Task<> update(VariantRecord record) override;
    /* An unknown identifier ends the call without an error, so completion alone does not prove
       that an approval was stored. */
    QCoro::Task<> approve(QString id, double approvedQuantity, QDateTime approvedAt,
                          QString approvedBy) override;
    QCoro::Task<> deleteVariant(QString id) override;
    QCoro::Task<> deleteAllByProject(QString projectId) override;
    QCoro::Task<> replaceAllByProject(QString projectId, QList<VariantRecord> records) override;

private:
    QCoro::Task<> execWithId(const char* sql, QString id);

    DatabaseHelper& m_db;
};
