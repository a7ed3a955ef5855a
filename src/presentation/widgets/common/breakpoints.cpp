/*
 * Sorts a width into a layout name, testing the larger limit first: 899 gives tablet, 900 gives
 * desktop.
 */
#include "presentation/widgets/common/breakpoints.h"

#include <cmath>

QString Breakpoints::layoutFor(double width) {
    if (std::isnan(width)) {
        return QStringLiteral("phone");
    }
    if (width >= desktop()) {
        return QStringLiteral("desktop");
    }
    if (width >= tablet()) {
        return QStringLiteral("tablet");
    }
    return QStringLiteral("phone");
}
