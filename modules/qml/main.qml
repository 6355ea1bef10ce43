import QtQuick

// First scene: the root functions the backend calls, on a plain 1000 x 600 root.
Rectangle {
    id: root
    width: 1000
    height: 600
    color: "#20232a"
    visible: false

    function initUI() {
        console.log("scene initUI")
    }
    function run() {
        console.log("scene run")
        root.visible = true
    }
    function setProtectUI(interval) {
        ui_View.setEnabled(false)
        protectTimer.interval = Math.max(1, interval)
        protectTimer.restart()
    }
    function detectKeyboard(isDown, usbCode) {}
    function detectMouse(isDown, ravnCode, x, y) {}

    Timer {
        id: protectTimer
        onTriggered: ui_View.setEnabled(true)
    }
}
