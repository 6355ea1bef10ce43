import QtQuick
import ".."

// The colour bar inside the palette image: press or drag picks a colour; from the keyboard the
// arrows move along the bar.
Item {
    id: bar
    property real fraction: -1
    signal colorPicked(int r, int g, int b)

    width: 220
    height: 24
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function pickAt(f) {
        fraction = Math.max(0, Math.min(1, f));
        const c = ColorMath.bandColor(fraction);
        colorPicked(c[0], c[1], c[2]);
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceDraw_palette
    }
    Rectangle {
        id: gradientArea
        anchors.fill: parent
        anchors.margins: 5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.000; color: ColorMath.barStops[0] }
            GradientStop { position: 0.125; color: ColorMath.barStops[1] }
            GradientStop { position: 0.250; color: ColorMath.barStops[2] }
            GradientStop { position: 0.375; color: ColorMath.barStops[3] }
            GradientStop { position: 0.500; color: ColorMath.barStops[4] }
            GradientStop { position: 0.625; color: ColorMath.barStops[5] }
            GradientStop { position: 0.750; color: ColorMath.barStops[6] }
            GradientStop { position: 0.875; color: ColorMath.barStops[7] }
            GradientStop { position: 1.000; color: ColorMath.barStops[8] }
        }
        Rectangle {
            visible: bar.fraction >= 0
            x: bar.fraction * (gradientArea.width - 1) - 1
            y: -2
            width: 3
            height: parent.height + 4
            color: "transparent"
            border.color: "white"
            radius: 1
        }
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                bar.forceActiveFocus();
                bar.pickAt(mouse.x / width);
            }
            onPositionChanged: mouse => {
                if (pressed)
                    bar.pickAt(mouse.x / width);
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: bar.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }
    Keys.onLeftPressed: pickAt((fraction < 0 ? 0 : fraction) - 1 / 64)
    Keys.onRightPressed: pickAt((fraction < 0 ? 0 : fraction) + 1 / 64)
}
