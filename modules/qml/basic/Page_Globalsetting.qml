pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The global settings page: skin, sound, animation, language, background picture, text size,
// text colour and brightness. It shows the configuration the backend stores (Backend's
// application configuration object) and previews every choice on Skin at once; Apply stores
// it, Escape puts back what was shown when the panel opened.
//
// The configuration lives in this item from the start; its controls are built the first time
// the panel opens (build()) and then show it, so start-up neither builds nor lays out (in every
// script of the language list) what nobody sees yet.
Item {
    id: page
    width: 340
    height: 420

    property var colors: Backend.defaultTextColors.map(c => c.slice())
    property int colorIndex: 0
    property int brightnessPosition: 7
    property bool soundOn: true
    property bool animationOn: true
    property bool textLarger: false
    property int language: 0
    property string webAddress: Backend.defaultWebAddress
    property var languageCodes: []
    property bool isSkinShow: false
    // The configuration as it was when the panel opened (see cancel()).
    property var shownConfig: null

    // The entry the language list shows, -1 for none.
    property int languageShown: -1
    // The controls, null until built (see build()).
    property Item controls: null

    readonly property var paletteColor: colors[colorIndex]
    // The controls take the state above again; the value fields let go of the keyboard.
    signal controlsOutdated
    signal focusDropped
    signal closeRequested
    signal skinSwitched
    signal languageSwitched(string code)

    // ---- configuration ------------------------------------------------------------------

    function currentConfig() {
        return {
            version: Backend.appConfigVersion, skin: Skin.skinNo, soundOn: soundOn,
            animationOn: animationOn, language: language, customBackground: Skin.customBackground,
            backgroundSource: Skin.customBackgroundSource, largerText: textLarger,
            textColors: colors.map(c => c.slice()), textColorIndex: colorIndex,
            brightness: brightnessPosition, webAddress: webAddress
        };
    }

    function restoreDefaults() {
        Skin.skinNo = 1;
        soundOn = true;
        setAnimation(true);
        language = 0;
        Skin.customBackground = false;
        Skin.customBackgroundSource = "";
        setTextLarger(false);
        colors = Backend.defaultTextColors.map(c => c.slice());
        colorIndex = 0;
        brightnessPosition = 7;
        webAddress = Backend.defaultWebAddress;
        updateTextColor();
    }

    // Builds the controls, once: the panel is about to show.
    function build() {
        if (controls === null)
            controls = controlsComponent.createObject(page);
    }

    function initUI() {
        restoreDefaults();
        const cfg = Backend.loadAppConfig();
        fillLanguages();
        if (cfg)
            applyConfig(cfg);
        isSkinShow = Backend.skinChoiceOffered();
    }

    function applyConfig(cfg) {
        Skin.skinNo = cfg.skin;
        skinSwitched();

        soundOn = cfg.soundOn;
        Backend.setSoundOn(soundOn);

        setAnimation(cfg.animationOn);

        if (languageCodes.length > 0) {
            const lang = Math.min(cfg.language, languageCodes.length - 1);
            switchLanguage(lang);
        }

        Skin.customBackgroundSource = cfg.backgroundSource;
        Skin.customBackground = cfg.customBackground;
        setTextLarger(cfg.largerText);

        colors = cfg.textColors.map(c => c.slice());
        colorIndex = cfg.textColorIndex;
        brightnessPosition = cfg.brightness;
        webAddress = cfg.webAddress;
        updateTextColor();
    }

    function apply() {
        dropFocus();
        Backend.saveAppConfig(currentConfig());
        shownConfig = null;
        closeRequested();
    }

    function reset() {
        dropFocus();
        chooseSound(false);
        Backend.resetAppConfig();
        initUI();
        Backend.playSound(0);
    }

    // Called as the panel opens: remember what to go back to on Escape.
    function remember() {
        shownConfig = currentConfig();
    }
    // Closing without Apply: what the panel previewed goes back to what it showed on opening.
    function cancel() {
        dropFocus();
        if (shownConfig) {
            const before = shownConfig;
            shownConfig = null;
            applyConfig(before);
        }
        closeRequested();
    }

    // ---- languages ----------------------------------------------------------------------

    function fillLanguages() {
        const langs = Backend.languages();
        languageCodes = langs.map(l => l.code);
        languageModel.clear();
        for (const l of langs)
            languageModel.append({ "textX": l.name });
        languageShown = -1;
        controlsOutdated();
    }

    function switchLanguage(index) {
        if (index < 0 || index >= languageCodes.length)
            return;
        language = index;
        languageShown = index;
        const code = languageCodes[index];
        Skin.setStrings(Backend.languageStrings(code));
        languageSwitched(code);
    }

    function translateStrings() {
        skinModel.setProperty(0, "textX", Skin.text(Strings.SKIN_1));
        skinModel.setProperty(1, "textX", Skin.text(Strings.SKIN_2));
        for (const m of [soundModel, animationModel]) {
            m.setProperty(0, "textX", Skin.text(Strings.ON));
            m.setProperty(1, "textX", Skin.text(Strings.OFF));
        }
    }

    // ---- controls -----------------------------------------------------------------------

    function chooseSound(on) {
        soundOn = on;
        controlsOutdated();
        Backend.setSoundOn(on);
        if (on)
            Backend.playSound(0);
        else
            Backend.stopSounds();
    }

    function setAnimation(on) {
        animationOn = on;
        Skin.animationSpeed = on ? 800 : 10;
        controlsOutdated();
    }

    function setTextLarger(larger) {
        textLarger = larger;
        Skin.textSize = larger ? 12 : 11;
    }

    function toggleBackground() {
        if (Skin.customBackground) {
            Skin.customBackground = false;
            Skin.customBackgroundSource = "";
            return;
        }
        const url = Backend.chooseBackground();
        if (url !== "") {
            Skin.customBackgroundSource = url;
            Skin.customBackground = true;
        }
    }

    function chooseColor(index) {
        colorIndex = Math.max(0, Math.min(6, index));
        updateTextColor();
    }

    function setPaletteColor(r, g, b) {
        const next = colors.slice();
        next[colorIndex] = [ColorMath.clampByte(r), ColorMath.clampByte(g),
                            ColorMath.clampByte(b)];
        colors = next;
        updateTextColor();
    }

    function setChannel(channel, value) {
        const c = paletteColor.slice();
        c[channel] = Number(value);
        setPaletteColor(c[0], c[1], c[2]);
    }

    function updateTextColor() {
        const c = colors[colorIndex];
        Skin.color = ColorMath.textColor(c[0], c[1], c[2], brightnessPosition);
        controlsOutdated();
    }

    function dropFocus() {
        focusDropped();
    }

    // ---- the lists' entries -------------------------------------------------------------
    ListModel {
        id: skinModel
        ListElement { textX: "SKIN 1" }
        ListElement { textX: "SKIN 2" }
    }
    ListModel {
        id: soundModel
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    ListModel {
        id: animationModel
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    ListModel {
        id: languageModel
    }

    // ---- layout: built on the first opening ----------------------------------------------
    Component {
        id: controlsComponent
        Item {
            id: controls
            width: page.width
            height: page.height

            // What the controls hold themselves, taken from the page's state.
            function sync() {
                skinRow.list.setCurIndex(Skin.skinNo - 1);
                soundRow.list.setCurIndex(page.soundOn ? 0 : 1);
                animationRow.list.setCurIndex(page.animationOn ? 0 : 1);
                languageRow.list.setCurIndex(page.languageShown);
                brightnessSlider.setCurIndex(page.brightnessPosition);
                const c = page.colors[page.colorIndex];
                redRow.input.inputValue = String(c[0]);
                greenRow.input.inputValue = String(c[1]);
                blueRow.input.inputValue = String(c[2]);
            }
            Component.onCompleted: sync()
            Connections {
                target: page
                function onControlsOutdated() { controls.sync(); }
                function onFocusDropped() {
                    redRow.input.dropFocus();
                    greenRow.input.dropFocus();
                    blueRow.input.dropFocus();
                }
            }

            // Rows 30 apart, so the captions under the Reset and Apply buttons end inside the
            // panel.
            Image {
                anchors.fill: parent
                source: Skin.sourceGlobalsettingBackground
            }
            Text {
                x: 20
                y: 12
                width: page.width - 40
                text: Skin.text(Strings.OPTIONS)
                color: Skin.color
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize + 3
                font.bold: true
                font.letterSpacing: 2
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
            }

            DropdownRow {
                id: skinRow
                objectName: "skinRow"
                listName: "skinList"
                y: 44
                visible: page.isSkinShow
                restingZ: 5
                label: Skin.text(Strings.SKIN)
                defaultIndex: 0
                model: skinModel
                onPicked: index => {
                    Skin.skinNo = index + 1;
                    page.skinSwitched();
                }
            }
            DropdownRow {
                id: soundRow
                listName: "soundList"
                y: 74
                restingZ: 4
                label: Skin.text(Strings.SOUND)
                defaultIndex: 0
                model: soundModel
                onPicked: index => page.chooseSound(index === 0)
            }
            DropdownRow {
                id: animationRow
                listName: "animationList"
                y: 104
                restingZ: 3
                label: Skin.text(Strings.ANIMATED)
                defaultIndex: 0
                model: animationModel
                onPicked: index => page.setAnimation(index === 0)
            }
            DropdownRow {
                id: languageRow
                listName: "languageList"
                y: 134
                restingZ: 2
                label: Skin.text(Strings.LANGUAGE)
                model: languageModel
                onPicked: index => page.switchLanguage(index)
            }
            SettingRow {
                id: backgroundRow
                y: 164
                label: Skin.text(Strings.BACKGROUND)
                Text {
                    id: backgroundSwitch
                    objectName: "backgroundSwitch"
                    x: backgroundRow.controlX
                    width: 151
                    height: 23
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    activeFocusOnTab: true
                    text: "【 " + Skin.text(Skin.customBackground ? Strings.ON : Strings.OFF) + " 】"
                    color: backgroundArea.containsMouse || activeFocus ? Skin.color : Skin.colorEnable
                    font.family: Skin.fontFamily
                    font.pixelSize: Skin.textSize
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    MouseArea {
                        id: backgroundArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            Backend.playSound(4);
                            page.toggleBackground();
                        }
                    }
                    Keys.onSpacePressed: page.toggleBackground()
                    Keys.onReturnPressed: page.toggleBackground()
                    Keys.onEnterPressed: page.toggleBackground()
                }
            }
            SettingRow {
                id: sizeRow
                y: 194
                label: Skin.text(Strings.TEXT) + " " + Skin.text(Strings.SIZE)
                RadioButton {
                    objectName: "sizeNormal"
                    x: sizeRow.controlX
                    width: 78
                    anchors.verticalCenter: parent.verticalCenter
                    index: 0
                    chkStr: Skin.text(Strings.NORMAL)
                    isSelect: !page.textLarger
                    onClicked: page.setTextLarger(false)
                }
                RadioButton {
                    objectName: "sizeLarger"
                    x: sizeRow.controlX + 82
                    width: page.width - x - 8
                    anchors.verticalCenter: parent.verticalCenter
                    index: 1
                    chkStr: Skin.text(Strings.LARGER)
                    isSelect: page.textLarger
                    onClicked: page.setTextLarger(true)
                }
            }
            SettingRow {
                y: 222
                label: Skin.text(Strings.TEXT) + " " + Skin.text(Strings.TEXT_COLOR)
            }
            Row {
                id: swatchRow
                objectName: "swatchRow"
                x: 20
                y: 246
                spacing: 6
                activeFocusOnTab: true
                Repeater {
                    model: 7
                    Item {
                        id: swatch
                        required property int index
                        width: 38
                        height: 20
                        Rectangle {
                            anchors.centerIn: parent
                            width: 30
                            height: 12
                            radius: 2
                            color: Qt.rgba(page.colors[swatch.index][0] / 255,
                                           page.colors[swatch.index][1] / 255,
                                           page.colors[swatch.index][2] / 255, 1)
                        }
                        Image {
                            anchors.fill: parent
                            source: Skin.sourceDraw_paletteIndex
                            visible: swatch.index === page.colorIndex
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                Backend.playSound(4);
                                swatchRow.forceActiveFocus();
                                page.chooseColor(swatch.index);
                            }
                        }
                    }
                }
                Keys.onLeftPressed: page.chooseColor(page.colorIndex - 1)
                Keys.onRightPressed: page.chooseColor(page.colorIndex + 1)
            }
            Rectangle {
                anchors.fill: swatchRow
                anchors.margins: -2
                visible: swatchRow.activeFocus
                color: "transparent"
                border.color: Skin.color
                radius: 3
            }
            ColorBar {
                id: colorBar
                objectName: "colorBar"
                x: 20
                y: 274
                width: 300
                height: 24
                onColorPicked: (r, g, b) => page.setPaletteColor(r, g, b)
            }
            Row {
                x: 20
                y: 308
                spacing: 10
                ValueRow {
                    id: redRow
                    label: "R "
                    inputName: "valueInputR"
                    onValueChange: value => page.setChannel(0, value)
                }
                ValueRow {
                    id: greenRow
                    label: "G "
                    inputName: "valueInputG"
                    onValueChange: value => page.setChannel(1, value)
                }
                ValueRow {
                    id: blueRow
                    label: "B "
                    inputName: "valueInputB"
                    onValueChange: value => page.setChannel(2, value)
                }
                Rectangle {
                    objectName: "colorPreview"
                    width: 52
                    height: 20
                    radius: 3
                    color: Skin.color
                    border.color: Skin.colorDisable
                }
            }
            SettingRow {
                id: brightnessRow
                y: 336
                label: Skin.text(Strings.TEXT_BRIGHTNESS)
                Slider {
                    id: brightnessSlider
                    objectName: "brightnessSlider"
                    x: brightnessRow.controlX
                    anchors.verticalCenter: parent.verticalCenter
                    onSliderClicked: position => {
                        page.brightnessPosition = position;
                        page.updateTextColor();
                    }
                }
            }
            Item {
                x: page.width - 112
                y: 358
                width: 92
                height: 40
                Image {
                    anchors.fill: parent
                    source: Skin.sourceFram_2btn
                }
                Button_2state {
                    objectName: "globalResetButton"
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
                    objectName: "globalApplyButton"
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
        }
    }

    Keys.onEscapePressed: cancel()
}
