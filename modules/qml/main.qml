import QtQuick
import "basic"
import "common"
import "X7"

// The scene's root: window background and decorations, menus, the global settings panel and
// the mouse pages, with the global properties every page reads.
Item {
    id: root
    width: 1000
    height: 600
    visible: false
    clip: true

    // ---- the root's names for the look: aliases of Skin, both ways ----------------------
    // The tests, scene_preview and the page benchmark read and write these by name; the pages
    // use Skin.
    property int globalSetting_size: Skin.textSize
    onGlobalSetting_sizeChanged: Skin.textSize = globalSetting_size
    property color globalSetting_color: Skin.color
    onGlobalSetting_colorChanged: Skin.color = globalSetting_color
    property int animation_speed: Skin.animationSpeed
    onAnimation_speedChanged: Skin.animationSpeed = animation_speed
    property var globalSetting_stringList: Skin.strings
    onGlobalSetting_stringListChanged: {
        if (Skin.strings !== globalSetting_stringList)
            Skin.strings = globalSetting_stringList;
    }
    property string globalSetting_fontFamily: Skin.fontFamily
    // Skin.fontFamily follows the string list by a binding that a write of the same value
    // would break.
    onGlobalSetting_fontFamilyChanged: {
        if (Skin.fontFamily !== globalSetting_fontFamily)
            Skin.fontFamily = globalSetting_fontFamily;
    }
    property int skin_No: Skin.skinNo
    onSkin_NoChanged: Skin.skinNo = skin_No
    property bool isCustomBackground: Skin.customBackground
    onIsCustomBackgroundChanged: Skin.customBackground = isCustomBackground
    property string sourceCustomBackground: Skin.customBackgroundSource
    onSourceCustomBackgroundChanged: Skin.customBackgroundSource = sourceCustomBackground
    Connections {
        target: Skin
        function onTextSizeChanged() { root.globalSetting_size = Skin.textSize; }
        function onColorChanged() { root.globalSetting_color = Skin.color; }
        function onAnimationSpeedChanged() { root.animation_speed = Skin.animationSpeed; }
        function onStringsChanged() {
            if (root.globalSetting_stringList !== Skin.strings)
                root.globalSetting_stringList = Skin.strings;
        }
        function onFontFamilyChanged() { root.globalSetting_fontFamily = Skin.fontFamily; }
        function onSkinNoChanged() { root.skin_No = Skin.skinNo; }
        function onCustomBackgroundChanged() { root.isCustomBackground = Skin.customBackground; }
        function onCustomBackgroundSourceChanged() { root.sourceCustomBackground = Skin.customBackgroundSource; }
    }

    // The maker's address until the configuration supplies its own, and the chosen language.
    property alias globalSetting_url: page_Globalsetting.webAddress
    property alias language: page_Globalsetting.language
    property bool isGlobalSettingSelect: false
    // True while the UI is protected (setProtectUI).
    readonly property bool isBusy: Backend.busy
    // Shown, not protected and nothing sliding: a click lands where the layout says.
    readonly property bool isSettled: visible && !isBusy && !startAnimation.running
                                      && !menuAnimation.running && !exitAnimation.running
                                      && main_X7.isSettled
                                      && (panelSlide.phase === "open"
                                          || panelSlide.phase === "closed")
                                      && !page_Globalsetting.building

    signal msg_KB(bool isDown, int usbCode)
    signal emptyAreaPressed

    // A new scene starts from the built-in look; initUI then loads the stored one.
    Component.onCompleted: Skin.restoreDefaults()

    // ---- functions the backend calls ----------------------------------------------------
    function initUI() {
        console.log("scene initUI");
        page_Globalsetting.initUI();
        main_X7.initUI();
    }
    function run() {
        console.log("scene run");
        startAnimation.stop();
        menuAnimation.stop();
        logo.opacity = 0;
        logo.y = 270;
        environment.opacity = 0;
        decoration.opacity = 0;
        menu_Up.y = -600;
        menu_Down.y = 600;
        Backend.playSound(1);
        root.visible = true;
        startAnimation.start();
    }
    function setProtectUI(interval) {
        Backend.protect(interval);
    }
    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode);
    }
    function detectMouse(isDown, ravnCode, x, y) {
    }
    // The mouse dropped out (true) and the window waits for it, or it answers again (false).
    function setMouseAway(away) {
        if (away) {
            statusMark.hold(root.str(Strings.MOUSE_AWAY, "WAITING FOR THE MOUSE: plug it in, "
                                     + "the pages keep your changes"));
        } else {
            statusMark.release();
            statusMark.flash(root.str(Strings.MOUSE_BACK, "THE MOUSE IS BACK"));
        }
    }
    // Everything a page's Apply or ALL SAVE sent reached the mouse.
    function tellSent() {
        statusMark.flash(root.str(Strings.SENT_TO_MOUSE, "SENT TO THE MOUSE"));
    }
    function str(id, english) {
        const s = Skin.text(id);
        return s !== "" ? s : english;
    }
    // ALL RESET replaces every page of the profile and sends some of it at once: asked first.
    function resetAllAsked() {
        const question = root.str(Strings.ALL_RESET_QUESTION,
                                  "Put the factory settings on every page of %1? The DPI "
                                  + "stages and indicator colours go to the mouse at once.");
        const profile = root.str(Strings.PROFILE, "PROFILE") + " "
                        + (main_X7.profileMenu.currentIndex + 1);
        if (!Backend.confirm(root.str(Strings.ALL_RESET, "ALL RESET"), question.arg(profile)))
            return false;
        Backend.protect(800);
        main_X7.resetAll();
        return true;
    }
    // A setting did not reach the mouse (the window names it: reportRate, buttons, ...).
    function tellNotTaken(setting) {
        notTakenBox.tell(String(setting));
    }
    function setSkin() {
        menu_Down.setSkin();
        main_X7.setSkin();
    }
    function translateStrings(code) {
        page_Globalsetting.translateStrings(code);
        main_X7.translateStrings(code);
    }
    function exit() {
        closePanel();
        exitAnimation.start();
    }

    // ---- the settings panel ----------------------------------------------------------------
    // The gear closes the panel as Escape and a click outside do: what it previewed without
    // ✓ goes back to what is kept, so the screen never shows what the next start would not.
    function toggleGlobalSetting() {
        if (isGlobalSettingSelect)
            page_Globalsetting.cancel();
        else
            isGlobalSettingSelect = true;
    }
    function closePanel() {
        isGlobalSettingSelect = false;
    }
    onIsGlobalSettingSelectChanged: {
        if (isGlobalSettingSelect) {
            page_Globalsetting.build();
            page_Globalsetting.remember();
            panelSlide.open();
            page_Globalsetting.forceActiveFocus();
        } else {
            panelSlide.close();
            page_Globalsetting.dropFocus();
        }
    }

    // ---- children, in stacking order ----------------------------------------------------
    MouseArea {
        id: dragArea
        anchors.fill: parent
        property point pressPoint
        onPressed: mouse => {
            pressPoint = Qt.point(mouse.x, mouse.y);
            root.forceActiveFocus();
            page_Globalsetting.dropFocus();
            root.emptyAreaPressed();
        }
        onPositionChanged: mouse => {
            if (!pressed)
                return;
            Backend.moveWindow(mouse.x - pressPoint.x, mouse.y - pressPoint.y);
        }
    }

    Item {
        id: busyIndicator
        objectName: "busyIndicator"
        z: 99
        anchors.centerIn: parent
        width: busyText.implicitWidth + 48
        height: busyText.implicitHeight + 20
        visible: root.isBusy
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "#cc000000"
            border.color: Skin.color
            border.width: 1
        }
        SkinLabel {
            id: busyText
            anchors.centerIn: parent
            text: Skin.text(Strings.LOADING)
            sizeStep: 5
            font.bold: true
            font.letterSpacing: 2
            SequentialAnimation on opacity {
                running: busyIndicator.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
                NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
            }
        }
        // Nothing below the indicator takes a click while the device is busy.
        MouseArea {
            parent: root
            anchors.fill: parent
            z: 98
            enabled: busyIndicator.visible
            visible: enabled
            hoverEnabled: true
        }
    }

    Environment {
        id: environment
        opacity: 0
    }

    Main_X7 {
        id: main_X7
        objectName: "main_X7"
        isGlobalSettingSelect: root.isGlobalSettingSelect
        enabled: !root.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        Behavior on opacity {
            NumberAnimation { duration: 0.3 * Skin.animationSpeed }
        }
    }

    Environment_Decoration {
        id: decoration
        opacity: 0
    }

    // The bar's picture stays opaque under the faded bar while Options is open, so what lies
    // behind the bar never shows through it (on the light skin a grey block hid the captions).
    Image {
        x: menu_Down.x
        y: menu_Down.y
        width: menu_Down.width
        height: menu_Down.height
        visible: !menu_Down.enabled
        source: Skin.sourceListDnContainer
    }
    Menu_Down {
        id: menu_Down
        onBtnTotalApplyClicked: {
            if (main_X7.applyAll())
                root.tellSent();
        }
        onBtnTotalResetClicked: root.resetAllAsked()
        y: 600
        enabled: !root.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        Behavior on opacity {
            NumberAnimation { duration: 0.3 * Skin.animationSpeed }
        }
    }

    Menu_Up {
        id: menu_Up
        y: -600
        settingsOpen: root.isGlobalSettingSelect
        onSettingsClicked: root.toggleGlobalSetting()
        // The panel's controls are made while the pointer travels to the click, a slice of
        // each frame: the first opening finds them made, and a window nobody opens the panel
        // in never holds them.
        onSettingsApproached: page_Globalsetting.prebuild()
        onExitClicked: root.exit()
    }

    Image {
        id: logo
        objectName: "logo"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 270
        opacity: 0
        source: logoArea.containsMouse ? Skin.sourceWeb_1 : Skin.sourceWeb_0
        MouseArea {
            id: logoArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Backend.playSound(3);
                Qt.openUrlExternally(root.globalSetting_url);
            }
        }
    }

    Flickable {
        id: globalSettingPanel
        objectName: "globalSettingPanel"
        x: 5
        y: 27
        width: page_Globalsetting.width
        height: page_Globalsetting.height
        clip: true
        interactive: false
        visible: panelSlide.isOpen
        contentWidth: width
        contentHeight: height
        contentX: width
        Page_Globalsetting {
            id: page_Globalsetting
            objectName: "page_Globalsetting"
            onCloseRequested: root.closePanel()
            onSkinSwitched: root.setSkin()
            onLanguageSwitched: code => root.translateStrings(code)
            onFilesRestored: root.initUI()
        }
    }
    OutsideClick {
        active: root.isGlobalSettingSelect && panelSlide.isOpen
        insideItems: [globalSettingPanel, menu_Up]
        onPressedOutside: page_Globalsetting.cancel()
    }
    SlideState {
        id: panelSlide
        target: globalSettingPanel
        targetProperty: "contentX"
        hiddenValue: globalSettingPanel.width
        shownValue: 0
        duration: 0.8 * Skin.animationSpeed
        openEasing: Easing.OutCubic
        closeEasing: Easing.OutCubic
    }

    KeyCodeString {
        id: _KeyCodeString
    }

    onMsg_KB: (isDown, usbCode) => main_X7.relayKey(isDown, usbCode)

    // ---- animations -----------------------------------------------------------------------
    SequentialAnimation {
        id: startAnimation
        NumberAnimation {
            target: logo
            property: "opacity"
            from: 0
            to: 1
            duration: Skin.animationSpeed
            easing.type: Easing.InCirc
        }
        NumberAnimation {
            target: logo
            property: "y"
            from: 270
            to: 4
            duration: 1.5 * Skin.animationSpeed
            easing.type: Easing.OutExpo
        }
        ParallelAnimation {
            NumberAnimation {
                target: environment
                property: "opacity"
                from: 0
                to: 1
                duration: Skin.animationSpeed
                easing.type: Easing.OutCirc
            }
            NumberAnimation {
                target: decoration
                property: "opacity"
                from: 0
                to: 1
                duration: Skin.animationSpeed
                easing.type: Easing.OutCirc
            }
        }
        onFinished: {
            menuAnimation.start();
            main_X7.playOnPowerOn();
        }
    }
    ParallelAnimation {
        id: menuAnimation
        objectName: "menuAnimation"
        NumberAnimation {
            target: menu_Up
            property: "y"
            from: -600
            to: 0
            duration: Skin.animationSpeed
            easing.type: Easing.OutElastic
        }
        NumberAnimation {
            target: menu_Down
            property: "y"
            from: 600
            to: 600 - menu_Down.height
            duration: Skin.animationSpeed
            easing.type: Easing.OutElastic
        }
    }
    // A press that lands on nothing taking the keyboard focus takes it away from a control
    // elsewhere (a control keeps it when the press is on it, or on a panel that holds it for
    // its Escape): Enter and Space then act only on the control that shows the focus, never
    // on one the mouse has left. The press itself goes on to what is under it.
    MouseArea {
        z: 1000
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            const before = root.Window.activeFocusItem;
            const at = Qt.point(mouse.x, mouse.y);
            // After the press has reached its control, which may have taken the focus.
            Qt.callLater(() => root.dropStaleFocus(before, at));
            mouse.accepted = false;
        }
    }
    function dropStaleFocus(before, at) {
        const now = root.Window.activeFocusItem;
        if (!now || now !== before || now === root)
            return;
        if (now.contains(root.mapToItem(now, at.x, at.y)))
            return;
        root.forceActiveFocus();
    }

    StatusMark {
        id: statusMark
        objectName: "statusMark"
        z: 150000
    }
    Connections {
        target: Backend
        function onSent() { root.tellSent(); }
    }

    // Over everything else: the word that a change did not reach the mouse.
    NotTakenBox {
        id: notTakenBox
    }
    Connections {
        target: Backend
        function onNotTaken(setting) { notTakenBox.tell(setting); }
    }

    SequentialAnimation {
        id: exitAnimation
        NumberAnimation {
            target: root
            property: "height"
            from: 600
            to: 0
            duration: Skin.animationSpeed
            easing.type: Easing.InOutCubic
        }
        ScriptAction {
            script: Backend.closeWindow()
        }
    }
}
