#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/entities/computation_row.h"
#include "presentation/widgets/keypad/measurement_result.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include <optional>

class AppContainer;
class ComputationTableController;

/// The open part of a row card: the dimensions and the keypad, the price, the manual quantity
/// and the total, the cost shares with the labour they take, and the notes.
///
/// Its fields and figures show the row as the sheet holds it, never an edit still on its way
/// or one the sheet refused; while a field is typed into, each change is read into the row and
/// sent as one edit of that field alone, so a value the user did not touch is stored exactly
/// as it was, however it is shown. A typed figure the sheet refuses goes: the field takes the
/// figure kept again (editRefused), and the sheet's message names the field and that figure.
///
/// The numeric fields are named "multiplier", "length", "width", "height", "unitPrice" and
/// "quantity".
class RowDetailsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The sheet's view, through which every edit goes.
    Q_PROPERTY(ComputationTableController* table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString rowId READ rowId WRITE setRowId NOTIFY rowIdChanged)
    /// The quantity field's text as it stands: while it holds a number the dimensions give way.
    Q_PROPERTY(QString quantityFieldText READ quantityFieldText WRITE setQuantityFieldText NOTIFY
                   quantityFieldTextChanged)
    /// The dimension line and its keypad take no input.
    Q_PROPERTY(bool dimensionsBlocked READ dimensionsBlocked NOTIFY quantityFieldTextChanged)

    // What each field shows without the focus.
    Q_PROPERTY(QString multiplierText READ multiplierText NOTIFY rowChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY rowChanged)
    Q_PROPERTY(QString widthText READ widthText NOTIFY rowChanged)
    Q_PROPERTY(QString heightText READ heightText NOTIFY rowChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY rowChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY rowChanged)
    Q_PROPERTY(QString notesText READ notesText NOTIFY rowChanged)

    /// "R" for the radius of a circular row, else "L".
    Q_PROPERTY(QString lengthLabel READ lengthLabel NOTIFY rowChanged)
    /// The quantity the dimensions give, shown while no manual quantity is typed.
    Q_PROPERTY(QString quantityHint READ quantityHint NOTIFY rowChanged)
    /// Quantity times price in the project's currency, without its code.
    Q_PROPERTY(QString totalText READ totalText NOTIFY rowChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY rowChanged)
    /// The price-list item's description the row was made from; "" when none is shown.
    Q_PROPERTY(QString priceListNote READ priceListNote NOTIFY rowChanged)
    /// A certificate covers the row: its figures read as locked and take no edit, while its
    /// notes and photos still may change.
    Q_PROPERTY(bool certified READ certified NOTIFY rowChanged)

    /// The cost box opens for a labour, material or equipment share above 0.
    Q_PROPERTY(bool showCostBox READ showCostBox NOTIFY rowChanged)
    /// One chip per share above 0, each {name, label, color, amount}: "Labor 35%".
    Q_PROPERTY(QVariantList costChips READ costChips NOTIFY rowChanged)
    /// "Labor Hours: 12.0h" and "1.5d"; both "" without labour or without an hourly rate.
    Q_PROPERTY(QString laborHoursText READ laborHoursText NOTIFY rowChanged)
    Q_PROPERTY(QString laborDaysText READ laborDaysText NOTIFY rowChanged)
public:
    /// Follows the run's container.
    explicit RowDetailsController(QObject* parent = nullptr);
    explicit RowDetailsController(AppContainer& container, QObject* parent = nullptr);

    ComputationTableController* table() const { return m_table; }
    void setTable(ComputationTableController* table);
    QString rowId() const { return m_rowId; }
    void setRowId(const QString& rowId);
    QString quantityFieldText() const { return m_quantityFieldText; }
    void setQuantityFieldText(const QString& text);
    bool dimensionsBlocked() const { return !m_quantityFieldText.trimmed().isEmpty(); }

    QString multiplierText() const;
    QString lengthText() const;
    QString widthText() const;
    QString heightText() const;
    QString priceText() const;
    QString quantityText() const;
    QString notesText() const;
    QString lengthLabel() const;
    QString quantityHint() const;
    QString totalText() const;
    QString currencyCode() const;
    QString priceListNote() const;
    bool certified() const;
    bool showCostBox() const;
    QVariantList costChips() const;
    QString laborHoursText() const;
    QString laborDaysText() const;

    /// The text a numeric field takes when it gains the focus: the stored number written
    /// plainly ("1234.5", "15000"), so that it can be typed on; a field that shows nothing
    /// keeps its text.
    Q_INVOKABLE QString focusText(const QString& field, const QString& shown) const;
    /// One change of a numeric field's text, read into the row: an empty or unreadable text is
    /// a multiplier of 1, a price of 0, and no dimension or manual quantity. A dimension typed
    /// drops the manual quantity.
    Q_INVOKABLE void edit(const QString& field, const QString& text);
    Q_INVOKABLE void editNotes(const QString& text);

    /// The keypad's first label ("R" for a circle, else "a") and its start values, each a
    /// number or null: {label, length, width, height}.
    Q_INVOKABLE QVariantMap keypadStart() const;
    /// Puts the keypad's confirmed factors in the length, width and height, one edit for all;
    /// a factor left absent keeps its dimension. A dismissed keypad (null) or one confirmed
    /// empty changes nothing. Gives whether the row changed.
    Q_INVOKABLE bool applyKeypad(const QVariant& result);
    bool applyMeasurement(const MeasurementResult& result);

    /// The widths of the dimension line and the price line (DetailsLineWidths), for the view.
    Q_INVOKABLE double dimensionShare(double lineWidth, double keypadWidth, double multiplierWidth,
                                      double spacing) const;
    Q_INVOKABLE bool dimensionsBreak(double lineWidth, double keypadWidth, double multiplierWidth,
                                     double spacing, const QList<double>& needs) const;
    Q_INVOKABLE double dimensionRoom(int index, bool broken, double lineWidth, double keypadWidth,
                                     double multiplierWidth, double spacing) const;
    Q_INVOKABLE double fieldWidth(double lineWidth, double room, double need) const;
    Q_INVOKABLE double priceFifth(double lineWidth, double spacing) const;
    Q_INVOKABLE double totalWidth(double lineWidth, double spacing, double priceWidth,
                                  double quantityWidth) const;

signals:
    void tableChanged();
    void rowIdChanged();
    void quantityFieldTextChanged();
    void rowChanged();
    /// The sheet refused an edit of the row and keeps it as it was: the field being typed into
    /// takes its kept figure again (focusText of what it shows).
    void editRefused();

private:
    void refresh();
    void refreshAlways();
    CurrencyType currency() const;
    AppLocalizations texts() const;
    /// The hours of labour the row takes at the project's hourly rate; none without either.
    std::optional<double> laborHours() const;
    /// The stored value a numeric field shows; none for an absent dimension or quantity.
    std::optional<double> storedValue(const QString& field) const;
    /// What the numeric field shows of the row without the focus.
    QString fieldText(const QString& field, const ComputationRow& row) const;
    /// The refusal of a figure typed into the field, naming what the row kept.
    QString typedRefusal(const QString& field, const ComputationRow& kept) const;

    AppContainer& m_container;
    QPointer<ComputationTableController> m_table;
    QMetaObject::Connection m_tableChanges;
    QMetaObject::Connection m_tableRefusals;
    QString m_rowId;
    QString m_quantityFieldText;
    /// The row as last shown; a bare row until the sheet holds one of this identifier.
    ComputationRow m_row;
};
