pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick

// The outlines of the shared icons by name, SVG path data on a 24-unit grid. Held once for the
// whole run rather than by every icon on screen.
QtObject {
    readonly property var paths: ({
        home: "M10.2 19.2v-4.6h3.6v4.6c0 .6.5 1 1 1h2.6c.6 0 1-.4 1-1v-6.4h1.7c.5 0 .7-.6.3-.9"
              + "l-7.7-6.9a1 1 0 0 0-1.4 0l-7.7 6.9c-.4.3-.2.9.3.9h1.7v6.4c0 .6.4 1 1 1h2.6"
              + "c.5 0 1-.4 1-1z",
        chevronLeft: "M14.7 6.3a1 1 0 0 0-1.4 0L8.3 11.3a1 1 0 0 0 0 1.4l5 5a1 1 0 1 0 1.4-1.4"
                     + "L10.4 12l4.3-4.3a1 1 0 0 0 0-1.4z",
        chevronRight: "M9.3 6.3a1 1 0 0 0 0 1.4l4.3 4.3-4.3 4.3a1 1 0 1 0 1.4 1.4l5-5"
                      + "a1 1 0 0 0 0-1.4l-5-5a1 1 0 0 0-1.4 0z",
        errorOutline: "M11 15h2v2h-2zM11 7h2v6h-2zM12 2a10 10 0 1 0 0.001 0zM12 4"
                      + "a8 8 0 1 1-0.001 0z",
        arrowForward: "M4 11h12.2l-5.6-5.6L12 4l8 8-8 8-1.4-1.4 5.6-5.6H4z",
        arrowBack: "M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z",
        // An eye: the outline, the iris as a ring and the pupil.
        visibility: "M12 5C7 5 3 8.5 1.5 12 3 15.5 7 19 12 19s9-3.5 10.5-7C21 8.5 17 5 12 5z"
                    + "M12 8a4 4 0 1 0 0.001 0zM12 10a2 2 0 1 0 0.001 0z",
        // The eye crossed out by a bar, which cuts through the filled parts.
        visibilityOff: "M12 5C7 5 3 8.5 1.5 12 3 15.5 7 19 12 19s9-3.5 10.5-7C21 8.5 17 5 12 5z"
                       + "M12 8a4 4 0 1 0 0.001 0zM12 10a2 2 0 1 0 0.001 0z"
                       + "M3.4 2.6 21.4 20.6 20 22 2 4z",
        personAdd: "M9 4a4 4 0 1 0 0.001 0zM1 20c0-3.3 4-5 8-5s8 1.7 8 5v1H1z"
                   + "M19 7h2v3h3v2h-3v3h-2v-3h-3v-2h3z",
        // A drafting compass: the hinge with its hole and the two legs.
        architecture: "M11 1.5h2v2.3h-2zM12 3.8a3.2 3.2 0 1 0 0.001 0zM12 5.7a1.3 1.3 0 1 0 0.001 0z"
                      + "M10.4 9.9 12 10.4 7.4 21.2 5.4 20.3zM13.6 9.9 12 10.4 16.6 21.2 18.6 20.3z",
        person: "M12 4a4 4 0 1 0 0.001 0zM4 20c0-3.3 4-5 8-5s8 1.7 8 5v1H4z",
        play: "M8 5v14l11-7z",
        add: "M11 5h2v6h6v2h-6v6h-2v-6H5v-2h6z",
        // Four tiles of a board.
        dashboard: "M4 4h7v9H4zM13 4h7v5h-7zM13 11h7v9h-7zM4 15h7v5H4z",
        // A clock face with its hands.
        history: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0a7.3 7.3 0 1 1 -14.6 0z"
                 + "M11.2 7h1.6v4.6l3.4 2-0.8 1.4-4.2-2.5z",
        // A toothed wheel around a hole.
        settings: "M19.3 10 21.9 10.3 21.9 13.7 19.3 14 19 14.9 18.6 15.7 20.2 17.8 17.8 20.2"
                  + " 15.7 18.6 14.9 19 14 19.3 13.7 21.9 10.3 21.9 10 19.3 9.1 19 8.3 18.6"
                  + " 6.2 20.2 3.8 17.8 5.4 15.7 5 14.9 4.7 14 2.1 13.7 2.1 10.3 4.7 10 5 9.1"
                  + " 5.4 8.3 3.8 6.2 6.2 3.8 8.3 5.4 9.1 5 10 4.7 10.3 2.1 13.7 2.1 14 4.7"
                  + " 14.9 5 15.7 5.4 17.8 3.8 20.2 6.2 18.6 8.3 19 9.1z"
                  + "M9 12a3 3 0 1 1 6 0a3 3 0 1 1 -6 0z",
        // A globe: the rim and its two great circles as a cross.
        language: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0a7.3 7.3 0 1 1 -14.6 0z"
                  + "M11.2 4.7h1.6v6.5h6.5v1.6h-6.5v6.5h-1.6v-6.5H4.7v-1.6h6.5z",
        lightMode: "M8 12a4 4 0 1 1 8 0a4 4 0 1 1 -8 0zM18.5 12.9 21.5 12.9 21.5 11.1 18.5 11.1z"
                   + "M16 17.2 18.1 19.4 19.4 18.1 17.2 16zM11.1 18.5 11.1 21.5 12.9 21.5 12.9"
                   + " 18.5zM6.8 16 4.6 18.1 5.9 19.4 8 17.2zM5.5 11.1 2.5 11.1 2.5 12.9 5.5"
                   + " 12.9zM8 6.8 5.9 4.6 4.6 5.9 6.8 8zM12.9 5.5 12.9 2.5 11.1 2.5 11.1 5.5z"
                   + "M17.2 8 19.4 5.9 18.1 4.6 16 6.8z",
        darkMode: "M14 3a9 9 0 1 0 7 14.5A7.5 7.5 0 0 1 14 3z",
        // Half light, half dark: whatever the system shows.
        systemMode: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0a7.3 7.3 0 1 1 -14.6 0z"
                    + "M12 4.7a7.3 7.3 0 0 1 0 14.6z",
        // A coin.
        currency: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0a7.3 7.3 0 1 1 -14.6 0z"
                  + "M11.2 7h1.6v10h-1.6z",
        delete: "M9 3h6v2H9zM5 5h14v2H5zM7 8h10l-1 12H8z",
        star: "M12 2.8 14.5 9.4 21.5 9.7 16 14.1 17.9 20.9 12 17 6.1 20.9 8 14.1 2.5 9.7 9.5 9.4z",
        shield: "M12 2l8 3v6c0 5-3.4 9.3-8 11-4.6-1.7-8-6-8-11V5z",
        // A page with two lines of text cut out.
        document: "M6 2h8l5 5v15H6zM9 12h7v1.6H9zM9 16h7v1.6H9z",
        // Leaving through the door, and coming in.
        logout: "M4 4h8v2H6v12h6v2H4zM14 8l4 4-4 4v-3H9v-2h5z",
        login: "M12 4h8v16h-8v-2h6V6h-6zM10 8l4 4-4 4v-3H3v-2h7z",
        heart: "M12 20 4.2 12.3a4.6 4.6 0 0 1 7.8-5.6 4.6 4.6 0 0 1 7.8 5.6z",
        // The set-up form's sections and fields.
        locationPin: "M12 2a7 7 0 0 0-7 7c0 5.2 7 13 7 13s7-7.8 7-13a7 7 0 0 0-7-7z"
                     + "M12 6.5a2.5 2.5 0 1 0 0.001 0z",
        engineer: "M12 9.5a3.5 3.5 0 1 0 0.001 0zM5 20c0-3 3.1-4.6 7-4.6s7 1.6 7 4.6v1H5z"
                  + "M6.5 7.8a5.5 5.5 0 0 1 11 0h1.3v1.6H5.2V7.8zM11.2 2.5h1.6v2.8h-1.6z",
        business: "M3 21V4h10v4h8v13zM5 19h2v-2H5zM5 15h2v-2H5zM5 11h2V9H5zM5 7h2V5H5z"
                  + "M9 19h2v-2H9zM9 15h2v-2H9zM9 11h2V9H9zM9 7h2V5H9zM13 19h6V10h-6zM15 12h2v2h-2z"
                  + "M15 16h2v2h-2z",
        calendar: "M7 2h2v2h6V2h2v2h2a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V6"
                  + "a2 2 0 0 1 2-2h2zM5 9v11h14V9zM7 11h3v3H7z",
        arrowDropDown: "M7 10l5 5 5-5z",
        // The project lists and the recycle bin.
        // A box with its lid and a slot.
        archive: "M3 4h18v4H3zM4 9h16v11H4zM9 11h6v2H9z",
        checkCircle: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0"
                     + "a7.3 7.3 0 1 1 -14.6 0zM10.6 16.2 6.8 12.4 8 11.2 10.6 13.8 16 8.4 17.2 9.6z",
        // A page with a pencil across its corner.
        editNote: "M4 4h11v2H6v12h6v2H4zM8 8h6v1.6H8zM8 11.5h4v1.6H8z"
                  + "M18.6 10.4l2 2-6.4 6.4H12.2v-2z",
        edit: "M4 17.2V20h2.8l9.9-9.9-2.8-2.8zM18.7 8.1a1 1 0 0 0 0-1.4l-1.4-1.4a1 1 0 0 0-1.4 0"
              + "l-1.1 1.1 2.8 2.8z",
        folder: "M3 5h7l2 2h9v12H3z",
        folderOpen: "M3 5h7l2 2h7v3H7.5L5 17V7H3zM3 19l4-8h15l-4 8z",
        copy: "M8 7h11v14H8zM9.7 8.7v10.6h7.6V8.7zM5 3h11v2H7v11H5z",
        deleteForever: "M9 3h6v2H9zM5 5h14v2H5zM7 8h10l-1 12H8zM9.3 11.4 10.4 10.3 12 11.9"
                       + " 13.6 10.3 14.7 11.4 13.1 13 14.7 14.6 13.6 15.7 12 14.1 10.4 15.7"
                       + " 9.3 14.6 10.9 13z",
        deleteOutline: "M9 3h6v2H9zM5 5h14v2H5zM7 8h10l-1 12H8zM8.9 9.7l.7 8.6h4.8l.7-8.6z",
        // A circular arrow around a clock's hands.
        restore: "M13 3a9 9 0 0 0-9 9H1l4 4 4-4H6a7 7 0 1 1 2.1 5l-1.4 1.4A9 9 0 1 0 13 3z"
                 + "M12 8h1.6v4.2l3.4 2-.8 1.3-4.2-2.5z",
        // Three ticked lines.
        checklist: "M11 6h10v2H11zM11 11h10v2H11zM11 16h10v2H11zM3.5 7l1-1 1.2 1.2L8.4 4.5l1 1"
                   + "-3.7 3.7zM3.5 17l1-1 1.2 1.2 2.7-2.7 1 1-3.7 3.7zM4 10h4v4H4z",
        close: "M6.4 5 12 10.6 17.6 5 19 6.4 13.4 12 19 17.6 17.6 19 12 13.4 6.4 19 5 17.6"
               + " 10.6 12 5 6.4z",
        // A table of three rows.
        tableRows: "M3 4h18v16H3zM4.8 5.8v3.4h14.4V5.8zM4.8 10.9v2.2h14.4v-2.2zM4.8 14.8v3.4"
                   + "h14.4v-3.4z",
        openInNew: "M5 5h6v2H7v10h10v-4h2v6H5zM13 3h8v8h-2V6.4l-7.3 7.3-1.4-1.4L17.6 5H13z",
        // Row photos and the signature pad.
        camera: "M9 4h6l1.5 2H20a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V7"
                + "a1 1 0 0 1 1-1h3.5zM12 8.5a4 4 0 1 0 0.001 0zM12 10.5a2 2 0 1 0 0.001 0z",
        addPhoto: "M4 7h3.5L9 5h4v2H9.9L8.4 9H5v10h12v-6h2v6a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V8"
                  + "a1 1 0 0 1 1-1zM11 10.5a3.5 3.5 0 1 0 0.001 0zM11 12.3a1.7 1.7 0 1 0 0.001 0z"
                  + "M18 2h2v3h3v2h-3v3h-2V7h-3V5h3z",
        photoLibrary: "M7 3h13a1 1 0 0 1 1 1v13a1 1 0 0 1-1 1H7a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"
                      + "M8 5v9l3-3.5 2.5 3 3-4L19 14V5zM3 7h1.6v12.4H17V21H4a1 1 0 0 1-1-1z",
        brokenImage: "M4 4h16v7l-3-3-4 4-4-4-5 5zM4 15l5-5 4 4 4-4 3 3v7H4z",
        draw: "M3 17.2V21h3.8L17.8 10l-3.8-3.8zM20.7 7.1a1 1 0 0 0 0-1.4l-2.4-2.4a1 1 0 0 0-1.4 0"
              + "l-1.8 1.8 3.8 3.8z",
        refresh: "M17.6 6.4A8 8 0 1 0 19.7 14h-2.1a6 6 0 1 1-1.4-6.2L13 11h7V4z",
        // The contract-administration modules and the header above their panel.
        // A clipboard with its clip and two lines.
        clipboard: "M5 4h3v2h8V4h3v18H5zM7 8v12h10V8zM9 2h6v4H9zM9 11h6v1.6H9zM9 15h6v1.6H9z",
        // A long receipt torn off at the bottom, with three lines.
        receiptLong: "M6 2h12v20l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5-2 1.5zM8 4v14.5h8V4z"
                     + "M9.5 7h5v1.5h-5zM9.5 10.5h5v1.5h-5zM9.5 14h5v1.5h-5z",
        // Two arrows pointing away from each other.
        compareArrows: "M3 6.5h11v-3l5.5 4.5-5.5 4.5v-3H3zM21 14.5H10v-3L4.5 16l5.5 4.5v-3H21z",
        // A bank building: the pediment, four columns and the base.
        bank: "M12 2 21 7v2H3V7zM5 11h2v6H5zM9 11h2v6H9zM13 11h2v6h-2zM17 11h2v6h-2z"
              + "M3 18.5h18V21H3z",
        // A coin between a rising and a falling arrow.
        currencyExchange: "M4.5 3 8 7.5H5.7V14H3.3V7.5H1zM19.5 21 16 16.5h2.3V10h2.4v6.5H23z"
                          + "M7.5 12a4.5 4.5 0 1 1 9 0a4.5 4.5 0 1 1 -9 0z"
                          + "M9 12a3 3 0 1 1 6 0a3 3 0 1 1 -6 0zM11.3 9.3h1.4v5.4h-1.4z",
        barChart: "M4 13h3.5v7H4zM10.25 8h3.5v12h-3.5zM16.5 4H20v16h-3.5z",
        // Three sliders, each a rule with its knob.
        tune: "M3 5h9v2H3zM13 3h2v6h-2zM16 5h5v2h-5zM3 11h3v2H3zM7 9h2v6H7zM10 11h11v2H10z"
              + "M3 17h11v2H3zM15 15h2v6h-2zM18 17h3v2h-3z",
        // A table with its heading row and four cells.
        table: "M3 4h18v16H3zM4.8 9.6h6.3v4.2H4.8zM12.9 9.6h6.3v4.2h-6.3zM4.8 15.6h6.3v2.6H4.8z"
               + "M12.9 15.6h6.3v2.6h-6.3z"
    })
}
