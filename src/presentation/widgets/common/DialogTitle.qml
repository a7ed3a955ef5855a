pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// A dialog's title, given as its header: it stands on the dialog's own surface, where
// Material's header draws a band of the Material dialog colour behind it.
Label {
    padding: 24
    bottomPadding: 0
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: AppTheme.dialogTitleSize
    font.weight: Font.DemiBold
    color: AppTheme.current.strongText
}
