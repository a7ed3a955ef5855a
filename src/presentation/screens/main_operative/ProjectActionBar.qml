pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material
import Quillbrook.App

// The project screen's bottom bar: complete the project, or archive it and go home.
Rectangle {
    id: bar

    signal completeRequested
    signal archiveRequested

    objectName: "projectActionBar"
    implicitHeight: Math.max(56, row.implicitHeight + 12)
    color: AppTheme.current.surface

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.current.divider
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        ProjectActionButton {
            objectName: "completeProjectButton"
            Layout.maximumWidth: (bar.width - 32) / 2
            text: Tr.completeProject
            iconName: "checkCircle"
            tint: AppTheme.legible("#00897B", AppTheme.current.surface)
            onClicked: bar.completeRequested()
        }

        ProjectActionButton {
            objectName: "archiveProjectButton"
            Layout.maximumWidth: (bar.width - 32) / 2
            text: Tr.archiveFromMetrics
            iconName: "archive"
            tint: AppTheme.legible(AppTheme.dark ? "#B0BEC5" : "#607D8B", AppTheme.current.surface)
            onClicked: bar.archiveRequested()
        }
    }
}
