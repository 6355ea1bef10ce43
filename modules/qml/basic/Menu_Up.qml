import QtQuick
import ".."

// The upper bar: global settings on the left, closing the program on the right.
Item {
    id: menuUp
    property bool settingsOpen: false
    signal settingsClicked
    // The pointer or the keyboard focus reached the options button: a click may follow.
    signal settingsApproached
    signal exitClicked

    width: 1000
    height: 32

    Image {
        anchors.fill: parent
        source: Skin.sourceListUpContainer
    }
    Button_2state {
        id: settingsButton
        objectName: "settingsButton"
        x: 10
        y: 4
        width: 30
        height: 24
        source0: menuUp.settingsOpen ? Skin.sourceApplicationSetting_1 : Skin.sourceApplicationSetting_0
        source1: Skin.sourceApplicationSetting_1
        clickSound: 2
        onClicked: menuUp.settingsClicked()
        onHotChanged: if (hot) menuUp.settingsApproached()
    }
    Button_2state {
        id: exitButton
        objectName: "exitButton"
        x: 960
        y: 4
        width: 30
        height: 24
        source0: Skin.sourceApplicationMinimize_0
        source1: Skin.sourceApplicationMinimize_1
        clickSound: -1
        onClicked: menuUp.exitClicked()
    }
}
