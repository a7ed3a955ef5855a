pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick

// The outlines of the import and e-mail dialogs' own icons by name, on the shared icons' grid.
QtObject {
    readonly property var glyphs: ({
        upload: "M5 18h14v2H5zM11 16V8.8l-3.6 3.6L6 11l6-6 6 6-1.4 1.4L13 8.8V16z",
        download: "M5 18h14v2H5zM11 4h2v7.2l3.6-3.6L18 9l-6 6-6-6 1.4-1.4 3.6 3.6z",
        warning: "M1 21h22L12 2zM13 18h-2v-2h2zM13 14h-2v-4h2z",
        email: "M20 4H4a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h16a2 2 0 0 0 2-2V6a2 2 0 0 0-2-2z"
               + "m0 4-8 5-8-5V6l8 5 8-5z",
        send: "M2 21l21-9L2 3v7l15 2-15 2z",
        arrowUpward: "M11 20V7.8l-5.6 5.6L4 12l8-8 8 8-1.4 1.4L13 7.8V20z",
        pdf: "M6 2h8l6 6v12a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2zm7 1.5V9h5.5z"
             + "M7 13h10v2H7zm0 4h7v2H7z"
    })
}
