import QtQuick
import ".."

// One choice of a group; the owner sets isSelect, the button only reports the click.
Item {
    id: radio
    property bool isSelect: false
    property string chkStr: ""
    property int index: 0
    signal clicked(int index)

    implicitWidth: mark.width + (chkStr !== "" ? label.implicitWidth + 6 : 0)
    implicitHeight: Math.max(14, label.implicitHeight)
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function activate() {
        Backend.playSound(4);
        clicked(index);
    }

    Rectangle {
        id: mark
        width: 14
        height: 14
        radius: 7
        anchors.verticalCenter: parent.verticalCenter
        color: "transparent"
        border.width: 1
        border.color: radio.isSelect || mouseArea.containsMouse || radio.activeFocus
                      ? Skin.color : Skin.colorEnable
        Rectangle {
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 3
            visible: radio.isSelect
            color: Skin.color
        }
    }
    Text {
        id: label
        anchors.left: mark.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        // Within a width the owner sets, a long word shrinks rather than runs past it.
        width: Math.max(0, radio.width - mark.width - 6)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        text: radio.chkStr
        color: radio.isSelect || mouseArea.containsMouse || radio.activeFocus
               ? Skin.color : Skin.colorEnable
        font.family: Skin.fontFamily
        font.pixelSize: Skin.textSize
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: radio.activate()
    }
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
}
