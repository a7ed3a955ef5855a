import QtQuick

Rectangle {
    property string label: "plain"

    objectName: "plainPage"
    color: "white"
}
