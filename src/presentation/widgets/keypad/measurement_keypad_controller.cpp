/*
 * Edits a product of measurements as one line of text and reads numbers back from it. That text,
 * m_expression, is the whole state of the entry: start fills it from existing dimensions, press
 * extends or shortens it, and both go through setExpression, which announces the change. parse and
 * slotStates split it at the times sign through the same helper, so the numbers and the three
 * slots shown agree on which factor comes first.
 */
#include "presentation/widgets/keypad/measurement_keypad_controller.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QChar timesSign(0x00D7);

/// The non-empty factors of the expression, trimmed, in order.
QStringList factorsOf(const QString& expression) {
    QStringList factors;
    for (const QString& part : expression.split(timesSign)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            factors.append(trimmed);
        }
    }
    return factors;
}

/// Digits with an optional point anywhere ("2.", ".5"); a lone point is not a number.
std::optional<double> readFactor(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    // The pattern is stricter than the conversion: "1e3" or "-2" would convert, but is refused
    // here. The C locale then reads the point as the decimal sign whatever the user's language.
    if (!decimal.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// An absent value gives no number rather than 0, as does one that does not convert, such as the
// text "abc".
std::optional<double> optionalNumber(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

// The keys stand in reading order, four to a row, so a grid of four columns shows them as listed.
const QStringList& MeasurementKeypadController::keys() {
    static const QStringList all{
        QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),  QString(timesSign),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),  QStringLiteral("."),
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),  QStringLiteral("\u232B"),
        QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("00"), confirmKey,
    };
    return all;
}

// Describes each key by its label, a name and a kind. A digit keeps its label as its name, and the
// point is named "point" but keeps the kind "digit".
QVariantList MeasurementKeypadController::keyPad() {
    const auto describe = [](const QString& key) {
        QString name = key;
        QString kind = QStringLiteral("digit");
        if (key == QString(timesSign)) {
            name = kind = QStringLiteral("times");
        } else if (key == QStringLiteral("\u232B")) {
            name = kind = QStringLiteral("backspace");
        } else if (key == QStringLiteral("C")) {
            name = kind = QStringLiteral("clear");
        } else if (key == confirmKey) {
            name = kind = QStringLiteral("confirm");
        } else if (key == QStringLiteral(".")) {
            name = QStringLiteral("point");
        }
        return QVariantMap{{QStringLiteral("label"), key},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("kind"), kind}};
    };
    QVariantList pad;
    for (const QString& key : keys()) {
        pad.append(describe(key));
    }
    return pad;
}

void MeasurementKeypadController::setFirstLabel(const QString& label) {
    if (label != m_firstLabel) {
        m_firstLabel = label;
        emit expressionChanged();
    }
}

void MeasurementKeypadController::start(std::optional<double> length, std::optional<double> width,
                                        std::optional<double> height) {
    QStringList factors;
    // Measures that are missing, zero or negative are left out and the later ones move up: no
    // length, width 3 and height 2.5 gives the two factors 3 and 2.5.
    for (const std::optional<double>& factor : {length, width, height}) {
        if (factor && *factor > 0) {
            // Whole numbers without a fraction, others in their shortest exact form.
            factors.append(QString::number(*factor, 'f', QLocale::FloatingPointShortest));
        }
    }
    setExpression(factors.join(separator));
}

void MeasurementKeypadController::startFrom(const QVariant& length, const QVariant& width,
                                            const QVariant& height) {
    start(optionalNumber(length), optionalNumber(width), optionalNumber(height));
}

// Applies one key to the end of the text, keeping it in a form that splits cleanly. A key that
// matches no branch, or is not allowed at this point, leaves the text as it is.
void MeasurementKeypadController::press(const QString& key) {
    if (key == QStringLiteral("C")) {
        setExpression(QString());
    } else if (key == QStringLiteral("\u232B")) {
        // The separator is several characters but was added by one press, so one press removes it
        // whole; otherwise "2.5" becomes "2.".
        if (m_expression.endsWith(separator)) {
            setExpression(m_expression.chopped(separator.size()));
        } else if (!m_expression.isEmpty()) {
            setExpression(m_expression.chopped(1));
        }
    } else if (key == QString(timesSign)) {
        // A factor is started before the next one, and never ends in a bare point.
        if (!m_expression.isEmpty() && !m_expression.endsWith(QStringLiteral("\u00D7 ")) &&
            !m_expression.endsWith(QLatin1Char('.'))) {
            setExpression(m_expression + separator);
        }
    } else if (key == QStringLiteral(".")) {
        // One point per factor: "2.5" takes no second one, but after a separator the segment is
        // empty and may begin with a point.
        if (!currentSegment().contains(QLatin1Char('.'))) {
            setExpression(m_expression + key);
        }
    } else if (key == QStringLiteral("00") || (key.size() == 1 && key.front().isDigit())) {
        setExpression(m_expression + key);
    }
}

// Takes the first three factors by position. With the factors 2.5 and 4 the third is empty, and a
// factor that is just "." gives an empty value in its own place without shifting the others.
MeasurementResult MeasurementKeypadController::parse(const QString& expression) {
    const QStringList factors = factorsOf(expression);
    const auto factor = [&factors](qsizetype index) {
        return index < factors.size() ? readFactor(factors.at(index)) : std::nullopt;
    };
    return {.first = factor(0), .second = factor(1), .third = factor(2)};
}

std::array<MeasurementKeypadController::Slot, 3> MeasurementKeypadController::slotStates() const {
    const QStringList factors = factorsOf(m_expression);
    const auto count = factors.size();
    // After a separator the slot it opens is active as well as the one before it.
    const bool separatorLast = m_expression.endsWith(QStringLiteral("\u00D7 "));
    std::array<Slot, 3> result;
    // With the factors 2 and 3, count is 2 and slot 1 is active. With 2 and a trailing separator,
    // count is 1, so slots 0 and 1 both are. An empty text activates none.
    for (qsizetype i = 0; i < 3; ++i) {
        result[i].value = i < count ? factors.at(i) : QString();
        result[i].active = i == count - 1 || (i == count && separatorLast);
    }
    return result;
}

QVariantList MeasurementKeypadController::slotList() const {
    const QStringList labels{m_firstLabel, QStringLiteral("b"), QStringLiteral("c")};
    const auto states = slotStates();
    QVariantList list;
    for (qsizetype i = 0; i < 3; ++i) {
        list.append(QVariantMap{{QStringLiteral("label"), labels.at(i)},
                                {QStringLiteral("value"), states[i].value},
                                {QStringLiteral("hasValue"), !states[i].value.isEmpty()},
                                {QStringLiteral("active"), states[i].active}});
    }
    return list;
}

// Text equal to the current one sends no signal, so pressing clear on an empty entry causes no
// refresh.
void MeasurementKeypadController::setExpression(QString expression) {
    if (expression != m_expression) {
        m_expression = std::move(expression);
        emit expressionChanged();
    }
}

// The factor being typed: all of the text when there is no times sign, and empty just after a
// separator.
QString MeasurementKeypadController::currentSegment() const {
    const qsizetype last = m_expression.lastIndexOf(timesSign);
    return (last < 0 ? m_expression : m_expression.sliced(last + 1)).trimmed();
}
