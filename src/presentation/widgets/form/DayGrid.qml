// No bound component behaviour here: the month grid gives each day to its delegate through
// context properties, which a bound delegate cannot take on Qt 6.4.

import QtQuick
import QtQuick.Controls
import Quillbrook.App

// The days of the picker's month in weeks; days the picker does not offer are dimmed and
// cannot be tapped, days of the neighbouring months are left out.
MonthGrid {
    id: grid

    required property DatePickerState picker

    locale: grid.picker.locale
    year: grid.picker.shownYear
    month: grid.picker.shownMonth

    delegate: Item {
        id: cell

        // The grid counts months from 0, the picker from 1.
        readonly property bool inMonth: model.month === grid.month
        readonly property bool offered: grid.picker.offers(model.year, model.month + 1, model.day)
        readonly property bool selected: grid.picker.selected
                                         === grid.picker.isoOf(model.year, model.month + 1,
                                                               model.day)

        objectName: cell.inMonth ? "dayCell_" + model.day : ""
        implicitHeight: 40
        implicitWidth: 40
        opacity: cell.inMonth ? 1 : 0

        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            color: cell.selected ? AppTheme.current.primary : "transparent"
            border.width: model.today && !cell.selected ? 1 : 0
            border.color: AppTheme.current.primary
        }

        Label {
            anchors.centerIn: parent
            text: model.day
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: cell.selected ? AppTheme.current.onPrimary : AppTheme.current.strongText
            opacity: cell.offered ? 1 : 0.3
        }

        MouseArea {
            anchors.fill: parent
            enabled: cell.inMonth && cell.offered
            onClicked: grid.picker.select(model.year, model.month + 1, model.day)
        }
    }
}
