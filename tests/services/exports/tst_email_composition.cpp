/*
 * Checks the texts of the mail that goes with an export, the test a recipient must pass, and the
 * mailto link built from them. The recipient cases follow the order a caller needs:
 * recipientErrorKey first, then mailtoText for an address that raised no error. Links are parsed
 * again with QUrl in strict mode, so a badly encoded one shows up as invalid and is not quietly
 * repaired.
 */
#include "services/exports/email_composition.h"

#include <QUrl>
#include <QtTest>

namespace {

// Municipality, project date and RCCM are left unset, so the first message shows the text without
// them and the case can add them afterwards.
ProjectConfig project() {
    ProjectConfig config;
    config.clientType = ClientType::physical;
    config.clientName = u"Hélène"_qs;
    config.clientSurname = u"Dupré"_qs;
    config.city = u"Lyon"_qs;
    config.country = u"France"_qs;
    config.technicianName = u"Marc"_qs;
    config.technicianSurname = u"Petit"_qs;
    config.technicianTitle = u"Ingénieur"_qs;
    return config;
}

} // namespace

class TestEmailComposition : public QObject {
    Q_OBJECT

private slots:
    void subjectAndMessageFollowTheProject() {
        const AppLocalizations en = AppLocalizations::of(u"en"_qs);
        ProjectConfig config = project();
        QCOMPARE(EmailComposition::subject(config, en), u"BILL OF QUANTITIES — Hélène Dupré"_qs);

        // Without a date: two empty lines before the technician; without RCCM the message ends
        // with the title line.
        QCOMPARE(EmailComposition::message(config, en),
                 u"BILL OF QUANTITIES\n\nClient: Hélène Dupré\nLyon\nFrance\n\n\nMarc Petit\n"
                 "Ingénieur\n"_qs);

        // The municipality joins the city's line after a comma, while the date and the RCCM number
        // get lines of their own. The blank lines around the date are there with or without it.
        config.municipality = u"Villeurbanne"_qs;
        config.projectDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
        config.technicianRccm = u"CI-ABJ-01"_qs;
        QCOMPARE(EmailComposition::message(config, en),
                 u"BILL OF QUANTITIES\n\nClient: Hélène Dupré\nLyon, Villeurbanne\nFrance\n\n"
                 "05/03/2025\n\nMarc Petit\nIngénieur\nRCCM: CI-ABJ-01\n"_qs);
    }

