import QtQuick
import ".."
import "PageArt.js" as PageArt

// The mouse of the lighting page, lit the way the chosen effect lights it: steady (power-on
// light, static at its brightness), pulsing at the chosen speed (breathing), or the cycling
// colours (neon).
Item {
    id: model
    // The effect by name, and the brightness and speed as slider positions 0 ... positionMax.
    property string effect: ""
    property int brightness: 0
    property int speed: 0
    property int positionMax: 1

    width: 102
    height: 191

    // One pulse of the preview, faster for higher speed positions.
    readonly property int pulseMs: 2600 - 280 * position(speed)
    readonly property bool pulsing: effect === "breathing" || effect === "neon"
    // The lit mouse's opacity when it does not pulse: the static light at its brightness.
    readonly property real steadyOpacity: effect === "static"
                                          ? 0.25 + 0.75 * position(brightness) / positionMax
                                          : 1.0

    function position(p) {
        return Math.max(0, Math.min(positionMax, p));
    }

    Image {
        x: (model.width - width) / 2 - 10
        y: 150
        width: PageArt.images.modelStage.width
        height: PageArt.images.modelStage.height
        source: Skin.path(PageArt.images.modelStage.path)
    }
    Image {
        x: -10
        y: -20
        width: 102
        height: 191
        source: Skin.path(PageArt.images.model_X7_ColorBase.path)
    }
    // The lit mouse over the dark one.
    Image {
        id: lit
        objectName: "modelLit"
        x: -10
        y: -20
        width: 102
        height: 191
        visible: model.effect !== "neon"
        source: Skin.sourceModel_X7_Color
        opacity: model.steadyOpacity
    }
    Image {
        id: neon
        x: -10
        y: -20
        width: 102
        height: 191
        visible: model.effect === "neon"
        source: Skin.path(PageArt.images.model_X7_ColorZonesNeon.path)
    }
    SequentialAnimation {
        running: model.pulsing && model.visible
        loops: Animation.Infinite
        onRunningChanged: {
            if (!running) {
                lit.opacity = Qt.binding(() => model.steadyOpacity);
                neon.opacity = 1;
            }
        }
        ParallelAnimation {
            NumberAnimation { target: lit; property: "opacity"; to: 0.1; duration: model.pulseMs / 2; easing.type: Easing.InOutSine }
            NumberAnimation { target: neon; property: "opacity"; to: 0.5; duration: model.pulseMs / 2; easing.type: Easing.InOutSine }
        }
        ParallelAnimation {
            NumberAnimation { target: lit; property: "opacity"; to: 1.0; duration: model.pulseMs / 2; easing.type: Easing.InOutSine }
            NumberAnimation { target: neon; property: "opacity"; to: 1.0; duration: model.pulseMs / 2; easing.type: Easing.InOutSine }
        }
    }
}
