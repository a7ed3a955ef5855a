pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// The icons of the import and e-mail dialogs: their own (`DocumentIconOutlines`) or, for any
// other name, the shared ones.
AppIcon {
    id: icon

    property string glyph

    path: DocumentIconOutlines.glyphs[icon.glyph] ?? IconOutlines.paths[icon.glyph] ?? ""
}
