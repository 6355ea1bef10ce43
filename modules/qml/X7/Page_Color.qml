pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "LightingMath.js" as LightingMath
import "PageArt.js" as PageArt

// The lighting page (page 2 of the mouse item): the light effect with its speed and brightness,
// previewed on the mouse. Nothing reaches the mouse before Apply.
Item {
    id: page
    width: 759
    height: 396

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    property int effect: LightingMath.defaultEffect
    readonly property alias speedSlider: speedSlider
    readonly property alias brightnessSlider: brightnessSlider
    readonly property alias hiddenColorGroup: hiddenColorGroup

    // deviceConfig: Backend.deviceConfig() as the mouse item read it.
    function initUI(deviceConfig) {
        if (deviceConfig)
            hiddenColorGroup.maxStage = deviceConfig.colorMaxStage;
        refreshUI();
    }
    // The profile in the mouse changed: read the lighting again.
    function refreshUI() {
        hiddenColorGroup.setColors(Backend.stageColors(0));
        const light = Backend.lighting();
        const stored = light ? LightingMath.fromStored(Backend.lightingToList(light)) : null;
        if (stored)
            show(stored.effect, stored.brightness, stored.speed);
    }
    function translateStrings(code) {
        // The effect names follow the string list.
    }
    // "ALL SAVE" and the page's Apply.
    function pageApply() {
        const args = LightingMath.applyArguments(effect, brightnessSlider.position,
                                                 speedSlider.position);
        Backend.setLighting({ effect: args[3][0], brightness: args[3][1], speed: args[3][2] },
                            args[1], args[2]);
    }
    // ALL SAVE: what Apply keeps, without sending.
    function pageStore() {
        const args = LightingMath.applyArguments(effect, brightnessSlider.position,
                                                 speedSlider.position);
        Backend.storeLighting({ effect: args[3][0], brightness: args[3][1], speed: args[3][2] });
    }
    // "ALL RESET" and the page's Default: shown only; Apply sends it.
    function pageReset() {
        show(LightingMath.factory.effect, LightingMath.factory.brightness,
             LightingMath.factory.speed);
    }

    function show(newEffect, brightness, speed) {
        effect = newEffect;
        brightnessSlider.setCurIndex(brightness);
        speedSlider.setCurIndex(speed);
    }
    function chooseEffect(newEffect) {
        if (!LightingMath.isEffect(newEffect))
            return;
        Backend.playSound(4);
        effect = newEffect;
    }
    function apply() {
        Backend.protect(800);
        pageApply();
    }
    function reset() {
        Backend.protect(800);
        pageReset();
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceFnCommonBackground
    }
    Model_Color_X7 {
        objectName: "lightingModel"
        x: 70
        y: 90
        effect: page.effect
        brightness: brightnessSlider.position
        speed: speedSlider.position
    }

    PageSection {
        objectName: "section_EFFECTS"
        id: effectSection
        x: 300
        y: 44
        width: 250
        height: 24 + 4 * 34 + 6
        label: Skin.text(Strings.EFFECTS)
        Column {
            id: effectList
            objectName: "effectList"
            x: 30
            spacing: 4
            activeFocusOnTab: true
            Keys.onUpPressed: page.chooseEffect(page.effect - 1)
            Keys.onDownPressed: page.chooseEffect(page.effect + 1)
            Repeater {
                model: LightingMath.effects
                Item {
                    id: entry
                    required property int index
                    required property var modelData
                    readonly property bool current: page.effect === entry.modelData.effect
                    readonly property bool hot: current || entryArea.containsMouse
                    objectName: "effect" + index
                    width: 190
                    height: 30
                    Image {
                        anchors.fill: parent
                        source: Skin.path(entry.hot ? PageArt.images.effectBtn_1.path
                                                    : PageArt.images.effectBtn_0.path)
                    }
                    Image {
                        x: 4
                        y: 3
                        width: 24
                        height: 24
                        source: Skin.path(PageArt.images[PageArt.effectIcon(entry.modelData.icon,
                                                                            entry.hot)].path)
                    }
                    Text {
                        x: 38
                        width: parent.width - x - 8
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: Skin.text(entry.modelData.stringIndex)
                        color: entry.hot ? Skin.color : Skin.colorEnable
                        font.family: Skin.fontFamily
                        font.pixelSize: Skin.textSize
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: page.chooseEffect(entry.modelData.effect)
                    }
                }
            }
        }
        Rectangle {
            x: effectList.x - 2
            y: effectList.y - 2
            width: effectList.width + 4
            height: effectList.height + 4
            visible: effectList.activeFocus
            color: "transparent"
            border.color: Skin.color
            radius: 2
        }
    }
    PageSection {
        objectName: "section_SPEED"
        id: speedSection
        x: effectSection.x
        y: effectSection.y + effectSection.height + 10
        width: effectSection.width
        height: 50
        label: Skin.text(Strings.SPEED)
        Slider {
            id: speedSlider
            objectName: "speedSlider"
            x: 30
            y: 4
            position: LightingMath.defaultSpeed
            enabled: LightingMath.speedEnabled(page.effect)
        }
    }
    PageSection {
        objectName: "section_LIGHT_BRIGHTNESS"
        id: brightnessSection
        x: effectSection.x
        y: speedSection.y + speedSection.height + 10
        width: effectSection.width
        height: 50
        label: Skin.text(Strings.LIGHT_BRIGHTNESS)
        Slider {
            id: brightnessSlider
            objectName: "brightnessSlider"
            x: 30
            y: 4
            position: LightingMath.defaultBrightness
            enabled: LightingMath.brightnessEnabled(page.effect)
        }
    }
    // The stage colours of the profile; the page keeps them without showing them.
    ColorGroup_8 {
        id: hiddenColorGroup
        objectName: "lightingColorGroup"
        visible: false
    }

    Item {
        x: 624
        y: 330
        width: 92
        height: 40
        Image {
            anchors.fill: parent
            source: Skin.sourceFram_2btn
        }
        Button_2state {
            objectName: "lightingResetButton"
            x: 8
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceReset_0
            source1: Skin.sourceReset_1
            hoverText: Skin.text(Strings.DEFAULT)
            captionBounds: page
            onClicked: page.reset()
        }
        Button_2state {
            objectName: "lightingApplyButton"
            x: 52
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceApply_0
            source1: Skin.sourceApply_1
            hoverText: Skin.text(Strings.APPLY)
            captionBounds: page
            onClicked: page.apply()
        }
    }

    // Enter applies from any control that does not take it itself.
    Keys.onReturnPressed: apply()
    Keys.onEnterPressed: apply()
}
