pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App

// One line of the framework: its label in small grey text and its amount at the right, red
// for an amount that is taken off, semi-bold for a partial result.
QeLine {
    id: row

    property bool bold: false
    property bool negative: false

    labelColor: AppTheme.legible(ModuleColors.secondaryLabel, AppTheme.current.scaffold)
    amountWeight: row.bold ? Font.DemiBold : Font.Normal
    amountColor: row.negative ? AppTheme.legible(ModuleColors.increase, AppTheme.current.scaffold)
                              : AppTheme.current.strongText
}
