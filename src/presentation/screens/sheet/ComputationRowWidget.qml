pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The card of one row: the header line (selection box, "#n" handle, description, total and
// badges, row menu), the classification line (category, section, zone, custom note, details)
// and, while open, the details. Every edit sends one field of the row; a field without the
// focus always shows the row as the sheet holds it now.
Rectangle {
    id: card

    required property ComputationTableController controller
    property string rowId
    property string orderText
    property string description
    property string category
    property bool categoryLocked: false
    property string customNote
    property string sectionName
    property string sectionLabel
    property string zoneName
    property string amountText
    property string quantityText
    property string multiplierText
    property bool hasNegativeMultiplier: false
    property bool hasNotes: false
    property bool isLinkedToPrice: false
    property string accessibleName
    // A certificate covers the row: its mark shows the certificate ("SAL 2") and its figures
    // read as locked.
    property bool certified: false
    property string certificateLabel
    property string certificateText
    property bool selectionMode: false
    property bool selected: false
    property bool expanded: false
    property bool lifted: false
    // The details part, shown while the card is open: the card's own details editor unless a
    // host puts another in its place.
    property Component detailsComponent: null

    readonly property color accent: card.controller.categoryColor(card.category)

    signal dragStarted(real sceneY)
    signal dragMoved(real sceneY)
    signal dragEnded(real sceneY)
    signal deleteRequested

    objectName: "rowCard"
    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: AppTheme.current.surface
    border.width: card.lifted ? 2 : 1
    border.color: card.lifted ? "#1E88E5" : Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.2)
    Accessible.name: card.accessibleName

    Rectangle {
        // The shadow: deeper while the details are open or the card is lifted.
        z: -1
        anchors.fill: parent
        anchors.topMargin: card.expanded || card.lifted ? 3 : 1
        anchors.bottomMargin: card.expanded || card.lifted ? -3 : -1
        radius: card.radius
        color: card.expanded || card.lifted ? "#26000000" : "#14000000"
    }

    Rectangle {
        x: 0
        width: 3
        height: parent.height
        radius: 1.5
        color: card.accent
    }

    ColumnLayout {
        id: content

        x: 11
        y: 8
        width: parent.width - 19
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            CheckBox {
                objectName: "rowSelect"
                visible: card.selectionMode
                checked: card.selected
                padding: 0
                onToggled: card.controller.rows.setSelected(card.rowId, checked)
            }

            Rectangle {
                objectName: "rowHandle"
                implicitWidth: orderLabel.implicitWidth + 14
                implicitHeight: 24
                radius: 12
                color: card.accent

                Label {
                    id: orderLabel

                    anchors.centerIn: parent
                    text: card.orderText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: AppTheme.textOn(card.accent)
                }

                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    onPressed: mouse => card.dragStarted(mapToItem(null, mouse.x, mouse.y).y)
                    onPositionChanged: mouse => card.dragMoved(mapToItem(null, mouse.x, mouse.y).y)
                    onReleased: mouse => card.dragEnded(mapToItem(null, mouse.x, mouse.y).y)
                }
            }

            TextField {
                id: descriptionField

                objectName: "descriptionField"
                Layout.fillWidth: true
                // The style's grey for a switched-off field is too faint to read on a read-only
                // sheet: the fields of a disabled sheet take the softer of the theme's inks.
                color: enabled ? Material.foreground : AppTheme.current.fieldLabel
                placeholderText: Tr.description
                placeholderTextColor: AppTheme.current.fieldHint
                readOnly: card.categoryLocked || card.certified
                selectByMouse: true
                font.pixelSize: 14
                onTextEdited: card.controller.setDescription(card.rowId, text)
                // At rest a long description shows its beginning, not the end it was typed to.
                onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
                onTextChanged: if (!activeFocus) cursorPosition = 0

                // Without the focus the field shows the row's description as the sheet holds
                // it; while the user types, it keeps what was typed.
                Binding on text {
                    when: !descriptionField.activeFocus
                    value: card.description
                    restoreMode: Binding.RestoreNone
                }

                // A certified row's description reads greyed, as its locked figures do.
                Binding on color {
                    when: card.certified
                    value: AppTheme.current.fieldLabel
                }
            }

            ColumnLayout {
                id: figures

                // The widest amount the sheet admits leaves the description its room: the
                // figures shrink to their share of the line rather than push it out.
                Layout.fillWidth: false
                Layout.maximumWidth: Math.max(110, content.width * 0.4)
                spacing: 2

                Label {
                    objectName: "rowAmount"
                    Layout.alignment: Qt.AlignRight
                    Layout.maximumWidth: figures.Layout.maximumWidth
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    text: card.amountText
                    textFormat: Text.PlainText
                    font.weight: Font.Bold
                    font.pixelSize: 14
                    color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                }

                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: 4

                    Row {
                        objectName: "rowCertifiedMark"
                        visible: card.certified
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: card.certificateText

                        SheetIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "lock"
                            size: 13
                            color: "#2E7D32"
                        }

                        Label {
                            objectName: "rowCertificateLabel"
                            text: card.certificateLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: AppTheme.legible("#2E7D32", AppTheme.current.surface)
                        }

                        HoverHandler {
                            id: certificateHover
                        }

                        ToolTip.visible: certificateHover.hovered
                        ToolTip.text: card.certificateText
                        ToolTip.delay: AppTheme.tooltipDelay
                        ToolTip.timeout: AppTheme.tooltipTimeout
                    }

                    SheetIcon {
                        visible: card.isLinkedToPrice
                        glyph: "link"
                        size: 14
                        color: "#009688"

                        HoverHandler {
                            id: linkHover
                        }

                        ToolTip.visible: linkHover.hovered
                        ToolTip.text: Tr.linkedPrice
                        ToolTip.delay: AppTheme.tooltipDelay
                        ToolTip.timeout: AppTheme.tooltipTimeout
                    }

                    SheetIcon {
                        visible: card.hasNegativeMultiplier
                        glyph: "minusCircle"
                        size: 14
                        color: AppTheme.failure
                    }

                    Label {
                        visible: card.multiplierText.length > 0
                        text: card.multiplierText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: "#8E24AA"
                    }

                    SheetIcon {
                        visible: card.hasNotes
                        glyph: "note"
                        size: 14
                        color: AppTheme.current.fieldLabel
                    }

                    Label {
                        objectName: "rowQuantity"
                        // What is left of the figures' share after the marks before it.
                        width: Math.min(implicitWidth, Math.max(0, figures.Layout.maximumWidth - x))
                        horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        text: card.quantityText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: card.hasNegativeMultiplier ? AppTheme.failure : AppTheme.current.fieldLabel
                    }
                }
            }

            SheetToolButton {
                id: rowMenuButton

                objectName: "rowMenu"
                implicitWidth: 32
                glyph: "more"
                iconColor: AppTheme.current.fieldLabel
                onClicked: rowMenu.open()

                AppMenu {
                    id: rowMenu

                    x: rowMenuButton.width - width
                    y: rowMenuButton.height

                    CardMenuItem {
                        objectName: "rowDuplicate"
                        text: Tr.duplicate
                        glyph: "copyFilled"
                        glyphColor: AppTheme.legible("#009688", AppTheme.current.surface)
                        onTriggered: card.controller.duplicate(card.rowId)
                    }

                    CardMenuItem {
                        objectName: "rowDuplicateEmpty"
                        text: Tr.duplicateEmpty
                        glyph: "copy"
                        onTriggered: card.controller.duplicateEmpty(card.rowId)
                    }

                    CardMenuItem {
                        id: deleteEntry

                        objectName: "rowDelete"
                        text: Tr["delete"]
                        glyph: "trash"
                        glyphColor: deleteEntry.ink
                        ink: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
                        onTriggered: card.deleteRequested()
                    }
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6

            CategoryDropdown {
                objectName: "categoryChip"
                value: card.category
                choices: card.controller.categoryChoices
                locked: card.categoryLocked || card.certified
                onChosen: category => card.controller.setCategory(card.rowId, category)
            }

            SectionChip {
                objectName: "sectionChip"
                sectionName: card.sectionName
                sectionLabel: card.sectionLabel
                sectionColor: card.controller.sectionColor(card.sectionName)
                choices: card.controller.sectionChoices
                onChosen: name => card.controller.setSection(card.rowId, name)
            }

            ZoneChip {
                objectName: "zoneChip"
                rowId: card.rowId
                zoneName: card.zoneName
                controller: card.controller
            }

            TextField {
                id: noteField

                objectName: "customNoteField"
                visible: card.category === "custom_note"
                color: enabled ? Material.foreground : AppTheme.current.fieldLabel
                width: 150
                placeholderText: Tr.customNote
                placeholderTextColor: AppTheme.current.fieldHint
                font.pixelSize: 12
                onTextEdited: card.controller.setCustomNote(card.rowId, text)
                onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
                onTextChanged: if (!activeFocus) cursorPosition = 0

                Binding on text {
                    when: !noteField.activeFocus
                    value: card.customNote
                    restoreMode: Binding.RestoreNone
                }
            }

            SheetChip {
                objectName: "detailsChip"
                text: Tr.details
                trailingGlyph: card.expanded ? "expandLess" : "expandMore"
                tint: AppTheme.current.fieldLabel
                onClicked: card.controller.rows.toggleExpanded(card.rowId)
            }
        }

        // A host's own details, in place of the card's editor.
        Loader {
            objectName: "hostDetails"
            Layout.fillWidth: true
            active: card.expanded && card.detailsComponent !== null
            visible: active
            sourceComponent: card.detailsComponent
        }

        // The card's own details editor, loaded from its file: a component of this file could
        // not be built inside the loader.
        Loader {
            id: ownDetails

            objectName: "rowDetails"
            Layout.fillWidth: true
            active: card.expanded && card.detailsComponent === null
            visible: active
            source: "RowDetailsEditor.qml"
        }

        Binding {
            target: ownDetails.item
            property: "controller"
            value: card.controller
            when: ownDetails.status === Loader.Ready
        }

        Binding {
            target: ownDetails.item
            property: "rowId"
            value: card.rowId
            when: ownDetails.status === Loader.Ready
        }
    }
}
