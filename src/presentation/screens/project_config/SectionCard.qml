pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A group of the set-up form's fields: a header with the icon in a tinted box and the title,
// the fields in a column 16 pixels below it.
Rectangle {
    id: card

    property string icon
    property string title
    default property alias children: body.data

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: AppTheme.current.surface
    border.color: AppTheme.current.border
    border.width: 1

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        RowLayout {
            spacing: 12

            Rectangle {
                readonly property color tint: AppTheme.current.primary

                implicitWidth: 34
                implicitHeight: 34
                radius: 8
                color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 18
                    color: AppTheme.current.primary
                }
            }

            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: 12
        }
    }
}
