import QtQuick
import ".."

// The lower bar: "ALL RESET" and "ALL SAVE" for every page at once.
Item {
    id: menuDown
    signal btnTotalResetClicked
    signal btnTotalApplyClicked

    width: 1000
    height: 46

    // The buttons sit on the raised right part of the bar picture, from here to its right end.
    readonly property real panelLeft: 625
    readonly property real panelRight: 985
    readonly property alias buttonRow: row
    // The two captions share what the buttons leave of the panel: a short one leaves the rest
    // to the other, so both stay on one line where they fit together; where they do not, each
    // keeps to half, wrapped onto two lines, then shrunk.
    readonly property real labelsWidth: width - rowRightMargin - panelLeft - 2 * 30
                                        - 4 * row.spacing - gap.width
    readonly property real labelWidth: labelsWidth / 2
    function shareFor(other) {
        return Math.max(menuDown.labelWidth, menuDown.labelsWidth - other.implicitWidth);
    }
    readonly property real rowRightMargin: 40

    function setSkin() {
    }

    component BarLabel: SkinLabel {
        property real maxWidth: 100
        width: Math.min(implicitWidth, maxWidth)
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        lineHeight: 0.9
        sizeStep: 1
        font.bold: true
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceListDnContainer
    }
    Row {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: menuDown.rowRightMargin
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
            // The root asks first, then protects the view while the pages reset.
            onClicked: menuDown.btnTotalResetClicked()
        }
        BarLabel {
            id: resetLabel
            maxWidth: menuDown.shareFor(saveLabel)
            height: menuDown.height - 6
            objectName: "allResetLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: Skin.text(Strings.ALL_RESET)
            color: resetButton.hot ? Skin.color : Skin.colorEnable
            MouseArea {
                anchors.fill: parent
                onClicked: resetButton.activate()
            }
        }
        Item {
            id: gap
            width: 16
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
        BarLabel {
            id: saveLabel
            maxWidth: menuDown.shareFor(resetLabel)
            height: menuDown.height - 6
            objectName: "allSaveLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: Skin.text(Strings.ALL_SAVE)
            color: saveButton.hot ? Skin.color : Skin.colorEnable
            MouseArea {
                anchors.fill: parent
                onClicked: saveButton.activate()
            }
        }
    }
}
