#include "presentation/widgets/signature/signature_strokes.h"

#include <QImage>
#include <QtTest>

namespace {

QImage decoded(const std::optional<QByteArray>& png) {
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

bool fullyTransparent(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

SignatureStrokes stroked(const QList<QPointF>& points) {
    SignatureStrokes strokes;
    strokes.begin(points.front());
    for (qsizetype i = 1; i < points.size(); ++i) {
        strokes.extend(points.at(i));
    }
    strokes.finish();
    return strokes;
}

} // namespace

class TestSignatureStrokes : public QObject {
    Q_OBJECT

private slots:
    // Three image pixels per logical pixel, ink where the stroke ran and nothing behind it;
    // the same strokes always give the same bytes.
    void exportsATransparentPngAtThreeTimesTheSize() {
        const SignatureStrokes strokes = stroked({{20, 100}, {200, 100}, {380, 40}});
        const std::optional<QByteArray> png = strokes.exportPng(QSizeF(400, 200));
        const QImage image = decoded(png);
        QCOMPARE(image.size(), QSize(1200, 600));
        QVERIFY(image.hasAlphaChannel());
        const QRgb ink = image.pixel(300, 300);
        QCOMPARE(qAlpha(ink), 255);
        QCOMPARE(QColor(ink), QColor(0x1A, 0x23, 0x7E));
        QCOMPARE(qAlpha(image.pixel(600, 450)), 0);
        QCOMPARE(strokes.exportPng(QSizeF(400, 200)), png);
    }

    // A stroke of one point counts as a signature but draws nothing.
    void aOnePointStrokeIsASignatureWithoutInk() {
        SignatureStrokes strokes;
        QVERIFY(!strokes.hasSignature());
        QVERIFY(!strokes.exportPng(QSizeF(400, 200)));
        strokes.begin({50, 50});
        QVERIFY(strokes.drawing());
        QVERIFY(!strokes.hasSignature());
        strokes.finish();
        QVERIFY(strokes.hasSignature());
        const QImage image = decoded(strokes.exportPng(QSizeF(400, 200)));
        QCOMPARE(image.size(), QSize(1200, 600));
        QVERIFY(fullyTransparent(image));
    }

    // A stroke through a corner is cut at the rounded border.
    void clipsAtTheRoundedCorners() {
        const SignatureStrokes strokes = stroked({{-20, -20}, {60, 60}});
        const QImage image = decoded(strokes.exportPng(QSizeF(100, 100)));
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(image.pixel(90, 90)), 255);
    }

    // Clearing drops the finished strokes and the one under way; a stroke never started
    // cannot be extended or finished.
    void clearStartsAgain() {
        SignatureStrokes strokes = stroked({{1, 1}, {5, 5}});
        strokes.begin({9, 9});
        strokes.clear();
        QVERIFY(!strokes.hasSignature());
        QVERIFY(!strokes.drawing());
        strokes.extend({3, 3});
        strokes.finish();
        QVERIFY(strokes.finished().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSignatureStrokes)
#include "tst_signature_strokes.moc"
