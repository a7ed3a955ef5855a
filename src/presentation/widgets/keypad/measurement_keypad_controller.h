#pragma once

#include "presentation/widgets/keypad/measurement_result.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqml.h>

#include <array>
#include <optional>

/// The expression typed on the measurement keypad, "a × b × c", and what its keys do to it.
/// The keypad shows `expression` and the three factor slots, and hands the confirmed factors
/// on as a `MeasurementResult`.
class MeasurementKeypadController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString expression READ expression NOTIFY expressionChanged)
    /// The three factor slots, each {label, value, hasValue, active}; `value` is "" while the
    /// slot holds nothing.
    Q_PROPERTY(QVariantList factorSlots READ slotList NOTIFY expressionChanged)
    Q_PROPERTY(QString firstLabel READ firstLabel WRITE setFirstLabel NOTIFY expressionChanged)
    /// The keys in their four rows of four, each {label, name, kind}; `name` is the key's
    /// name for objectNames, `kind` one of "digit", "times", "backspace", "clear", "confirm".
    Q_PROPERTY(QVariantList keyPad READ keyPad CONSTANT)
public:
    using QObject::QObject;

    /// The separator between two factors: a space, the multiplication sign and a space.
    static inline const QString separator = QStringLiteral(" \u00D7 ");

    /// The keys' labels in their four rows of four.
    static const QStringList& keys();
    /// The key that confirms the expression: the keypad closes with the result.
    static inline const QString confirmKey = QStringLiteral("\u2713");
    static QVariantList keyPad();

    const QString& expression() const { return m_expression; }
    QString firstLabel() const { return m_firstLabel; }
    void setFirstLabel(const QString& label);

    /// Starts again from the given factors: each one present and above 0 is written, in this
    /// order, and the absent or non-positive ones leave no gap.
    void start(std::optional<double> length, std::optional<double> width,
               std::optional<double> height);
    /// The same from QML, where null or undefined is an absent factor.
    Q_INVOKABLE void startFrom(const QVariant& length, const QVariant& width,
                               const QVariant& height);

    /// Applies one key ("0"…"9", "00", ".", "×", "⌫", "C"); a key that does not apply to the
    /// expression as it stands changes nothing.
    Q_INVOKABLE void press(const QString& key);

    /// The factors the expression reads as.
    Q_INVOKABLE MeasurementResult result() const { return parse(m_expression); }
    static MeasurementResult parse(const QString& expression);

    struct Slot {
        QString value; // "" when empty
        bool active = false;
    };
    std::array<Slot, 3> slotStates() const;

signals:
    void expressionChanged();

private:
    void setExpression(QString expression);
    /// The text after the last "×", trimmed (the whole expression when there is none).
    QString currentSegment() const;
    QVariantList slotList() const;

    QString m_expression;
    QString m_firstLabel = QStringLiteral("a");
};
