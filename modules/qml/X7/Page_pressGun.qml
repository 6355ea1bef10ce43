pragma ComponentBehavior: Bound
import QtQuick
import ".."

// Page 4 of the mouse item: the recoil tables of three games and the gun each fire key uses.
// The tables and the fire keys' records are kept in the gun files; nothing reaches the files or
// the mouse before Apply. Reading and keeping them, the built-in tables, the preset offsets and
// the fields' rules are the press-gun object's (Backend.pressGun()); the page shows and edits.
PageBase {
    id: page
    width: 759
    height: 396

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    property int gameNo: 0
    property int gunNo: 0
    // The fire key (gun slot) being edited.
    property int selectIndex: 0
    // The press-gun object; null without a backend (the page then shows empty tables).
    readonly property var guns: Backend.pressGun()
    // The field ranges, from the object.
    readonly property int gameCount: guns ? guns.gameCount : 0
    readonly property int gunCount: guns ? guns.gunCount : 0
    readonly property int slotCount: guns ? guns.slotCount : 0
    readonly property int offsetMax: guns ? guns.offsetMax : 0
    readonly property int timesMax: guns ? guns.timesMax : 0
    readonly property int fireTimeMin: guns ? guns.fireTimeMin : 0
    readonly property int fireTimeMax: guns ? guns.fireTimeMax : 0
    readonly property int firePeriodMin: guns ? guns.firePeriodMin : 0
    readonly property int firePeriodMax: guns ? guns.firePeriodMax : 0
    // The value sources of the list (the object's); the presets replace only the vertical
    // offset sent.
    readonly property int presetSource: guns ? guns.presetSource : 0
    property int valueSource: presetSource
    readonly property bool userValue: guns !== null && valueSource === guns.userSource
    property int fireTime: 0
    property int firePeriod: 10
    // The table of the current game.
    property ListModel lsMD: gunModel0
    readonly property var gunModels: [gunModel0, gunModel1, gunModel2]
    property string rangeText: "( 1 - 12 )"
    property bool gridShown: false
    // Missing or damaged gun files are reported once per run of the page.
    property bool dataProblemTold: false
    readonly property bool noticePending: noticeTimer.running

    // ---- the mouse item's calls -------------------------------------------------------------
    function initUI() {
        if (guns === null)
            return;
        let damaged = false;
        for (let g = 0; g < gameCount; ++g) {
            const table = guns.table(g);
            const ok = table.length === gunCount;
            if (!ok)
                damaged = true;
            fillTable(g, ok ? table : guns.builtInTable(g));
        }
        if (!loadSlot(0))
            damaged = true;
        if (damaged)
            tellDataProblem();
    }
    function translateStrings(code) {
        // The labels follow Skin.strings; nothing is kept per language here.
    }
    // The Apply button.
    function pageApply() {
        const pressGun = pageStore();
        // The key page sends the key matrix again, so the gun matrices take the new timing of
        // this fire key from the record just saved.
        if (main_X7)
            main_X7.callPage(0, "pageApply");
        if (guns)
            guns.send(pressGun);
    }
    // "ALL SAVE" and Apply: the gun tables and the fire key's record are saved; answers what
    // the press-gun command carries.
    function pageStore() {
        dropFocus();
        if (guns === null)
            return null;
        for (let g = 0; g < gameCount; ++g)
            guns.saveTable(g, tableOf(g));
        guns.saveSelection(selectIndex, { game: gameNo, gun: gunNo, fireTime: fireTime,
                                          firePeriod: firePeriod });
        const gun = lsMD.get(gunNo);
        return {
            xOffset: gun.xOffset,
            yOffset: guns.sentYOffset(valueSource, gameNo, gunNo, gun.yOffset),
            times: gun.times,
            enable: gun.isEnable !== 0,
            cursorBack: gun.cursorBack !== 0,
            slot: selectIndex,
            source: valueSource
        };
    }
    // "ALL RESET": the gun data belongs to no profile and has no factory state to go back to.
    function pageReset() {
    }

    // ---- data -------------------------------------------------------------------------------
    function fillTable(game, guns) {
        const model = gunModels[game];
        model.clear();
        for (const gun of guns)
            model.append({ textX: gun.textX, index: gun.index, xOffset: gun.xOffset,
                           yOffset: gun.yOffset, times: gun.times, isEnable: gun.isEnable,
                           cursorBack: gun.cursorBack });
    }
    function tableOf(game) {
        const model = gunModels[game];
        const guns = [];
        for (let i = 0; i < model.count; ++i) {
            const g = model.get(i);
            guns.push({ textX: g.textX, index: g.index, xOffset: g.xOffset, yOffset: g.yOffset,
                        times: g.times, isEnable: g.isEnable, cursorBack: g.cursorBack });
        }
        return guns;
    }
    // Shows fire key `slot`'s record; false when the record could not be read (its built-in
    // stands in). Sends nothing.
    function loadSlot(slot) {
        const stored = guns.selection(slot);
        const sel = stored ? stored : guns.builtInSelection(slot);
        selectIndex = slot;
        gameNo = sel.game;
        gunNo = sel.gun;
        fireTime = Math.max(fireTimeMin, Math.min(fireTimeMax, sel.fireTime));
        firePeriod = Math.max(firePeriodMin, Math.min(firePeriodMax, sel.firePeriod));
        gameRow.currentIndex = gameNo;
        fireTimeField.inputValue = String(fireTime);
        firePeriodField.inputValue = String(firePeriod);
        update();
        return Boolean(stored);
    }
    function tellDataProblem() {
        if (dataProblemTold)
            return;
        dataProblemTold = true;
        // After the page is built, so the notice does not interrupt its making.
        noticeTimer.start();
    }
    Timer {
        id: noticeTimer
        interval: 0
        onTriggered: Backend.warn(page.label(Strings.GUN_DATA_UNREADABLE, page.unreadableText))
    }

    // Refresh: the fields take the chosen gun's values.
    function update() {
        lsMD = gunModels[gameNo];
        const gun = lsMD.get(gunNo);
        yField.inputValue = String(gun.yOffset);
        timesField.inputValue = String(gun.times);
        xField.inputValue = String(gun.xOffset);
        enableBox.isSelect = gun.isEnable !== 0;
        cursorBackBox.isSelect = gun.cursorBack !== 0;
        nameField.text = gun.textX;
        rangeText = rangeOf(gun.yOffset);
    }
    function setGun(role, value) {
        lsMD.setProperty(gunNo, role, value);
    }
    // Steps within the cursor-return limit of the gun's y offset.
    function limitTimes() {
        const gun = lsMD.get(gunNo);
        const times = guns.limitedTimes(gun.times, gun.yOffset, gun.cursorBack !== 0);
        if (times !== gun.times)
            setGun("times", times);
        timesField.inputValue = String(times);
    }

    // ---- user actions -----------------------------------------------------------------------
    function chooseGame(game) {
        gameNo = game;
        update();
    }
    function chooseGun(gun) {
        gunNo = gun;
        if (gridShown && picture.visible)
            picture.forceActiveFocus();
        gridShown = false;
        update();
    }
    function chooseSlot(slot) {
        dropFocus();
        loadSlot(slot);
    }
    function setYOffset(text) {
        const y = clampField(text, 0, offsetMax);
        setGun("yOffset", y);
        yField.inputValue = String(y);
        rangeText = rangeOf(y);
        limitTimes();
    }
    function setTimes(text) {
        setGun("times", clampField(text, 0, timesMax));
        limitTimes();
    }
    function setXOffset(text) {
        const x = clampField(text, 0, offsetMax);
        setGun("xOffset", x);
        xField.inputValue = String(x);
    }
    function setEnable(on) {
        setGun("isEnable", on ? 1 : 0);
    }
    function setCursorBack(on) {
        setGun("cursorBack", on ? 1 : 0);
        if (on)
            limitTimes();
    }
    function setFireTime(text) {
        fireTime = clampField(text, fireTimeMin, fireTimeMax);
        fireTimeField.inputValue = String(fireTime);
    }
    function setFirePeriod(text) {
        firePeriod = clampField(text, firePeriodMin, firePeriodMax);
        firePeriodField.inputValue = String(firePeriod);
    }
    function setName(text) {
        if (lsMD.get(gunNo).textX !== text)
            setGun("textX", text);
    }
    function dropFocus() {
        for (const field of [yField, timesField, xField, fireTimeField, firePeriodField])
            field.dropFocus();
        if (nameField.activeFocus)
            nameField.focus = false;
    }
    function apply() {
        Backend.protect(800);
        Backend.sendConfirmed(() => pageApply());
    }

    ListModel { id: gunModel0 }
    ListModel { id: gunModel1 }
    ListModel { id: gunModel2 }
    ListModel {
        id: gameItems
        ListElement { textX: "" }
        ListElement { textX: "" }
        ListElement { textX: "" }
    }
    ListModel {
        id: sourceItems
        ListElement { textX: "" }
        ListElement { textX: "" }
        ListElement { textX: "" }
    }
    // The page's own texts where a language file has none.
    readonly property var gameNames: ["GAME 1", "GAME 2", "GAME 3"]
    readonly property var sourceNames: ["Default Value 1", "Default Value 2", "User Value"]
    readonly property string unreadableText: "Some gun data could not be read. The page shows "
                                             + "the built-in values; APPLY saves them."
    // The steps field's note: the most steps the y offset allows while the cursor returns.
    function rangeOf(y) {
        return "(0 - " + (guns ? guns.timesLimit(y) : 0) + " )";
    }
    // A field's text as a number within lo..hi; text that is no number gives lo.
    function clampField(text, lo, hi) {
        const n = parseInt(text, 10);
        if (isNaN(n))
            return lo;
        return Math.max(lo, Math.min(hi, n));
    }
    // String `id` of the language, or the page's own text where the list has none.
    function label(id, builtIn) {
        const s = Skin.text(id);
        return s !== "" ? s : builtIn;
    }
    // The lists' texts follow the language.
    function relabel() {
        for (let i = 0; i < 3; ++i) {
            gameItems.setProperty(i, "textX", label(Strings.GAME_1 + i, gameNames[i]));
            sourceItems.setProperty(i, "textX", label(Strings.DEFAULT_VALUE_1 + i, sourceNames[i]));
        }
    }
    Connections {
        target: Skin
        function onStringsChanged() { page.relabel(); }
    }
    Component.onCompleted: {
        for (let g = 0; g < gameCount; ++g)
            fillTable(g, guns.builtInTable(g));
        relabel();
        if (guns !== null)
            update();
    }

    Image {
        source: Skin.sourceFnCommonBackground
    }

    // ---- left: the gun's picture, its name and the fire keys ------------------------------
    Item {
        id: picture
        objectName: "gunPicture"
        x: 0
        y: 70
        width: 300
        height: 180
        activeFocusOnTab: true
        Image {
            anchors.fill: parent
            opacity: 0.5
            source: Skin.gunImage(page.gameNo, page.gunNo)
        }
        Image {
            anchors.fill: parent
            visible: pictureArea.containsMouse || picture.activeFocus
            source: Skin.sourceGunlist
        }
        MouseArea {
            id: pictureArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                Backend.playSound(4);
                page.gridShown = !page.gridShown;
            }
        }
        Keys.onSpacePressed: page.gridShown = !page.gridShown
        Keys.onReturnPressed: page.gridShown = !page.gridShown
    }

    Item {
        id: nameFrame
        x: 60
        y: 258
        width: 180
        height: 23
        BorderImage {
            anchors.fill: parent
            source: Skin.sourceBtnFrame
            border { left: 6; right: 6; top: 6; bottom: 6 }
        }
        TextInput {
            id: nameField
            objectName: "gunName"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 24
            clip: true
            activeFocusOnTab: true
            selectByMouse: true
            color: activeFocus ? Skin.color : Skin.colorEnable
            selectionColor: Skin.color
            selectedTextColor: "black"
            font.family: Skin.fontFamily
            font.pixelSize: Skin.textSize
            onEditingFinished: page.setName(text)
            onActiveFocusChanged: if (!activeFocus) page.setName(text)
        }
        SkinLabel {
            anchors.fill: nameField
            visible: nameField.text === "" && !nameField.activeFocus
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Skin.text(Strings.TYPE_NAME)
            color: "#777777"
            fontSizeMode: Text.HorizontalFit
        }
    }

    SkinLabel {
        id: fireKeyLabel
        x: 20
        y: 308
        width: 100
        height: 34
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: page.label(Strings.FIRE_KEY, "FIRE KEY")
        color: Skin.colorDisable
        fontSizeMode: Text.HorizontalFit
    }
    Image {
        id: fireKeyFrame
        x: 130
        y: 308
        width: 132
        height: 34
        source: Skin.sourceGunKeyFrame
        Repeater {
            model: page.slotCount
            delegate: Item {
                id: fireKey
                required property int index
                objectName: "fireKey" + index
                x: 6 + index * 42
                y: 5
                width: 36
                height: 24
                activeFocusOnTab: true
                readonly property bool selected: page.selectIndex === index
                function activate() {
                    Backend.playSound(4);
                    page.chooseSlot(fireKey.index);
                }
                Image {
                    anchors.fill: parent
                    source: fireKey.selected ? Skin.sourceFireKey_H : Skin.sourceFireKey
                }
                SkinLabel {
                    anchors.centerIn: parent
                    text: String(fireKey.index + 1)
                    color: fireKey.selected ? "black"
                           : keyArea.containsMouse || fireKey.activeFocus ? Skin.color
                                                                          : Skin.colorEnable
                    sizeStep: 1
                    font.bold: true
                }
                Rectangle {
                    anchors.fill: parent
                    visible: fireKey.activeFocus
                    color: "transparent"
                    border.color: Skin.color
                    radius: 4
                }
                MouseArea {
                    id: keyArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: fireKey.activate()
                }
                Keys.onSpacePressed: activate()
                Keys.onReturnPressed: activate()
                Keys.onEnterPressed: activate()
            }
        }
    }

    // ---- right: the gun's values and the fire key's timing --------------------------------
    Item {
        id: fields
        x: 320
        y: 56
        width: 390
        height: 300

        DropdownRow {
            id: gameRow
            y: 0
            label: page.label(Strings.GAME, "GAME")
            listName: "gameList"
            model: gameItems
            restingZ: 3
            onPicked: index => page.chooseGame(index)
        }
        SettingRow {
            id: yRow
            y: 40
            z: sourceList.isSelect ? 10 : 2
            label: Skin.text(Strings.Y_ADJUST)
            DropdownList {
                id: sourceList
                objectName: "sourceList"
                x: yRow.controlX
                mdItems: sourceItems
                defaultIndex: page.presetSource
                onListElementClicked: index => page.valueSource = index
            }
            ValueInput {
                id: yField
                objectName: "yOffsetField"
                x: yRow.controlX + sourceList.width + 10
                y: 1
                minValue: 0
                maxValue: page.offsetMax
                echoMode: page.userValue ? TextInput.Normal : TextInput.Password
                onValueChange: value => page.setYOffset(value)
            }
        }
        SettingRow {
            id: timesRow
            y: 80
            label: Skin.text(Strings.GUN_TIMES)
            ValueInput {
                id: timesField
                objectName: "timesField"
                x: timesRow.controlX
                y: 1
                minValue: 0
                maxValue: page.timesMax
                enabled: page.userValue
                onValueChange: value => page.setTimes(value)
            }
            SkinLabel {
                id: rangeLabel
                objectName: "timesRange"
                x: timesField.x + timesField.width + 10
                width: 120
                height: timesRow.height
                verticalAlignment: Text.AlignVCenter
                visible: cursorBackBox.isSelect
                text: page.rangeText
                color: Skin.colorEnable
                fontSizeMode: Text.HorizontalFit
            }
        }
        SettingRow {
            id: fireTimeRow
            y: 120
            label: page.label(Strings.FIRE_TIME, "FIRE TIME")
            ValueInput {
                id: fireTimeField
                objectName: "fireTimeField"
                x: fireTimeRow.controlX
                y: 1
                minValue: page.fireTimeMin
                maxValue: page.fireTimeMax
                onValueChange: value => page.setFireTime(value)
            }
            SkinLabel {
                x: fireTimeField.x + fireTimeField.width + 10
                width: 120
                height: fireTimeRow.height
                verticalAlignment: Text.AlignVCenter
                text: "( 0-255 )"
                color: Skin.colorEnable
                fontSizeMode: Text.HorizontalFit
            }
        }
        SettingRow {
            id: firePeriodRow
            y: 160
            label: page.label(Strings.FIRE_PERIOD, "FIRE PERIOD")
            ValueInput {
                id: firePeriodField
                objectName: "firePeriodField"
                x: firePeriodRow.controlX
                y: 1
                minValue: page.firePeriodMin
                maxValue: page.firePeriodMax
                onValueChange: value => page.setFirePeriod(value)
            }
            SkinLabel {
                x: firePeriodField.x + firePeriodField.width + 10
                width: 120
                height: firePeriodRow.height
                verticalAlignment: Text.AlignVCenter
                text: "( 10-100 )"
                color: Skin.colorEnable
                fontSizeMode: Text.HorizontalFit
            }
        }
        // Kept in the gun records and sent with the command, but not offered on the page.
        Item {
            visible: false
            ValueInput {
                id: xField
                objectName: "xOffsetField"
                minValue: 0
                maxValue: page.offsetMax
                onValueChange: value => page.setXOffset(value)
            }
            Checkbox {
                id: enableBox
                objectName: "enableBox"
                chkStr: Skin.text(Strings.GUN_SWITCH)
                onClicked: on => page.setEnable(on)
            }
            Checkbox {
                id: cursorBackBox
                objectName: "cursorBackBox"
                chkStr: Skin.text(Strings.CURSOR_RETURN)
                onClicked: on => page.setCursorBack(on)
            }
        }
    }

    Button_2state {
        id: applyButton
        objectName: "gunApply"
        x: 640
        y: 310
        width: 32
        height: 32
        source0: Skin.sourceApply_gun0
        source1: Skin.sourceApply_gun1
        hoverText: Skin.text(Strings.APPLY)
        captionBounds: page
        onClicked: page.apply()
    }

    // ---- the gun grid, over the fields while open -----------------------------------------
    Item {
        id: grid
        objectName: "gunGrid"
        x: 300
        y: 48
        z: 20
        width: 412
        height: 200
        visible: page.gridShown
        onVisibleChanged: if (visible) cells.itemAt(page.gunNo).forceActiveFocus()

        BorderImage {
            anchors.fill: parent
            source: Skin.sourceFilelist_BASE
            border { left: 6; right: 6; top: 6; bottom: 6 }
        }
        Grid {
            x: 4
            y: 4
            columns: 4
            spacing: 2
            Repeater {
                id: cells
                model: page.gunCount
                delegate: Item {
                    id: cell
                    required property int index
                    objectName: "gunCell" + index
                    width: 100
                    height: 62
                    activeFocusOnTab: true
                    readonly property bool hot: cellArea.containsMouse || activeFocus
                                                || page.gunNo === index
                    readonly property string name: page.lsMD && page.lsMD.count > index
                                                   ? page.lsMD.get(index).textX : ""
                    BorderImage {
                        anchors.fill: parent
                        source: cell.hot ? Skin.sourceGunFrame_s : Skin.sourceGunFrame
                        border { left: 10; right: 10; top: 10; bottom: 10 }
                    }
                    Image {
                        x: 4
                        y: 2
                        width: 92
                        height: 48
                        fillMode: Image.PreserveAspectFit
                        source: Skin.gunImage(page.gameNo, cell.index)
                    }
                    Text {
                        x: 6
                        y: 46
                        width: 88
                        height: 14
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: cell.name !== "" ? cell.name : String(cell.index + 1)
                        color: cell.hot ? Skin.color : Skin.colorEnable
                        font.family: Skin.fontFamily
                        font.pixelSize: Skin.textSize - 2
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                    }
                    MouseArea {
                        id: cellArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            Backend.playSound(4);
                            page.chooseGun(cell.index);
                        }
                    }
                    Keys.onSpacePressed: page.chooseGun(cell.index)
                    Keys.onReturnPressed: page.chooseGun(cell.index)
                    Keys.onEnterPressed: page.chooseGun(cell.index)
                    Keys.onEscapePressed: {
                        picture.forceActiveFocus();
                        page.gridShown = false;
                    }
                }
            }
        }
    }
}
