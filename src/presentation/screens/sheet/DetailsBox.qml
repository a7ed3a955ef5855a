pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App

// One light panel of a row card's details; what it holds is laid out top to bottom.
Rectangle {
    id: box

    default property alias content: column.data
    readonly property var decoration: AppTheme.defaultSectionDecoration()

    implicitHeight: column.implicitHeight + 16
    radius: box.decoration.radius
    color: AppTheme.current.dark ? AppTheme.current.fieldFill : box.decoration.color
    border.width: box.decoration.borderWidth
    border.color: AppTheme.current.dark ? AppTheme.current.border : box.decoration.borderColor

    ColumnLayout {
        id: column

        x: 8
        y: 8
        width: box.width - 16
        spacing: 6
    }
}
