import QtQuick
import ".."

// A word in brackets that does something when clicked, or with Space / Enter while it shows
// the keyboard focus (a frame around it).
SkinLabel {
    id: action
    signal activated

    function activate() {
        Backend.playSound(4);
        action.activated();
    }

    height: 23
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    activeFocusOnTab: true
    color: area.containsMouse || action.activeFocus ? Skin.color : Skin.colorEnable
    fontSizeMode: Text.HorizontalFit
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: action.activate()
    }
    Rectangle {
        anchors.fill: parent
        visible: action.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }
    Keys.onSpacePressed: action.activate()
    Keys.onReturnPressed: action.activate()
    Keys.onEnterPressed: action.activate()
}
