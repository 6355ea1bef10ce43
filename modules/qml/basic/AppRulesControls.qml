pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The per-game profiles panel of the options page: which profile each application gets while
// it is in front, the profile of every other one, and follow-apps switched on or off. Reached
// from the options (GAME PROFILES); Escape or OPTIONS goes back. Everything it shows and does
// goes through Backend.appRules() (null where this build cannot follow applications).
Item {
    id: panel
    required property Page_Globalsetting page
    readonly property var editor: Backend.appRules()
    readonly property var rules: panel.editor ? panel.editor.rules : []
    // The profile ADD gives a new rule, 1 ... 10.
    property int newProfile: 1
    width: panel.page.width
    height: panel.page.height
    visible: panel.page.rulesShown

    function open() {
        if (panel.editor)
            panel.editor.refresh();
        nameInput.text = "";
        backButton.forceActiveFocus();
    }
    function profileName(n) {
        return "P" + (n < 10 ? "0" : "") + n;
    }
    function addRule() {
        if (panel.editor && panel.editor.setRule(nameInput.text, panel.newProfile))
            nameInput.text = "";
    }
    function stepped(n, step) {
        return (n - 1 + step + 10) % 10 + 1;
    }

    ListModel { id: openModel }
    ListModel { id: defaultModel }
    function fillLists() {
        openModel.clear();
        for (const name of (panel.editor ? panel.editor.openApps : []))
            openModel.append({ "textX": name });
        defaultModel.clear();
        defaultModel.append({ "textX": Skin.text(Strings.OFF) });
        for (let n = 1; n <= 10; ++n)
            defaultModel.append({ "textX": panel.profileName(n) });
        defaultRow.list.setCurIndex(panel.editor ? panel.editor.defaultProfile : 0);
    }
    Component.onCompleted: fillLists()
    Connections {
        target: panel.editor
        function onOpenAppsChanged() { panel.fillLists(); }
        function onRulesChanged() { panel.fillLists(); }
    }
    Connections {
        target: Skin
        function onStringsChanged() { panel.fillLists(); }
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceGlobalsettingBackground
    }
    Text {
        x: 20
        y: 12
        width: 190
        text: Skin.text(Strings.GAME_PROFILES)
        color: Skin.color
        font.family: Skin.fontFamily
        font.pixelSize: Skin.textSize + 3
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
    }
    TextAction {
        id: backButton
        objectName: "rulesBackButton"
        x: 214
        y: 10
        width: 110
        text: "【 " + Skin.text(Strings.OPTIONS) + " 】"
        onActivated: panel.page.hideRules()
    }

    // Why following cannot work here, or how to start it: shown in place of the switch.
    SkinLabel {
        objectName: "followNote"
        x: 20
        y: 40
        width: 300
        height: 46
        visible: text !== ""
        text: !panel.editor ? ""
              : panel.editor.waylandSession ? Skin.text(Strings.FOLLOW_NEEDS_X11)
              : !panel.editor.serviceFound ? Skin.text(Strings.FOLLOW_HOW_TO_START) : ""
        color: Skin.colorEnable
        wrapMode: Text.Wrap
        sizeStep: -1
        fontSizeMode: Text.Fit
    }
    SettingRow {
        id: followRow
        y: 50
        visible: panel.editor !== null && !panel.editor.waylandSession
                 && panel.editor.serviceFound
        label: Skin.text(Strings.FOLLOW)
        TextAction {
            objectName: "followSwitch"
            x: followRow.controlX
            width: 151
            enabled: panel.editor !== null && !panel.editor.followBusy
            text: !panel.editor || panel.editor.followBusy ? "【 … 】"
                  : "【 " + Skin.text(panel.editor.following ? Strings.ON : Strings.OFF) + " 】"
            onActivated: panel.editor.setFollowing(!panel.editor.following)
        }
    }
    DropdownRow {
        id: defaultRow
        objectName: "defaultRow"
        listName: "defaultList"
        y: 90
        restingZ: 3
        label: Skin.text(Strings.DEFAULT)
        model: defaultModel
        onPicked: index => {
            if (panel.editor)
                panel.editor.setDefaultProfile(index);
        }
    }

    // The rules, one row each: the application, its profile (◀ ▶ change it), REMOVE.
    SkinLabel {
        x: 20
        y: 124
        width: 300
        visible: panel.rules.length === 0
        text: Skin.text(Strings.NO_RULES)
        color: Skin.colorEnable
        wrapMode: Text.Wrap
        sizeStep: -1
    }
    ListView {
        id: ruleList
        objectName: "ruleList"
        x: 12
        y: 120
        width: 316
        height: 138
        clip: true
        model: panel.rules
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: ruleRow
            required property var modelData
            required property int index
            width: ruleList.width
            height: 23
            SkinLabel {
                x: 8
                width: 128
                height: ruleRow.height
                verticalAlignment: Text.AlignVCenter
                text: ruleRow.modelData.app
                elide: Text.ElideRight
            }
            TextAction {
                objectName: "ruleDown" + ruleRow.index
                x: 138
                width: 22
                text: "◀"
                onActivated: panel.editor.setRule(ruleRow.modelData.app,
                                                  panel.stepped(ruleRow.modelData.profile, -1))
            }
            SkinLabel {
                objectName: "ruleProfile" + ruleRow.index
                x: 160
                width: 36
                height: ruleRow.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: panel.profileName(ruleRow.modelData.profile)
            }
            TextAction {
                objectName: "ruleUp" + ruleRow.index
                x: 196
                width: 22
                text: "▶"
                onActivated: panel.editor.setRule(ruleRow.modelData.app,
                                                  panel.stepped(ruleRow.modelData.profile, 1))
            }
            TextAction {
                objectName: "ruleRemove" + ruleRow.index
                x: 220
                width: panel.width - 228
                text: "【 " + Skin.text(Strings.REMOVE) + " 】"
                onActivated: panel.editor.removeRule(ruleRow.modelData.app)
            }
        }
    }

    // A new rule: an open window's application or a typed name, a profile, ADD.
    DropdownRow {
        id: openRow
        objectName: "openRow"
        listName: "openList"
        y: 264
        restingZ: 2
        label: Skin.text(Strings.OPEN_WINDOWS)
        model: openModel
        list.emptyText: "【 " + Skin.text(Strings.CHOOSE) + " 】"
        onPicked: index => {
            nameInput.text = openModel.get(index).textX;
        }
    }
    SettingRow {
        id: nameRow
        y: 292
        label: Skin.text(Strings.NAME)
        Rectangle {
            x: nameRow.controlX
            width: 151
            height: 21
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            radius: 3
            border.color: nameInput.activeFocus ? Skin.color : Skin.colorDisable
            TextInput {
                id: nameInput
                objectName: "ruleNameInput"
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                maximumLength: 80
                color: Skin.color
                selectionColor: Skin.colorDisable
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize
                activeFocusOnTab: true
                Keys.onReturnPressed: panel.addRule()
                Keys.onEnterPressed: panel.addRule()
            }
        }
    }
    SettingRow {
        id: profileRow
        y: 320
        label: Skin.text(Strings.PROFILE)
        TextAction {
            objectName: "newProfileDown"
            x: profileRow.controlX
            width: 22
            text: "◀"
            onActivated: panel.newProfile = panel.stepped(panel.newProfile, -1)
        }
        SkinLabel {
            objectName: "newProfile"
            x: profileRow.controlX + 22
            width: 36
            height: profileRow.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: panel.profileName(panel.newProfile)
        }
        TextAction {
            objectName: "newProfileUp"
            x: profileRow.controlX + 58
            width: 22
            text: "▶"
            onActivated: panel.newProfile = panel.stepped(panel.newProfile, 1)
        }
    }
    // A row of its own, as wide as the fields: the word is long in some languages.
    TextAction {
        objectName: "addRuleButton"
        x: profileRow.controlX
        y: 346
        width: 151
        enabled: nameInput.text.trim() !== ""
        text: "【 " + Skin.text(Strings.ADD) + " 】"
        onActivated: panel.addRule()
    }
    // Why the last change was not made.
    SkinLabel {
        objectName: "rulesError"
        x: 20
        y: 376
        width: 300
        height: 56
        visible: panel.editor !== null && panel.editor.error !== ""
        text: panel.editor ? panel.editor.error : ""
        wrapMode: Text.Wrap
        sizeStep: -1
        fontSizeMode: Text.Fit
    }
}
