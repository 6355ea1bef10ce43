import QtQuick

// Image button: idle and hovered images, a click sound, and the optional hover caption the
// pages use ("DEFAULT", "APPLY", ...). Space, Enter and Return click it when focused.
Item {
    id: button
    property url source0
    property url source1
    property alias mouse: mouseArea
    property string hoverText: ""
    // Sound played on a click; -1 for none.
    property int clickSound: 4
    readonly property bool hot: mouseArea.containsMouse || activeFocus
    signal clicked

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight
    opacity: !enabled || mouseArea.pressed ? 0.2 : 1.0
    activeFocusOnTab: true

    function activate() {
        if (clickSound >= 0)
            playSound(clickSound);
        clicked();
    }

    Image {
        id: image
        anchors.fill: parent
        source: button.hot ? button.source1 : button.source0
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.activate()
    }
    Text {
        visible: button.hot && button.hoverText !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 2
        text: button.hoverText
        color: globalSetting_color
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size - 1
    }
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
}
