import QtQuick
import ".."

// On/off choice: a check image and its label. Toggles on click, Space or Enter.
Item {
    id: checkbox
    property bool isSelect: false
    property string chkStr: ""
    signal clicked(bool isSelect)

    implicitWidth: box.width + (chkStr !== "" ? label.implicitWidth + 6 : 0)
    implicitHeight: Math.max(16, label.implicitHeight)
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function toggle() {
        Backend.playSound(4);
        isSelect = !isSelect;
        clicked(isSelect);
    }

    Image {
        id: box
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        source: checkbox.isSelect ? Skin.sourceCheckbox_1 : Skin.sourceCheckbox_0
    }
    SkinLabel {
        id: label
        anchors.left: box.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: checkbox.chkStr
        color: mouseArea.containsMouse || checkbox.activeFocus
               ? Skin.color : Skin.colorEnable
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: checkbox.toggle()
    }
    Keys.onSpacePressed: toggle()
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()
}
