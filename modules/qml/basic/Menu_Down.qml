import QtQuick
import ".."

// The lower bar: "ALL RESET" and "ALL SAVE" for every page at once.
Item {
    id: menuDown
    signal btnTotalResetClicked
    signal btnTotalApplyClicked

    width: 1000
    height: 46

    function setSkin() {
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceListDnContainer
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 2
        spacing: 10
        Button_2state {
            id: resetButton
            objectName: "allResetButton"
            width: 30
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            source0: Skin.sourceReset_0
            source1: Skin.sourceReset_1
            onClicked: {
                Backend.protect(800);
                menuDown.btnTotalResetClicked();
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Skin.text(Strings.ALL_RESET)
            color: resetButton.hot ? Skin.color : Skin.colorEnable
            font.family: Skin.fontFamily
            font.pixelSize: Skin.textSize + 1
            font.bold: true
            MouseArea {
                anchors.fill: parent
                onClicked: resetButton.activate()
            }
        }
        Item {
            width: 24
            height: 1
        }
        Button_2state {
            id: saveButton
            objectName: "allSaveButton"
            width: 30
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            source0: Skin.sourceApply_0
            source1: Skin.sourceApply_1
            onClicked: {
                Backend.protect(2000);
                menuDown.btnTotalApplyClicked();
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Skin.text(Strings.ALL_SAVE)
            color: saveButton.hot ? Skin.color : Skin.colorEnable
            font.family: Skin.fontFamily
            font.pixelSize: Skin.textSize + 1
            font.bold: true
            MouseArea {
                anchors.fill: parent
                onClicked: saveButton.activate()
            }
        }
    }
}
