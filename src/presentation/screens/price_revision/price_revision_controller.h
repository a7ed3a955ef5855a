#pragma once

#include "presentation/screens/price_revision/price_revisions_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class AppContainer;

/// The price revision screen: the run's revisions as cards, the banner with their total
/// compensation, the add dialog's reading of what was typed, and deleting a card.
class PriceRevisionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PriceRevisionsModel* revisions READ revisions CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString totalCompensationText READ totalCompensationText NOTIFY changed)
    /// The banner is orange for a total above 0, green for 0 or less.
    Q_PROPERTY(bool totalAboveZero READ totalAboveZero NOTIFY changed)
    /// Why the add dialog refused what was typed; "" while nothing was refused.
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)
public:
    /// Follows the run's container.
    explicit PriceRevisionController(QObject* parent = nullptr);
    explicit PriceRevisionController(AppContainer& container, QObject* parent = nullptr);

    PriceRevisionsModel* revisions() { return &m_revisions; }
    bool empty() const;
    QString totalCompensationText() const;
    bool totalAboveZero() const;
    QString addError() const { return m_addError; }

    /// Adds a revision of the trimmed description and the typed numbers and gives true; the
    /// dialog then closes. Prices are read in the project's currency; an empty price or
    /// quantity is 0 and an empty tolerance 5. Gives false, adding nothing, for an empty
    /// description (no message) and for a number that does not read (addError names it).
    Q_INVOKABLE bool add(const QString& description, const QString& contractPrice,
                         const QString& actualPrice, const QString& quantity,
                         const QString& tolerance);
    Q_INVOKABLE void clearAddError();
    /// Whether the dialog's fields read: a price in the project's currency, another number.
    Q_INVOKABLE bool acceptsPrice(const QString& text) const;
    Q_INVOKABLE bool acceptsNumber(const QString& text) const;
    /// Deletes the card at the position, once the user confirmed.
    Q_INVOKABLE void remove(int index);

signals:
    void changed();
    void addErrorChanged();

private:
    PriceRevisionsModel::Context context() const;
    void setAddError(QString error);

    AppContainer& m_container;
    PriceRevisionsModel m_revisions;
    QString m_addError;
};
