import QtQuick
import ".."
import "LightingMath.js" as LightingMath
import "PageArt.js" as PageArt

// The mouse of the lighting page, lit the way the chosen effect lights it: steady (power-on
// light, static at its brightness), pulsing at the chosen speed (breathing), or the cycling
// colours (neon).
Item {
    id: model
    property int effect: LightingMath.defaultEffect
    property int brightness: LightingMath.defaultBrightness
    property int speed: LightingMath.defaultSpeed

    width: 102
    height: 191

    // One pulse of the preview, faster for higher speed positions.
    readonly property int pulseMs: 2600 - 280 * LightingMath.clampPosition(speed)
    readonly property bool pulsing: effect === LightingMath.effectBreathing
                                    || effect === LightingMath.effectNeon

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
        visible: model.effect !== LightingMath.effectNeon
        source: Skin.sourceModel_X7_Color
        opacity: model.effect === LightingMath.effectStatic
                 ? 0.25 + 0.75 * LightingMath.clampPosition(model.brightness)
                   / LightingMath.positionMax
                 : 1.0
    }
    Image {
        id: neon
        x: -10
        y: -20
        width: 102
        height: 191
        visible: model.effect === LightingMath.effectNeon
        source: Skin.path(PageArt.images.model_X7_ColorZonesNeon.path)
    }
    SequentialAnimation {
        running: model.pulsing && model.visible
        loops: Animation.Infinite
        onRunningChanged: {
            if (!running) {
                lit.opacity = Qt.binding(() => model.effect === LightingMath.effectStatic
                    ? 0.25 + 0.75 * LightingMath.clampPosition(model.brightness)
                      / LightingMath.positionMax : 1.0);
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
