pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The controls of the global settings page (Page_Globalsetting), made the first time the
// panel opens. They show the page's state and hand every choice to the page.
Item {
    id: controls
    required property Page_Globalsetting page
    width: controls.page.width
    height: controls.page.height
    visible: !controls.page.rulesShown

    // What the controls hold themselves, taken from the page's state.
    function sync() {
        skinRow.list.setCurIndex(Skin.skinNo - 1);
        soundRow.list.setCurIndex(controls.page.soundOn ? 0 : 1);
        animationRow.list.setCurIndex(controls.page.animationOn ? 0 : 1);
        languageRow.list.setCurIndex(controls.page.languageShown);
        brightnessSlider.setCurIndex(controls.page.brightnessPosition);
        const c = controls.page.colors[controls.page.colorIndex];
        redRow.input.inputValue = String(c[0]);
        greenRow.input.inputValue = String(c[1]);
        blueRow.input.inputValue = String(c[2]);
    }
    Component.onCompleted: {
        fillLists();
        sync();
    }
    Connections {
        target: controls.page
        function onLanguageNamesChanged() { controls.fillLists(); }
        function onControlsOutdated() { controls.sync(); }
        function onFocusDropped() {
            redRow.input.dropFocus();
            greenRow.input.dropFocus();
            blueRow.input.dropFocus();
        }
    }

    // The lists' entries: the languages' names, and the rest in the language shown.
    ListModel { id: skinModel }
    ListModel { id: soundModel }
    ListModel { id: animationModel }
    ListModel { id: languageModel }
    function fillLists() {
        const onOff = [Skin.text(Strings.ON), Skin.text(Strings.OFF)];
        fillList(skinModel, [Skin.text(Strings.SKIN_1), Skin.text(Strings.SKIN_2)]);
        fillList(soundModel, onOff);
        fillList(animationModel, onOff);
        fillList(languageModel, controls.page.languageNames);
    }
    // Entries are changed in place where the count stays, so an open list keeps its place.
    function fillList(model, texts) {
        if (model.count !== texts.length) {
            model.clear();
            for (const t of texts)
                model.append({ "textX": t });
            return;
        }
        for (let i = 0; i < texts.length; ++i)
            model.setProperty(i, "textX", texts[i]);
    }
    Connections {
        target: Skin
        function onStringsChanged() { controls.fillLists(); }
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
        width: controls.page.width - 40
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
        visible: controls.page.isSkinShow
        restingZ: 5
        label: Skin.text(Strings.SKIN)
        defaultIndex: 0
        model: skinModel
        onPicked: index => {
            Skin.skinNo = index + 1;
            controls.page.skinSwitched();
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
        onPicked: index => controls.page.chooseSound(index === 0)
    }
    DropdownRow {
        id: animationRow
        listName: "animationList"
        y: 104
        restingZ: 3
        label: Skin.text(Strings.ANIMATED)
        defaultIndex: 0
        model: animationModel
        onPicked: index => controls.page.setAnimation(index === 0)
    }
    DropdownRow {
        id: languageRow
        listName: "languageList"
        y: 134
        restingZ: 2
        label: Skin.text(Strings.LANGUAGE)
        model: languageModel
        onPicked: index => controls.page.switchLanguage(index)
    }
    SettingRow {
        id: backgroundRow
        y: 164
        label: Skin.text(Strings.BACKGROUND)
        SkinLabel {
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
            fontSizeMode: Text.HorizontalFit
            MouseArea {
                id: backgroundArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    Backend.playSound(4);
                    controls.page.toggleBackground();
                }
            }
            Keys.onSpacePressed: controls.page.toggleBackground()
            Keys.onReturnPressed: controls.page.toggleBackground()
            Keys.onEnterPressed: controls.page.toggleBackground()
        }
    }
    SettingRow {
        id: sizeRow
        y: 194
        label: Skin.text(Strings.TEXT_SIZE)
        RadioButton {
            objectName: "sizeNormal"
            x: sizeRow.controlX
            width: 78
            anchors.verticalCenter: parent.verticalCenter
            index: 0
            chkStr: Skin.text(Strings.NORMAL)
            isSelect: !controls.page.textLarger
            onClicked: controls.page.setTextLarger(false)
        }
        RadioButton {
            objectName: "sizeLarger"
            x: sizeRow.controlX + 82
            width: controls.page.width - x - 8
            anchors.verticalCenter: parent.verticalCenter
            index: 1
            chkStr: Skin.text(Strings.LARGER)
            isSelect: controls.page.textLarger
            onClicked: controls.page.setTextLarger(true)
        }
    }
    SettingRow {
        y: 222
        label: Skin.text(Strings.TEXT_COLOR_LABEL)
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
                    color: Qt.rgba(controls.page.colors[swatch.index][0] / 255,
                                   controls.page.colors[swatch.index][1] / 255,
                                   controls.page.colors[swatch.index][2] / 255, 1)
                }
                Image {
                    anchors.fill: parent
                    source: Skin.sourceDraw_paletteIndex
                    visible: swatch.index === controls.page.colorIndex
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        Backend.playSound(4);
                        swatchRow.forceActiveFocus();
                        controls.page.chooseColor(swatch.index);
                    }
                }
            }
        }
        Keys.onLeftPressed: controls.page.chooseColor(controls.page.colorIndex - 1)
        Keys.onRightPressed: controls.page.chooseColor(controls.page.colorIndex + 1)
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
        onColorPicked: (r, g, b) => controls.page.setPaletteColor(r, g, b)
    }
    Row {
        x: 20
        y: 308
        spacing: 10
        ValueRow {
            id: redRow
            label: "R "
            inputName: "valueInputR"
            onValueChange: value => controls.page.setChannel(0, value)
        }
        ValueRow {
            id: greenRow
            label: "G "
            inputName: "valueInputG"
            onValueChange: value => controls.page.setChannel(1, value)
        }
        ValueRow {
            id: blueRow
            label: "B "
            inputName: "valueInputB"
            onValueChange: value => controls.page.setChannel(2, value)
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
                controls.page.brightnessPosition = position;
                controls.page.updateTextColor();
            }
        }
    }
    // All of the user's files in one file, and back; the per-game profiles.
    TextAction {
        objectName: "gameProfilesButton"
        visible: Backend.appRules() !== null
        x: 16
        y: 364
        width: 208
        text: "【 " + Skin.text(Strings.GAME_PROFILES) + " 】"
        onActivated: controls.page.showRules()
    }
    // Below the Reset and Apply frame, across the panel: the words are long in some
    // languages, and a button takes the room its word needs rather than shrinking it.
    Row {
        x: 16
        y: 404
        spacing: 8
        TextAction {
            id: backUpAction
            objectName: "backUpButton"
            width: Math.max(102, implicitWidth + 8)
            text: "【 " + Skin.text(Strings.BACK_UP) + " 】"
            onActivated: controls.page.backUp()
        }
        TextAction {
            objectName: "restoreButton"
            width: Math.min(Math.max(102, implicitWidth + 8),
                            controls.page.width - 40 - backUpAction.width)
            text: "【 " + Skin.text(Strings.RESTORE) + " 】"
            onActivated: controls.page.restore()
        }
    }
    Item {
        x: controls.page.width - 112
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
            captionBounds: controls.page
            onClicked: controls.page.reset()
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
            captionBounds: controls.page
            onClicked: controls.page.apply()
        }
    }
}
