pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "PageArt.js" as PageArt

// The lighting page (page 2 of the mouse item): the light effect with its speed and brightness,
// previewed on the mouse. Nothing reaches the mouse before Apply.
PageBase {
    id: page

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    // The page's settings by effect name and slider position (Backend.lighting()); the page
    // shows them and hands back what the user chose. Null without a backend.
    property var light: null
    // The effects in list order, each { name, brightness, speed }: the sliders it takes.
    readonly property var effects: light ? Array.from(light.effects) : []
    // The chosen effect, as its place in `effects`.
    property int effect: 0
    readonly property string effectName: effect < effects.length ? effects[effect].name : ""
    // The label of each effect in the string list.
    readonly property var effectLabels: ({ "power-on": Strings.LED_POWER_ON,
                                           "static": Strings.STATIC,
                                           "breathing": Strings.BREATHING,
                                           "neon": Strings.NEON })
    // What Apply sends differs from what was last sent or kept.
    readonly property bool pending: page.light !== null
                                    && (page.effectName !== page.light.effect
                                        || brightnessSlider.position !== page.light.brightness
                                        || speedSlider.position !== page.light.speed)
    readonly property alias speedSlider: speedSlider
    readonly property alias brightnessSlider: brightnessSlider

    // Built, or the profile in the mouse changed: read the lighting again. A profile without
    // one keeps what the page shows.
    function initUI() {
        if (!light) {
            light = Backend.lighting();
            if (!light)
                return;
            showSetting(light.initial);
        }
        if (light.refresh())
            showSetting(light);
    }
    // "ALL SAVE" and the page's Apply.
    function pageApply() {
        if (light)
            light.apply(effectName, brightnessSlider.position, speedSlider.position);
    }
    // ALL SAVE: what Apply keeps, without sending.
    function pageStore() {
        if (light)
            light.store(effectName, brightnessSlider.position, speedSlider.position);
    }
    // "ALL RESET" and the page's Default: shown only; Apply sends it.
    function pageReset() {
        if (light)
            showSetting(light.factory);
    }

    // `setting`: { effect (a name), brightness, speed }.
    function showSetting(setting) {
        show(effects.findIndex(e => e.name === setting.effect), setting.brightness,
             setting.speed);
    }
    function show(newEffect, brightness, speed) {
        if (newEffect >= 0)
            effect = newEffect;
        brightnessSlider.setCurIndex(brightness);
        speedSlider.setCurIndex(speed);
    }
    function chooseEffect(newEffect) {
        if (newEffect < 0 || newEffect >= effects.length)
            return;
        Backend.playSound(4);
        effect = newEffect;
    }
    function apply() {
        Backend.protect(800);
        Backend.sendConfirmed(() => pageApply());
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
        effect: page.effectName
        brightness: brightnessSlider.position
        speed: speedSlider.position
        positionMax: page.light ? page.light.positionMax : 1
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
                model: page.effects
                Item {
                    id: entry
                    required property int index
                    required property var modelData
                    readonly property bool current: page.effect === entry.index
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
                        source: Skin.path(PageArt.images[PageArt.effectIcon(
                                              PageArt.effectIcons[entry.modelData.name],
                                              entry.hot)].path)
                    }
                    SkinLabel {
                        x: 38
                        width: parent.width - x - 8
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: Skin.text(page.effectLabels[entry.modelData.name])
                        color: entry.hot ? Skin.color : Skin.colorEnable
                        fontSizeMode: Text.HorizontalFit
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: page.chooseEffect(entry.index)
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
            enabled: page.effect < page.effects.length && page.effects[page.effect].speed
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
            enabled: page.effect < page.effects.length
                     && page.effects[page.effect].brightness
        }
    }
    PendingMark {
        objectName: "lightingPending"
        anchors.right: lightingApplyFrame.right
        anchors.bottom: lightingApplyFrame.top
        pending: page.pending
    }
    Item {
        id: lightingApplyFrame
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
