import QtQuick
import "../common"
import "ColorMath.js" as ColorMath
import "Strings.js" as Strings

// The global settings page: skin, sound, animation, language, background picture, text size,
// text colour and brightness. It owns the configuration list that the backend stores.
Item {
    id: page
    width: 340
    height: 420

    readonly property var defaultColors: [[0, 255, 255], [255, 200, 150], [255, 180, 0],
        [200, 200, 100], [200, 170, 255], [255, 180, 180], [160, 190, 160]]
    readonly property string defaultUrl: "https://example.org/x7"
    readonly property int configVersion: 1
    readonly property int configLength: 32

    property var colors: defaultColors.map(c => c.slice())
    property int colorIndex: 0
    property int brightnessPosition: 7
    property bool soundOn: true
    property bool animationOn: true
    property bool textLarger: false
    property var languageCodes: []
    property bool isSkinShow: false

    readonly property var paletteColor: colors[colorIndex]
    signal closeRequested
    signal skinSwitched
    signal languageSwitched(string code)

    // ---- configuration list -------------------------------------------------------------

    function number(value, fallback, lo, hi) {
        const n = Number(value);
        if (value === undefined || value === null || value === "" || !isFinite(n)
                || Math.floor(n) !== n || n < lo || n > hi)
            return fallback;
        return n;
    }
    function flag(value) {
        return value === true || value === "true" || value === 1 || value === "1";
    }

    function restoreDefaults() {
        skin_No = 1;
        skinList.setCurIndex(0);
        soundOn = true;
        soundList.setCurIndex(0);
        animationOn = true;
        animation_speed = 800;
        animationList.setCurIndex(0);
        language = 0;
        isCustomBackground = false;
        sourceCustomBackground = "";
        textLarger = false;
        globalSetting_size = 11;
        colors = defaultColors.map(c => c.slice());
        colorIndex = 0;
        brightnessPosition = 7;
        brightnessSlider.setCurIndex(7);
        globalSetting_url = defaultUrl;
        updateTextColor();
    }

    function initUI() {
        restoreDefaults();
        const view = backendView();
        const cfg = view ? view.loadApConfig() : [];
        fillLanguages();
        if (cfg && cfg.length > 0)
            applyConfig(cfg);
        isSkinShow = view ? Boolean(view.getIsSkinShow()) : false;
    }

    function applyConfig(cfg) {
        const view = backendView();
        skin_No = number(cfg[1], 1, 1, 5);
        skinList.setCurIndex(skin_No - 1);
        skinSwitched();

        soundOn = number(cfg[2], 0, 0, 1) === 0;
        soundList.setCurIndex(soundOn ? 0 : 1);
        if (view)
            view.setEnableAudio(soundOn);

        animationOn = number(cfg[3], 0, 0, 1) === 0;
        animation_speed = animationOn ? 800 : 10;
        animationList.setCurIndex(animationOn ? 0 : 1);

        const lang = number(cfg[4], 0, 0, Math.max(0, languageCodes.length - 1));
        if (languageCodes.length > 0) {
            languageList.setCurIndex(lang);
            switchLanguage(lang);
        }

        isCustomBackground = flag(cfg[5]);
        sourceCustomBackground = cfg[6] !== undefined && cfg[6] !== null ? String(cfg[6]) : "";
        if (sourceCustomBackground === "")
            isCustomBackground = false;

        textLarger = number(cfg[7], 0, 0, 1) === 1;
        globalSetting_size = textLarger ? 12 : 11;

        const loaded = [];
        for (let k = 0; k < 7; ++k) {
            loaded.push([0, 1, 2].map(c => number(cfg[8 + 3 * k + c], defaultColors[k][c], 0,
                                                   255)));
        }
        colors = loaded;
        colorIndex = number(cfg[29], 0, 0, 6);
        brightnessPosition = number(cfg[30], 7, 0, 7);
        brightnessSlider.setCurIndex(brightnessPosition);
        if (cfg[31] !== undefined && String(cfg[31]) !== "")
            globalSetting_url = String(cfg[31]);
        updateTextColor();
    }

    function configList() {
        const list = [configVersion, skin_No, soundOn ? 0 : 1, animationOn ? 0 : 1, language,
                      isCustomBackground, sourceCustomBackground, textLarger ? 1 : 0];
        for (let k = 0; k < 7; ++k)
            list.push(colors[k][0], colors[k][1], colors[k][2]);
        list.push(colorIndex, brightnessPosition, globalSetting_url);
        return list;
    }

    function apply() {
        dropFocus();
        const view = backendView();
        if (view)
            view.saveApConfig(configList());
        closeRequested();
    }

    function reset() {
        dropFocus();
        chooseSound(false);
        const view = backendView();
        if (view)
            view.resetApconfig();
        initUI();
        playSound(0);
    }

    // ---- languages ----------------------------------------------------------------------

    function fillLanguages() {
        const view = backendView();
        const map = view ? view.chkLanguages() : {};
        const names = Object.keys(map || {}).sort();
        languageCodes = names.map(n => String(map[n]));
        languageModel.clear();
        for (const n of names)
            languageModel.append({ "textX": n });
        languageList.setCurIndex(-1);
    }

    function switchLanguage(index) {
        if (index < 0 || index >= languageCodes.length)
            return;
        language = index;
        const code = languageCodes[index];
        const view = backendView();
        const loaded = view ? view.getGlobalStrings(code) : [];
        // A missing file answers one empty entry: keep the current texts then. A short file
        // keeps the built-in text for what it lacks rather than showing blanks.
        if (loaded && loaded.length > 1) {
            const builtIn = Strings.english();
            const list = [];
            for (let i = 0; i < Math.max(builtIn.length, loaded.length); ++i)
                list.push(i < loaded.length ? String(loaded[i]) : builtIn[i]);
            if (list[0] === "")
                list[0] = builtIn[0];
            globalSetting_stringList = list;
        }
        languageSwitched(code);
    }

    function translateStrings() {
        const s = globalSetting_stringList;
        skinModel.setProperty(0, "textX", s[39]);
        skinModel.setProperty(1, "textX", s[40]);
        for (const m of [soundModel, animationModel]) {
            m.setProperty(0, "textX", s[31]);
            m.setProperty(1, "textX", s[32]);
        }
    }

    // ---- controls -----------------------------------------------------------------------

    function chooseSound(on) {
        soundOn = on;
        soundList.setCurIndex(on ? 0 : 1);
        const view = backendView();
        if (!view)
            return;
        if (on) {
            view.setEnableAudio(true);
            view.playMedia_Index(0);
        } else {
            view.setEnableAudio(false);
            view.clearAllMedia();
        }
    }

    function toggleBackground() {
        if (isCustomBackground) {
            isCustomBackground = false;
            sourceCustomBackground = "";
            return;
        }
        const view = backendView();
        const path = view ? String(view.getCustomFilePath() || "") : "";
        if (path !== "") {
            sourceCustomBackground = "file:" + path;
            isCustomBackground = true;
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
        globalSetting_color = ColorMath.textColor(c[0], c[1], c[2], brightnessPosition);
        redInput.inputValue = String(c[0]);
        greenInput.inputValue = String(c[1]);
        blueInput.inputValue = String(c[2]);
    }

    function dropFocus() {
        redInput.dropFocus();
        greenInput.dropFocus();
        blueInput.dropFocus();
    }

    // ---- layout -------------------------------------------------------------------------

    Image {
        anchors.fill: parent
        source: sourceGlobalsettingBackground
    }
    Text {
        x: 20
        y: 12
        text: globalSetting_stringList[1]
        color: globalSetting_color
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size + 3
        font.bold: true
        font.letterSpacing: 2
    }

    component Label: Text {
        x: 20
        width: 130
        elide: Text.ElideRight
        color: globalSetting_color_disable
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
    }

    // Rows from the bottom up so an open list is drawn over the rows below it.
    Item {
        id: skinRow
        objectName: "skinRow"
        y: 44
        width: page.width
        height: 23
        visible: page.isSkinShow
        z: skinList.isSelect ? 10 : 5
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[26]
        }
        DropdownList {
            id: skinList
            objectName: "skinList"
            x: 170
            defaultIndex: 0
            mdItems: ListModel {
                id: skinModel
                ListElement { textX: "SKIN 1" }
                ListElement { textX: "SKIN 2" }
            }
            onListElementClicked: index => {
                skin_No = index + 1;
                page.skinSwitched();
            }
        }
    }
    Item {
        y: 76
        width: page.width
        height: 23
        z: soundList.isSelect ? 10 : 4
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[27]
        }
        DropdownList {
            id: soundList
            objectName: "soundList"
            x: 170
            defaultIndex: 0
            mdItems: ListModel {
                id: soundModel
                ListElement { textX: "ON" }
                ListElement { textX: "OFF" }
            }
            onListElementClicked: index => page.chooseSound(index === 0)
        }
    }
    Item {
        y: 108
        width: page.width
        height: 23
        z: animationList.isSelect ? 10 : 3
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[28]
        }
        DropdownList {
            id: animationList
            objectName: "animationList"
            x: 170
            defaultIndex: 0
            mdItems: ListModel {
                id: animationModel
                ListElement { textX: "ON" }
                ListElement { textX: "OFF" }
            }
            onListElementClicked: index => {
                page.animationOn = index === 0;
                animation_speed = page.animationOn ? 800 : 10;
            }
        }
    }
    Item {
        y: 140
        width: page.width
        height: 23
        z: languageList.isSelect ? 10 : 2
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[29]
        }
        DropdownList {
            id: languageList
            objectName: "languageList"
            x: 170
            mdItems: ListModel {
                id: languageModel
            }
            onListElementClicked: index => page.switchLanguage(index)
        }
    }
    Item {
        y: 172
        width: page.width
        height: 23
        z: 1
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[30]
        }
        Text {
            id: backgroundSwitch
            objectName: "backgroundSwitch"
            x: 170
            width: 151
            height: 23
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            activeFocusOnTab: true
            text: "【 " + globalSetting_stringList[isCustomBackground ? 31 : 32] + " 】"
            color: backgroundArea.containsMouse || activeFocus ? globalSetting_color
                                                               : globalSetting_color_enable
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            MouseArea {
                id: backgroundArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    playSound(4);
                    page.toggleBackground();
                }
            }
            Keys.onSpacePressed: page.toggleBackground()
            Keys.onReturnPressed: page.toggleBackground()
            Keys.onEnterPressed: page.toggleBackground()
        }
    }
    Item {
        y: 204
        width: page.width
        height: 23
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[33] + " " + globalSetting_stringList[34]
        }
        RadioButton {
            objectName: "sizeNormal"
            x: 170
            anchors.verticalCenter: parent.verticalCenter
            index: 0
            chkStr: globalSetting_stringList[37]
            isSelect: !page.textLarger
            onClicked: {
                page.textLarger = false;
                globalSetting_size = 11;
            }
        }
        RadioButton {
            objectName: "sizeLarger"
            x: 252
            anchors.verticalCenter: parent.verticalCenter
            index: 1
            chkStr: globalSetting_stringList[38]
            isSelect: page.textLarger
            onClicked: {
                page.textLarger = true;
                globalSetting_size = 12;
            }
        }
    }
    Label {
        y: 240
        text: globalSetting_stringList[33] + " " + globalSetting_stringList[35]
    }
    Row {
        id: swatchRow
        objectName: "swatchRow"
        x: 20
        y: 260
        spacing: 6
        activeFocusOnTab: true
        Repeater {
            model: 7
            Item {
                width: 38
                height: 20
                Rectangle {
                    anchors.centerIn: parent
                    width: 30
                    height: 12
                    radius: 2
                    color: Qt.rgba(page.colors[index][0] / 255, page.colors[index][1] / 255,
                                   page.colors[index][2] / 255, 1)
                }
                Image {
                    anchors.fill: parent
                    source: sourceDraw_paletteIndex
                    visible: index === page.colorIndex
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        playSound(4);
                        swatchRow.forceActiveFocus();
                        page.chooseColor(index);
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
        border.color: globalSetting_color
        radius: 3
    }
    ColorBar {
        id: colorBar
        objectName: "colorBar"
        x: 20
        y: 290
        width: 300
        height: 24
        onColorPicked: (r, g, b) => page.setPaletteColor(r, g, b)
    }
    Row {
        x: 20
        y: 324
        spacing: 10
        component ChannelLabel: Text {
            anchors.verticalCenter: parent.verticalCenter
            color: globalSetting_color_disable
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
        }
        ChannelLabel {
            text: "R "
        }
        ValueInput {
            id: redInput
            objectName: "valueInputR"
            onValueChange: value => page.setChannel(0, value)
        }
        ChannelLabel {
            text: "G "
        }
        ValueInput {
            id: greenInput
            objectName: "valueInputG"
            onValueChange: value => page.setChannel(1, value)
        }
        ChannelLabel {
            text: "B "
        }
        ValueInput {
            id: blueInput
            objectName: "valueInputB"
            onValueChange: value => page.setChannel(2, value)
        }
        Rectangle {
            objectName: "colorPreview"
            width: 52
            height: 20
            radius: 3
            color: globalSetting_color
            border.color: globalSetting_color_disable
        }
    }
    Label {
        y: 360
        text: globalSetting_stringList[36]
    }
    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        x: 170
        y: 360
        onSliderClicked: position => {
            page.brightnessPosition = position;
            page.updateTextColor();
        }
    }
    Item {
        x: page.width - 112
        y: 376
        width: 92
        height: 40
        Image {
            anchors.fill: parent
            source: sourceFram_2btn
        }
        Button_2state {
            objectName: "globalResetButton"
            x: 8
            y: 4
            width: 32
            height: 32
            source0: sourceReset_0
            source1: sourceReset_1
            hoverText: globalSetting_stringList[106]
            onClicked: page.reset()
        }
        Button_2state {
            objectName: "globalApplyButton"
            x: 52
            y: 4
            width: 32
            height: 32
            source0: sourceApply_0
            source1: sourceApply_1
            hoverText: globalSetting_stringList[107]
            onClicked: page.apply()
        }
    }

    Keys.onEscapePressed: closeRequested()
}
