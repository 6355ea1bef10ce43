import QtQuick
import ".."

// Key capture field. A click (or Space/Enter when focused) clears the key and arms the field;
// the next key event from the key capture then sets the key. A key without a name stays empty.
Item {
    id: keyInput
    property int keycodeUSB: 0
    property bool isArmed: false
    // Usage of the key that armed the field from the keyboard: its own events are not a capture.
    property int armingUsage: 0
    signal inputComplete(int usbCode)
    // The names the field shows and the capture accepts.
    readonly property KeyCodeString keyNames: KeyCodeString {}

    width: 151
    height: 23
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function keyName() {
        return keycodeUSB > 0 ? keyNames.keycodeTostr(keycodeUSB) : undefined;
    }
    function arm(usage) {
        Backend.playSound(4);
        keycodeUSB = 0;
        isArmed = !isArmed;
        armingUsage = isArmed ? usage : 0;
    }
    function detectKeyboard(isDown, usbCode) {
        if (!isArmed)
            return;
        if (armingUsage !== 0 && usbCode === armingUsage) {
            if (!isDown)
                armingUsage = 0;
            return;
        }
        isArmed = false;
        armingUsage = 0;
        keycodeUSB = keyNames.keycodeTostr(usbCode) !== undefined ? usbCode : 0;
        inputComplete(keycodeUSB);
    }
    function setKeycodeUSB(keycode) {
        isArmed = false;
        armingUsage = 0;
        keycodeUSB = keycode < 0 ? 0 : keycode;
    }

    BorderImage {
        anchors.fill: parent
        source: Skin.sourceBtnFrame
        border { left: 6; right: 6; top: 6; bottom: 6 }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 2
        color: Skin.color
        visible: keyInput.isArmed
        SequentialAnimation on opacity {
            running: keyInput.isArmed
            loops: Animation.Infinite
            NumberAnimation { from: 0.05; to: 0.25; duration: 500 }
            NumberAnimation { from: 0.25; to: 0.05; duration: 500 }
        }
    }
    SkinLabel {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        // A long prompt shrinks to fit before it is cut.
        fontSizeMode: Text.HorizontalFit
        elide: Text.ElideRight
        text: {
            const name = keyInput.keyName();
            return Skin.text(Strings.KEY_PREFIX) + "【 "
                    + (name !== undefined ? name : Skin.text(Strings.NO_KEY)) + " 】";
        }
        color: keyInput.isArmed || area.containsMouse || keyInput.activeFocus
               ? Skin.color : Skin.colorEnable
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            keyInput.forceActiveFocus();
            keyInput.arm(0);
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: keyInput.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }
    Keys.onPressed: event => {
        if (event.isAutoRepeat)
            return;
        // The key that arms the field, by its name in the key-name table, so that its own
        // capture events are told apart.
        let name = "";
        if (event.key === Qt.Key_Space)
            name = "Space";
        else if (event.key === Qt.Key_Return)
            name = "Enter";
        else if (event.key === Qt.Key_Enter)
            name = (event.modifiers & Qt.KeypadModifier) ? "KP Enter" : "Enter";
        else
            return;
        const usage = keyNames.strTokeycode(name);
        arm(usage !== undefined ? usage : 0);
        event.accepted = true;
    }
}
