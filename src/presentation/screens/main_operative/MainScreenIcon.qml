pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// The icons of the project screen, drawn as the shared icons are, on a 24-unit grid.
AppIcon {
    id: icon

    // One of the names in `glyphs` below.
    property string glyph

    readonly property var glyphs: ({
        // A padlock: the shackle with its opening, then the body.
        lock: "M7 10V7a5 5 0 0 1 10 0v3h1a1 1 0 0 1 1 1v9a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1v-9"
              + "a1 1 0 0 1 1-1zM9 10h6V7a3 3 0 0 0-6 0zM12 13.5a1.5 1.5 0 1 0 0.001 0z",
        // An envelope with its flap.
        mail: "M3 5h18a1 1 0 0 1 1 1v12a1 1 0 0 1-1 1H3a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1z"
              + "M4 8.2V17h16V8.2l-8 5.2z",
        // A grid of cells under a header row.
        table: "M3 4h18a1 1 0 0 1 1 1v14a1 1 0 0 1-1 1H3a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1z"
               + "M4 10v4h5v-4zM11 10v4h9v-4zM4 16v2h5v-2zM11 16v2h9v-2z"
    })

    path: icon.glyphs[icon.glyph] ?? ""
}
