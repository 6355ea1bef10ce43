import QtQuick
import ".."

// The mouse's part of the scene. It keeps the interface the root calls; its pages are built in
// their own files.
Item {
    id: mainX7
    width: 1000
    height: 600

    property int lastPressKeyCode: 0
    property var _ProductLayoutStringList: []
    signal msg_KB(bool isDown, int usbCode)

    function initUI() {
    }
    function translateStrings(code) {
        _ProductLayoutStringList = Backend.buttonNames(code);
    }
    function setSkin() {
    }
    function playOnPowerOn() {
    }
    function relayKey(isDown, usbCode) {
        if (isDown)
            lastPressKeyCode = usbCode;
        msg_KB(isDown, usbCode);
    }
}
