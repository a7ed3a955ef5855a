#include "presentation/app/qml_enums.h"

#include <QMetaEnum>
#include <QtTest>

namespace {
// The QML form must list every value of the enumeration, under its name in code and with its
// number, and nothing else; the name in code is what debugName shows after the point.
template <typename QmlValue, typename E, std::size_t N>
void compareWithRecord(const std::array<E, N>& values) {
    const QMetaEnum meta = QMetaEnum::fromType<QmlValue>();
    QCOMPARE(meta.keyCount(), static_cast<int>(N));
    for (const E value : values) {
        const QString name = debugName(value).section(u'.', 1);
        const char* key = meta.valueToKey(qToUnderlying(value));
        QVERIFY2(key != nullptr, qPrintable(debugName(value)));
        QCOMPARE(QString::fromLatin1(key), name);
    }
}
} // namespace

class TestQmlEnums : public QObject {
    Q_OBJECT

private slots:
    void everyQmlFormMatchesItsRecordEnumeration() {
        compareWithRecord<CategoryTypeForQml::Value>(allCategoryTypeValues);
        compareWithRecord<CalcModeForQml::Value>(allCalcModeValues);
        compareWithRecord<UnitTypeForQml::Value>(allUnitTypeValues);
        compareWithRecord<ItemCategoryForQml::Value>(allItemCategoryValues);
        compareWithRecord<RentalTypeForQml::Value>(allRentalTypeValues);
        compareWithRecord<CurrencyTypeForQml::Value>(allCurrencyTypeValues);
        compareWithRecord<ClientTypeForQml::Value>(allClientTypeValues);
        compareWithRecord<ConfigStatusForQml::Value>(allConfigStatusValues);
    }
};

QTEST_MAIN(TestQmlEnums)
#include "tst_qml_enums.moc"
