pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// What the home page shows when its load failed: the failure and a way to try again.
LoadFailurePanel {
    screenName: "welcome"
}
