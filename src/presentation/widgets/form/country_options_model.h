#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QString>
#include <QtQml/qqml.h>

/// The options the country field offers for the text typed so far, in list order, with the
/// chosen country marked.
class CountryOptionsModel : public KeyedListModel<QString> {
    Q_OBJECT
    QML_ELEMENT
    /// The field's text.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    /// The country the form holds; its line is shown emphasised.
    Q_PROPERTY(QString chosen READ chosen WRITE setChosen NOTIFY chosenChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, ChosenRole };

    explicit CountryOptionsModel(QObject* parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QString chosen() const { return m_chosen; }
    void setChosen(const QString& chosen);
    int count() const { return rowCount(); }

    /// The name on that line, "" outside the list.
    Q_INVOKABLE QString nameAt(int row) const;

    QHash<int, QByteArray> roleNames() const override;

signals:
    void queryChanged();
    void chosenChanged();
    void countChanged();

protected:
    QString keyOf(const QString& item) const override { return item; }
    QVariant itemData(const QString& item, int role) const override;

private:
    QString m_query;
    QString m_chosen;
};
