import QtQuick
import "../common"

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
        source: sourceListDnContainer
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
            source0: sourceReset_0
            source1: sourceReset_1
            onClicked: {
                setProtectUI(800);
                menuDown.btnTotalResetClicked();
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[113]
            color: resetButton.hot ? globalSetting_color : globalSetting_color_enable
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size + 1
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
            source0: sourceApply_0
            source1: sourceApply_1
            onClicked: {
                setProtectUI(2000);
                menuDown.btnTotalApplyClicked();
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[114]
            color: saveButton.hot ? globalSetting_color : globalSetting_color_enable
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size + 1
            font.bold: true
            MouseArea {
                anchors.fill: parent
                onClicked: saveButton.activate()
            }
        }
    }
}
