pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The country field: a text field whose options panel offers the listed countries that
// contain the text typed. A tap or Enter picks one; the form hears every edit and every pick.
FormTextField {
    id: field

    // The country the form holds; its option is shown emphasised.
    property string value

    signal countryChosen(string name)

    trailingIcon: "arrowDropDown"
    filter: InputFilterValidator {
        kind: InputFilterValidator.Kind.letters
    }
    readonly property alias optionsPanel: panel
    // A pick hides the options until the text is edited again.
    property bool picked: false

    onMoveDown: list.currentIndex = Math.min(list.currentIndex + 1, list.count - 1)
    onMoveUp: list.currentIndex = Math.max(list.currentIndex - 1, 0)
    onEdited: {
        field.picked = false
        list.currentIndex = 0
    }
    onAccepted: field.choose(options.nameAt(list.currentIndex))

    function choose(name) {
        if (name.length === 0) {
            return
        }
        field.text = name
        field.picked = true
        field.countryChosen(name)
    }

    // Coming into the field selects its whole text, so typing replaces it.
    Connections {
        target: field.input

        function onActiveFocusChanged() {
            if (field.input.activeFocus) {
                field.input.selectAll()
                field.picked = false
                list.currentIndex = 0
            }
        }
    }

    CountryOptionsModel {
        id: options

        query: field.text
        chosen: field.value
    }

    Popup {
        id: panel

        objectName: field.objectName + "Options"
        parent: field.input
        y: field.input.height + 2
        width: field.input.width
        height: Math.min(250, list.contentHeight + topPadding + bottomPadding)
        padding: 0
        margins: 0
        visible: field.input.activeFocus && options.count > 0 && !field.picked
        closePolicy: Popup.NoAutoClose
        focus: false
        // It goes at once, so a tap on the field below it reaches that field.
        enter: null
        exit: null
        Material.elevation: 4
        background: Rectangle {
            radius: 8
            color: AppTheme.current.surface
            border.color: AppTheme.current.border
        }

        ListView {
            id: list

            anchors.fill: parent
            clip: true
            // Lines are made only while the panel shows, and none ahead of time: the list
            // changes with every character typed.
            model: panel.visible ? options : null
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: ItemDelegate {
                id: option

                required property string name
                required property bool chosen
                required property int index

                objectName: "countryOption_" + option.name
                width: ListView.view.width
                height: 40
                focusPolicy: Qt.NoFocus
                highlighted: ListView.isCurrentItem
                background: Rectangle {
                    readonly property color primary: AppTheme.current.primary
                    readonly property color ink: AppTheme.current.strongText

                    color: option.chosen ? Qt.rgba(primary.r, primary.g, primary.b, 0.1)
                         : option.highlighted ? Qt.rgba(ink.r, ink.g, ink.b, 0.06)
                         : "transparent"
                }
                contentItem: Label {
                    text: option.name
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: option.chosen ? Font.Bold : Font.Normal
                    color: AppTheme.current.strongText
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                onClicked: field.choose(option.name)
            }
        }
    }
}
