import QtQuick
import QtQuick.Dialogs
import Quillbrook.App

// The platform's own open-file dialog, for one existing file of the filters it is given, in
// the folder it is given. `answered` carries the file picked, or an empty URL when the dialog
// was closed without one.
FileDialog {
    id: dialog

    signal answered(url file)

    function ask() {
        open()
    }

    title: Tr.filePickerTitle
    fileMode: FileDialog.OpenFile
    onAccepted: dialog.answered(dialog.selectedFile)
    onRejected: dialog.answered("")
}
