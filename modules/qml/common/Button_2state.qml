import QtQuick
import ".."

// Image button: idle and hovered images, a click sound, and the optional hover caption the
// pages use ("DEFAULT", "APPLY", ...). Space, Enter and Return click it when focused.
Item {
    id: button
    property url source0
    property url source1
    property alias mouse: mouseArea
    property string hoverText: ""
    // The item the caption has to stay inside (a panel edge): it moves sideways to fit, and
    // shrinks when even that is too narrow. Unset: centred under the button.
    property Item captionBounds: null
    readonly property alias caption: captionText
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
            Backend.playSound(clickSound);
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
    SkinLabel {
        id: captionText
        visible: button.hot && button.hoverText !== ""
        readonly property real room: button.captionBounds ? button.captionBounds.width : 1e6
        // Left edge of the bounds in the button's coordinates.
        readonly property real boundsLeft: button.captionBounds
                                           ? button.mapFromItem(button.captionBounds, 0, 0).x
                                             : -1e6
        width: Math.min(implicitWidth, room)
        x: Math.max(boundsLeft, Math.min(boundsLeft + room - width, (button.width - width) / 2))
        anchors.top: parent.bottom
        anchors.topMargin: 2
        fontSizeMode: Text.HorizontalFit
        text: button.hoverText
        sizeStep: -1
    }
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
}
