import QtQuick
import ".."

// The window's word of what became of a change, without a box: for a moment after a change
// reached the mouse (flash), or for as long as the window waits for the mouse (hold). It lies
// in the lower bar's free part, in the user's colour on black or white, and takes no input.
Item {
    id: mark
    // What it says now, "" when it shows nothing.
    readonly property string text: label.text
    // The held text, shown again once a flash has passed.
    property string held: ""

    // Shows `text` until release().
    function hold(text) {
        mark.held = String(text);
        flashTimer.stop();
        mark.show(mark.held);
    }
    function release() {
        mark.held = "";
        if (!flashTimer.running)
            mark.show("");
    }
    // Shows `text` for a moment, then what is held (or nothing).
    function flash(text) {
        mark.show(String(text));
        flashTimer.restart();
    }
    function show(text) {
        label.text = text;
        if (text !== "")
            console.log("scene status " + text);
    }

    x: 190
    y: 600 - 46 + 10
    width: 420
    height: 28
    visible: label.text !== ""

    Timer {
        id: flashTimer
        interval: 2500
        onTriggered: mark.show(mark.held)
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(mark.width, label.implicitWidth + 24)
        height: mark.height
        radius: height / 2
        color: Skin.paper
        border.color: Skin.ink
        border.width: 1
    }
    SkinLabel {
        id: label
        objectName: "statusMarkText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, mark.width - 24)
        height: mark.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        color: Skin.ink
        font.bold: true
    }
}
