import QtQuick
import ".."

// One cell of the pick menu of ButtonGroupPro_8.
Rectangle {
    id: cell
    property int value: 0
    property bool highlighted: false
    signal clicked

    width: 46
    height: 16
    radius: 3
    color: "black"
    border.width: 1
    border.color: mouseArea.containsMouse || highlighted ? Skin.color : "transparent"

    SkinLabel {
        anchors.centerIn: parent
        text: cell.value === 0 ? "×" : String(cell.value)
        color: mouseArea.containsMouse || cell.highlighted ? Skin.color
                                                           : Skin.colorEnable
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: cell.clicked()
    }
}
