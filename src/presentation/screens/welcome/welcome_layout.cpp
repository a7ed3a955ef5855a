/*
 * Picks the column's spacing by width, with both limits belonging to the narrower side.
 */
#include "presentation/screens/welcome/welcome_layout.h"

WelcomeLayout WelcomeLayout::forWidth(double width) {
    if (width > 900) {
        return {.wide = true, .sideMargin = 48, .bottomGap = 0};
    }
    return {.wide = false, .sideMargin = width > 600 ? 48.0 : 24.0, .bottomGap = 32};
}