    // The problem column holds the key of the error text, and an empty one means the recipient is
    // accepted. Blanks at the ends are ignored, so a recipient of blanks alone counts as missing,
    // not as invalid.
    void recipientCheck_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QString() << u"emailRequired"_qs;
        QTest::newRow("blank") << u"   "_qs << u"emailRequired"_qs;
        QTest::newRow("no point in the domain") << u"a@b"_qs << u"emailInvalid"_qs;
        QTest::newRow("space inside") << u"a b@c.de"_qs << u"emailInvalid"_qs;
        QTest::newRow("two at signs") << u"a@b@c.de"_qs << u"emailInvalid"_qs;
        QTest::newRow("point at the end") << u"a@b."_qs << u"emailInvalid"_qs;
        QTest::newRow("one address") << u"a@b.c"_qs << QString();
        QTest::newRow("blanks around") << u"  jean@exemple.fr "_qs << QString();
        // Signs that would add headers or recipients to the link.
        QTest::newRow("query") << u"x@y.co?bcc=z%40evil.com"_qs << u"emailInvalid"_qs;
        QTest::newRow("encoded line break") << u"a@b.c%0Abcc:z"_qs << u"emailInvalid"_qs;
        QTest::newRow("line break") << u"a@b.c\nbcc:z@e.f"_qs << u"emailInvalid"_qs;
        QTest::newRow("fragment") << u"a@b.c#x"_qs << u"emailInvalid"_qs;
        QTest::newRow("ampersand") << u"a@b.c&cc=d@e.f"_qs << u"emailInvalid"_qs;
        QTest::newRow("second recipient") << u"z,a@b.c"_qs << u"emailInvalid"_qs;
        QTest::newRow("semicolon") << u"a@b.c;d@e.f"_qs << u"emailInvalid"_qs;
        // Signs a link may not carry as they are: refused here, not when the link is built.
        QTest::newRow("angle bracket") << u"a<b@c.de"_qs << u"emailInvalid"_qs;
        QTest::newRow("quotes") << u"\"a\"@b.co"_qs << u"emailInvalid"_qs;
        QTest::newRow("bar") << u"a|b@c.de"_qs << u"emailInvalid"_qs;
        QTest::newRow("control character") << u"a\u0001b@c.de"_qs << u"emailInvalid"_qs;
        // Letters outside ASCII pass here because the link builder percent-encodes them as UTF-8.
        QTest::newRow("accented letters") << u"jérôme@exemple.fr"_qs << QString();
        QTest::newRow("plus and brackets") << u"a+b@[1.2.3.4]"_qs << QString();
    }
    void recipientCheck() {
        QFETCH(QString, recipient);
        QFETCH(QString, problem);
        // No error comes back as an empty optional, which is turned into an empty string to match
        // the table.
        QCOMPARE(EmailComposition::recipientErrorKey(recipient).value_or(QString()), problem);
        // A recipient that passes makes a link the mail program can be given.
        if (problem.isEmpty()) {
            const QUrl link(EmailComposition::mailtoText(recipient, u"S"_qs, u"M"_qs),
                            QUrl::StrictMode);
            QVERIFY2(link.isValid(), qPrintable(link.errorString()));
        }
    }

    // The recipient reaches the link with every sign outside an address's safe set
    // percent-encoded, and the link the mail program is given reads back the same.
    void recipientGoesIntoTheLinkEncoded_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("inLink");
        QTest::newRow("plain") << u" jean.dupont@exemple.fr "_qs << u"jean.dupont@exemple.fr"_qs;
        QTest::newRow("slash") << u"a/b@c.de"_qs << u"a%2Fb@c.de"_qs;
        QTest::newRow("equals") << u"a=b@c.de"_qs << u"a%3Db@c.de"_qs;
        // The brackets of an address literal are encoded, but the plus sign and the at sign stay
        // as they are.
        QTest::newRow("address literal") << u"a+b@[1.2.3.4]"_qs << u"a+b@%5B1.2.3.4%5D"_qs;
        QTest::newRow("kept signs") << u"o'neil!$*~_(x)@c.de"_qs << u"o'neil!$*~_(x)@c.de"_qs;
        QTest::newRow("accented letters")
            << u"jérôme@exemple.fr"_qs << u"j%C3%A9r%C3%B4me@exemple.fr"_qs;
    }
    void recipientGoesIntoTheLinkEncoded() {
        QFETCH(QString, recipient);
        QFETCH(QString, inLink);
        // The link is built only from recipients the check accepts, so a row refused there fails
        // here and not in the comparisons below.
        QVERIFY(!EmailComposition::recipientErrorKey(recipient));
        const QString text = EmailComposition::mailtoText(recipient, u"S"_qs, u"M"_qs);
        QCOMPARE(text, u"mailto:"_qs + inLink + u"?subject=S&body=M"_qs);
        const QUrl link(text, QUrl::StrictMode);
        QVERIFY2(link.isValid(), qPrintable(link.errorString()));
        // Writing the parsed link out again must give the same text, so QUrl neither encodes a
        // sign twice nor decodes one that has to stay encoded.
        QCOMPARE(link.toString(QUrl::FullyEncoded), text);
        // In a mailto link the path is the recipient, so decoding it must return what was typed,
        // less the blanks around it.
        QCOMPARE(link.path(QUrl::FullyDecoded), recipient.trimmed());
    }

    void encodesAllButTheUnreservedSigns() {
        // Other signs are encoded byte by byte from their UTF-8 form: é becomes C3 A9 and the dash
        // E2 80 94. Unlike in the recipient, the at sign and the plus sign are encoded here.
        QCOMPARE(EmailComposition::encodeComponent(u"aZ09-_.!~*'() é—\n,/:;?&=+#%@"_qs),
                 u"aZ09-_.!~*'()%20%C3%A9%E2%80%94%0A%2C%2F%3A%3B%3F%26%3D%2B%23%25%40"_qs);
        // Subject and body lose the blanks and line breaks at their ends, while the break between
        // L1 and L2 stays as %0A.
        QCOMPARE(EmailComposition::mailtoText(u" a@b.c "_qs, u"  Sujet é "_qs, u"\n L1\nL2 \n"_qs),
                 u"mailto:a@b.c?subject=Sujet%20%C3%A9&body=L1%0AL2"_qs);
    }

    void sizeTexts_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 KB") << qint64(2048) << u"2.0 KB"_qs;
        // Exactly 1048576 bytes still reads in kilobytes; megabytes start one byte later, so the
        // limit itself belongs to the smaller unit.
        QTest::newRow("one megabyte in KB") << qint64(1048576) << u"1024.0 KB"_qs;
        QTest::newRow("one byte more") << qint64(1048577) << u"1.0 MB"_qs;
        QTest::newRow("empty") << qint64(0) << u"0.0 KB"_qs;
    }
    void sizeTexts() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(EmailComposition::sizeText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestEmailComposition)
#include "tst_email_composition.moc"
