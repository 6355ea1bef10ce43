pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The picture of the mouse on the key page, with the button chosen in the selector marked on
// it. What each button does is the key page's object's (Backend.buttons()).
Item {
    id: model
    width: 102
    height: 191

    // The button chosen in the selector, -1 for none.
    property int curKeyMatrix: -1

    // Where the buttons lie on the picture (fractions of its size); null where it shows none.
    // KEY 8 and KEY 9 sit on the right flank, across from the two thumb buttons.
    readonly property var spots: [[0.28, 0.13], [0.72, 0.13], [0.5, 0.245], [0.06, 0.49],
        [0.06, 0.59], [0.5, 0.43], [0.5, 0.72], [0.94, 0.49], [0.94, 0.59], null, null, null,
        null, null, null, null]
    // The buttons the picture does not draw, outlined as its thumb buttons are (x, y, width,
    // height as fractions).
    readonly property var outlines: [[0.91, 0.45, 0.06, 0.08], [0.91, 0.55, 0.06, 0.08]]
    readonly property var spot: curKeyMatrix >= 0 && curKeyMatrix < 16 ? spots[curKeyMatrix] : null

    Image {
        anchors.fill: parent
        source: Skin.sourceModel_X7_KeyDefine
    }
    Repeater {
        model: model.outlines
        Rectangle {
            required property var modelData
            x: modelData[0] * model.width
            y: modelData[1] * model.height
            width: modelData[2] * model.width
            height: modelData[3] * model.height
            radius: 2
            color: "transparent"
            border.width: 1
            border.color: Skin.colorDisable
        }
    }
    // The chosen button, marked on the picture.
    Rectangle {
        objectName: "buttonMark"
        visible: model.spot !== null
        width: 14
        height: 14
        radius: 7
        x: model.spot !== null ? model.spot[0] * model.width - width / 2 : 0
        y: model.spot !== null ? model.spot[1] * model.height - height / 2 : 0
        color: "transparent"
        border.width: 2
        border.color: Skin.color
        SequentialAnimation on opacity {
            running: model.spot !== null
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.3; duration: 700 }
            NumberAnimation { from: 0.3; to: 1; duration: 700 }
        }
    }
}
