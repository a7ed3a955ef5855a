pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// The icons of the takeoff sheet, drawn as the shared icons are, on a 24-unit grid.
AppIcon {
    id: icon

    // One of the names in `SheetIconOutlines.glyphs`.
    property string glyph

    path: SheetIconOutlines.glyphs[icon.glyph] ?? ""
}
