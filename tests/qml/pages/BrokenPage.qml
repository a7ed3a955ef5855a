import QtQuick

// Fails to build: it requires a property that no one gives.
Item {
    required property string neverGiven
}
