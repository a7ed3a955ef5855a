#pragma once

#include "support/test_ceilings.h"

#include <QObject>
#include <QtQml/qqml.h>

/// The ceilings of the view tests' waits in this build, as the C++ tests scale theirs:
/// `tryCompare(item, "opened", true, Ceilings.ms(2000))`.
class TestCeilingsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ceilings)
    QML_SINGLETON
public:
    using QObject::QObject;

    /// A ceiling of `ceiling` milliseconds of a quiet debug build, in this build.
    Q_INVOKABLE static int ms(int ceiling) { return TestCeilings::ms(ceiling); }
};
