/*
 * Checks the text form of the application's exceptions, their separation by type, and
 * describeException, which turns any caught exception into text. Other code reads this text form,
 * so its exact layout matters.
 */
#include "core/errors/app_exceptions.h"

#include <QtTest>

#include <stdexcept>

class TestAppExceptions : public QObject {
    Q_OBJECT

private slots:
    void textFormWithAndWithoutCause() {
        const AppDatabaseException bare(QStringLiteral("Failed to delete computation row"));
        // The prefix stays "AppException" for the derived class too. Without details, the brackets
        // are left out as well.
        QCOMPARE(bare.toString(), u"AppException: Failed to delete computation row");
        QVERIFY(!bare.details());

        const AppDatabaseException wrapped(QStringLiteral("Failed to insert computation row"),
                                           QStringLiteral("no such table: computation_rows"));
        QCOMPARE(wrapped.toString(), u"AppException: Failed to insert computation row "
                                     u"(no such table: computation_rows)");
        QCOMPARE(QString::fromUtf8(wrapped.what()), wrapped.toString());
    }

    // Callers tell a storage failure from an account failure by type alone.
    void subclassesAreCaughtByType() {
        // The storage handler comes first on purpose: if AppAuthException ever derived from
        // AppDatabaseException, it would be caught there and fail the test.
        try {
            throw AppAuthException(QStringLiteral("Invalid login credentials"));
        } catch (const AppDatabaseException&) {
            QFAIL("an account failure is not a storage failure");
        } catch (const AppAuthException& e) {
            QCOMPARE(e.message(), u"Invalid login credentials");
        }
    }

    void describesAnyCaughtFailure() {
        QCOMPARE(describeException(std::make_exception_ptr(std::runtime_error("disk I/O error"))),
                 u"disk I/O error");
        // An AppException is described by its full text form with the prefix, a standard exception
        // by its what() alone.
        QCOMPARE(describeException(std::make_exception_ptr(AppException(QStringLiteral("x")))),
                 u"AppException: x");
        // A thrown value that is no exception class carries no text, so a fixed one stands in.
        QCOMPARE(describeException(std::make_exception_ptr(42)), u"unknown error");
    }
};

QTEST_GUILESS_MAIN(TestAppExceptions)
#include "tst_app_exceptions.moc"
