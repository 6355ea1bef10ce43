pragma ComponentBehavior: Bound
import QtQuick
import ".."

// A row of filler images over a base image, for the 8- and 11-position sliders. A release at x
// picks a position; arrows, Home and End move it from the keyboard.
Item {
    id: slider
    property int fillerCount: 7
    property int fillerWidth: 20
    property int pitch: 19
    // false: position p fills the first p fillers (0..count); true: it fills fillers 0..p.
    property bool fillFromZero: false
    property int position: maxPosition
    readonly property int maxPosition: fillFromZero ? fillerCount - 1 : fillerCount
    property url sourceBase
    property url sourceFilled
    property url sourceEmpty
    signal sliderClicked(int position)

    width: (fillerCount - 1) * pitch + fillerWidth
    height: 14
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        position = Math.max(0, Math.min(maxPosition, index));
    }
    function getCurIndex() {
        return position;
    }
    function positionAt(x) {
        const clamped = Math.max(0, Math.min(width - 1, x));
        const raw = Math.ceil(fillerCount * clamped / (width - 1));
        return fillFromZero ? Math.max(0, raw - 1) : raw;
    }
    function isFilled(index, pos) {
        return fillFromZero ? index <= pos : index < pos;
    }
    function choose(pos) {
        position = Math.max(0, Math.min(maxPosition, pos));
        sliderClicked(position);
    }

    Image {
        anchors.fill: parent
        source: slider.sourceBase
    }
    Repeater {
        model: slider.fillerCount
        Image {
            required property int index
            x: index * slider.pitch
            y: 2
            width: slider.fillerWidth
            height: slider.height - 4
            source: slider.isFilled(index, mouseArea.pressed ? slider.positionAt(mouseArea.mouseX)
                                                             : slider.position)
                    ? slider.sourceFilled : slider.sourceEmpty
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        visible: slider.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 2
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: mouse => slider.choose(slider.positionAt(mouse.x))
    }
    Keys.onLeftPressed: choose(position - 1)
    Keys.onDownPressed: choose(position - 1)
    Keys.onRightPressed: choose(position + 1)
    Keys.onUpPressed: choose(position + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            choose(0);
            event.accepted = true;
        } else if (event.key === Qt.Key_End) {
            choose(maxPosition);
            event.accepted = true;
        }
    }
}
