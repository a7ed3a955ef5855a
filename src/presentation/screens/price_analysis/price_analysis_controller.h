#pragma once

#include "core/enums/currency_type.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// The price analysis: the active project's overhead and profit coefficients and its hourly
/// labour rate, edited in three fields that each change stores together.
class PriceAnalysisController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The fields' first texts, read once from the active project when the screen opens: the
    /// shortest text of the value ("25.0"), "" for 0 or less.
    Q_PROPERTY(QString kSgText READ kSgText CONSTANT)
    Q_PROPERTY(QString kUiText READ kUiText CONSTANT)
    Q_PROPERTY(QString hourlyRateText READ hourlyRateText CONSTANT)
    Q_PROPERTY(QString overheadLabel READ overheadLabel NOTIFY textsChanged)
    Q_PROPERTY(QString profitLabel READ profitLabel NOTIFY textsChanged)
    /// "Hourly Rate (€/h)" and "€/h", following the project's currency.
    Q_PROPERTY(QString hourlyRateLabel READ hourlyRateLabel NOTIFY textsChanged)
    Q_PROPERTY(QString hourlyRateSuffix READ hourlyRateSuffix NOTIFY textsChanged)
    /// Fields whose text is no number, which was not stored: each says so under it.
    Q_PROPERTY(bool kSgRefused READ kSgRefused NOTIFY refusalsChanged)
    Q_PROPERTY(bool kUiRefused READ kUiRefused NOTIFY refusalsChanged)
    Q_PROPERTY(bool hourlyRateRefused READ hourlyRateRefused NOTIFY refusalsChanged)
    Q_PROPERTY(QString refusedText READ refusedText NOTIFY textsChanged)
    /// Saves started and not yet answered by the store.
    Q_PROPERTY(int pendingSaves READ pendingSaves NOTIFY pendingSavesChanged)
    /// The item the red message of a failed save shows over.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    /// Follows the run's container.
    explicit PriceAnalysisController(QObject* parent = nullptr);
    explicit PriceAnalysisController(AppContainer& container, QObject* parent = nullptr);

    QString kSgText() const { return m_kSgText; }
    QString kUiText() const { return m_kUiText; }
    QString hourlyRateText() const { return m_hourlyRateText; }
    QString overheadLabel() const;
    QString profitLabel() const;
    QString hourlyRateLabel() const;
    QString hourlyRateSuffix() const;
    bool kSgRefused() const { return m_kSgRefused; }
    bool kUiRefused() const { return m_kUiRefused; }
    bool hourlyRateRefused() const { return m_hourlyRateRefused; }
    QString refusedText() const;
    int pendingSaves() const { return m_pendingSaves; }
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// "€", "FCFA" or "$".
    static QString currencySign(CurrencyType currency);
    /// The field's first text for a stored value.
    static QString fieldText(double value);

    /// Stores the three typed values into the active project, the one just changed or not:
    /// an empty field stores 0, a field whose text is no number keeps the value last accepted
    /// for it (the project's, before any) and is marked refused. Each save builds on the one
    /// before, answered or not, so keystrokes land in the order typed. Gives whether the store
    /// took it; a refusal shows in red.
    QCoro::Task<bool> runSave(QString kSg, QString kUi, QString hourlyRate);
    Q_INVOKABLE QCoro::QmlTask save(const QString& kSg, const QString& kUi,
                                    const QString& hourlyRate);

signals:
    void textsChanged();
    void refusalsChanged();
    void pendingSavesChanged();
    void contextChanged();

private:
    AppContainer& m_container;
    QString m_kSgText;
    QString m_kUiText;
    QString m_hourlyRateText;
    bool m_kSgRefused = false;
    bool m_kUiRefused = false;
    bool m_hourlyRateRefused = false;
    int m_pendingSaves = 0;
    // The value last accepted in each field, of the project it was typed for.
    QString m_acceptedFor;
    std::optional<double> m_acceptedKSg;
    std::optional<double> m_acceptedKUi;
    std::optional<double> m_acceptedRate;
    QPointer<QQuickItem> m_context;
};
