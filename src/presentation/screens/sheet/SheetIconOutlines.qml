pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick

// The outlines of the takeoff sheet's icons by name, on the shared icons' grid. Held once for
// the whole run rather than by every row's icons.
QtObject {
    readonly property var glyphs: ({
        undo: "M12.5 8c-2.6 0-5 1-6.9 2.6L2 7v9h9l-3.6-3.6c1.4-1.2 3.2-1.9 5.1-1.9 3.5 0 6.5 2.3 7.6 5.5l2.4-.8C21 11 17.1 8 12.5 8z",
        redo: "M18.4 10.6C16.5 9 14.1 8 11.5 8 6.9 8 3 11 1.6 15.2l2.4.8c1-3.2 4-5.5 7.5-5.5 1.9 0 3.7.7 5.1 1.9L13 16h9V7z",
        add: "M11 5h2v6h6v2h-6v6h-2v-6H5v-2h6z",
        search: "M15.5 14h-.8l-.3-.3A6.5 6.5 0 1 0 14 15.5l.3.3v.8l5 5 1.5-1.5zM9.5 14a4.5 4.5 0 1 1 0-9 4.5 4.5 0 0 1 0 9z",
        close: "M19 6.4 17.6 5 12 10.6 6.4 5 5 6.4 10.6 12 5 17.6 6.4 19 12 13.4 17.6 19 19 17.6 13.4 12z",
        more: "M12 8a2 2 0 1 0 0-4 2 2 0 0 0 0 4zm0 2a2 2 0 1 0 0 4 2 2 0 0 0 0-4zm0 6a2 2 0 1 0 0 4 2 2 0 0 0 0-4z",
        folder: "M10 4H4c-1.1 0-2 .9-2 2v12c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V8c0-1.1-.9-2-2-2h-8z",
        sum: "M18 4H6v2l6.5 6L6 18v2h12v-3h-7l5-5-5-5h7z",
        expandMore: "M16.6 8.6 12 13.2 7.4 8.6 6 10l6 6 6-6z",
        expandLess: "M12 8l-6 6 1.4 1.4 4.6-4.6 4.6 4.6L18 14z",
        place: "M12 2C8.1 2 5 5.1 5 9c0 5.3 7 13 7 13s7-7.7 7-13c0-3.9-3.1-7-7-7zm0 9.5a2.5 2.5 0 1 1 0-5 2.5 2.5 0 0 1 0 5z",
        percent: "M7.5 11a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7zm0-5a1.5 1.5 0 1 1 0 3 1.5 1.5 0 0 1 0-3zM16.5 13a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7zm0 5a1.5 1.5 0 1 1 0-3 1.5 1.5 0 0 1 0 3zM5.4 20 4 18.6 18.6 4 20 5.4z",
        dashboard: "M4 4h7v9H4zM13 4h7v5h-7zM13 11h7v9h-7zM4 15h7v5H4z",
        table: "M3 3h18v18H3zM5 5v4h6V5zm8 0v4h6V5zM5 11v4h6v-4zm8 0v4h6v-4zM5 17v2h6v-2zm8 0v2h6v-2z",
        link: "M3.9 12c0-1.7 1.4-3.1 3.1-3.1h4V7H7a5 5 0 0 0 0 10h4v-1.9H7c-1.7 0-3.1-1.4-3.1-3.1zM8 13h8v-2H8zm9-6h-4v1.9h4c1.7 0 3.1 1.4 3.1 3.1s-1.4 3.1-3.1 3.1h-4V17h4a5 5 0 0 0 0-10z",
        note: "M14 2H6c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V8zM16 18H8v-2h8zm0-4H8v-2h8zm-3-5V3.5L18.5 9z",
        minusCircle: "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm5 11H7v-2h10z",
        copy: "M16 1H4c-1.1 0-2 .9-2 2v14h2V3h12zm3 4H8c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h11c1.1 0 2-.9 2-2V7c0-1.1-.9-2-2-2zm0 16H8V7h11z",
        selectAll: "M3 5h2V3c-1.1 0-2 .9-2 2zm0 8h2v-2H3zm4 8h2v-2H7zM3 9h2V7H3zm10-6h-2v2h2zm6 0v2h2c0-1.1-.9-2-2-2zM5 21v-2H3c0 1.1.9 2 2 2zm-2-4h2v-2H3zM9 3H7v2h2zm2 18h2v-2h-2zm8-8h2v-2h-2zm0 8c1.1 0 2-.9 2-2h-2zm0-12h2V7h-2zm0 8h2v-2h-2zm-4 4h2v-2h-2zm0-16h2V3h-2zM7 17h10V7H7zm2-8h6v6H9z",
        deselect: "M3 13h2v-2H3zm4 8h2v-2H7zm6-18h-2v2h2zm6 0v2h2c0-1.1-.9-2-2-2zM5 21v-2H3c0 1.1.9 2 2 2zm-2-4h2v-2H3zM11 21h2v-2h-2zm8-8h2v-2h-2zm0-4h2V7h-2zm0 8h2v-2h-2zm-4 4h2v-2h-2zM2.8 2.8 1.4 4.2 19.8 22.6l1.4-1.4z",
        checklist: "M22 7h-9v2h9zm0 8h-9v2h9zM5.5 11 2 7.5l1.4-1.4 2.1 2.1 4.2-4.2 1.4 1.4zm0 8L2 15.5l1.4-1.4 2.1 2.1 4.2-4.2 1.4 1.4z",
        checkBox: "M19 3H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2-2zm-9 14-5-5 1.4-1.4 3.6 3.6 7.6-7.6L19 8z",
        checkBoxOff: "M19 5v14H5V5zm0-2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2-2z",
        arrowDown: "M20 12l-1.4-1.4-5.6 5.6V4h-2v12.2l-5.6-5.6L4 12l8 8z",
        calculator: "M5 2h14v20H5zM7 4h10v4H7zM7 10h2.5v2.5H7zm3.75 0h2.5v2.5h-2.5zm3.75 0H17v2.5"
                    + "h-2.5zM7 14h2.5v2.5H7zm3.75 0h2.5v2.5h-2.5zm3.75 0H17v2.5h-2.5zM7 18h2.5v2H7z"
                    + "m3.75 0h2.5v2h-2.5zm3.75 0H17v2h-2.5z",
        info: "M12 2a10 10 0 1 0 0.001 0zM11 10h2v7h-2zM11 6.5h2v2h-2z",
        pieChart: "M11 2v20a10 10 0 0 1 0-20zM13 2v9h9a10 10 0 0 0-9-9zM13 13v9a10 10 0 0 0 9-9z",
        calendar: "M4 4h16v17H4zM6 9v10h12V9zM7 2h2v4H7zM15 2h2v4h-2z"
    })
}
