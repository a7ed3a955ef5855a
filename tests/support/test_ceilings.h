#pragma once

// Every wait of a test ends as soon as the state it waits for is reached; its ceiling only says
// when to give up. The sanitizer build runs several times slower than the debug build, and CI
// may run on two cores that other work keeps busy, so each ceiling is the one a test names
// scaled by the build's factor (QB_TEST_CEILING_SCALE, set by tests/CMakeLists.txt). A passing
// test takes no longer for it; only a failing one waits longer before it says so.
//
// Every test file gets this header ahead of its own code (through the tests' precompiled header,
// or forced in when headers are not precompiled), so the QTRY_* macros and `waitUntil` below are
// the scaled ones everywhere.

#include <QtTest>

#include <utility>

#ifndef QB_TEST_CEILING_SCALE
#define QB_TEST_CEILING_SCALE 1
#endif

namespace TestCeilings {

inline constexpr int scale = QB_TEST_CEILING_SCALE;

/// A ceiling of `ms` milliseconds of a quiet debug build, in this build.
constexpr int ms(int ceiling) {
    return ceiling * scale;
}

/// A check inside the awaited expression has failed already: waiting on cannot mend it.
inline bool testFailed() {
    return QTest::runningTest() && QTest::currentTestFailed();
}

} // namespace TestCeilings

/// Handles events until `reached` holds; false once the scaled ceiling has passed.
template <typename Predicate> bool waitUntil(Predicate&& reached, int ceilingMs = 5000) {
    return QTest::qWaitFor(std::forward<Predicate>(reached), TestCeilings::ms(ceilingMs));
}

// The QTRY_* macros without a ceiling of their own expand to these, so redefining the forms
// with a ceiling scales both. Each waits for its condition, then checks it as its plain form
// does, so a failure reads as QVERIFY's or QCOMPARE's.
#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        (void)waitUntil(                                                                           \
            [&]() -> bool { return TestCeilings::testFailed() || static_cast<bool>(expr); },       \
            (timeout));                                                                            \
        QVERIFY(expr);                                                                             \
    } while (false)

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                \
    do {                                                                                           \
        (void)waitUntil(                                                                           \
            [&]() -> bool { return TestCeilings::testFailed() || static_cast<bool>(expr); },       \
            (timeout));                                                                            \
        QVERIFY2(expr, messageExpression);                                                         \
    } while (false)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                         \
    do {                                                                                           \
        (void)waitUntil(                                                                           \
            [&]() -> bool { return TestCeilings::testFailed() || (expr) == (expected); },          \
            (timeout));                                                                            \
        QCOMPARE(expr, expected);                                                                  \
    } while (false)

#undef QTRY_COMPARE_OP_WITH_TIMEOUT_IMPL
#define QTRY_COMPARE_OP_WITH_TIMEOUT_IMPL(left, right, op, opId, timeout)                          \
    do {                                                                                           \
        (void)waitUntil([&]() -> bool { return TestCeilings::testFailed() || (left)op(right); },   \
                        (timeout));                                                                \
        QCOMPARE_OP_IMPL(left, right, op, opId);                                                   \
    } while (false)
