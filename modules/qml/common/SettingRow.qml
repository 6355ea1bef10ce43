import QtQuick
import ".."

// One row of a settings page: a field label on the left (shrunk to its column when a language's
// word is too long for it) and the control the owner places at controlX.
Item {
    id: row
    property string label: ""
    readonly property int controlX: 170
    readonly property alias labelItem: labelText

    width: parent ? parent.width : 340
    height: 23

    SkinLabel {
        id: labelText
        x: 20
        width: row.controlX - x - 6
        height: row.height
        verticalAlignment: Text.AlignVCenter
        text: row.label
        color: Skin.colorDisable
        fontSizeMode: Text.HorizontalFit
    }
}
