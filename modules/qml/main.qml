import QtQuick
import "basic"
import "common"
import "X7"
import "basic/Strings.js" as Strings

// The scene's root: window background and decorations, menus, the global settings panel and
// the mouse pages, with the global properties every page reads.
Item {
    id: root
    width: 1000
    height: 600
    visible: false
    clip: true

    // ---- global properties --------------------------------------------------------------
    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property color globalSetting_color_disable: "#80FFFFFF"
    property int animation_speed: 800
    property var globalSetting_stringList: Strings.english()
    property string globalSetting_fontFamily: globalSetting_stringList[0] || "Arial"
    // The maker's address until the configuration supplies its own.
    property string globalSetting_url: page_Globalsetting.defaultUrl
    property int skin_No: 1
    property bool isCustomBackground: false
    property string sourceCustomBackground: ""
    property int language: 0
    property bool isGlobalSettingSelect: false
    // True while the UI is protected (setProtectUI).
    property bool isBusy: false
    // Shown, not protected and nothing sliding: a click lands where the layout says.
    readonly property bool isSettled: visible && !isBusy && !startAnimation.running
                                      && !menuAnimation.running && !exitAnimation.running
                                      && (panelSlide.phase === "open"
                                          || panelSlide.phase === "closed")

    // ---- skin images: "file:modules/img/skin<N>/" + relative path -------------------------
    readonly property string skinFolder: "file:modules/img/skin" + skin_No + "/"
    function skinPath(relativePath) {
        return skinFolder + relativePath;
    }
    property string sourceBackground: skinPath("background.png")
    property string sourceFrameBackground: skinPath("frame/frameBackground.png")
    property string sourceDecoration1: skinPath("frame/decoration1.png")
    property string sourceDecoration2: skinPath("frame/decoration2.png")
    property string sourceWeb_0: skinPath("frame/web_0.png")
    property string sourceWeb_1: skinPath("frame/web_1.png")
    property string sourceSlider_BASE: skinPath("common/slider_BASE.png")
    property string sourceDraw_line: skinPath("common/draw_line.png")
    property string sourceFilelist_BASE: skinPath("common/filelist_BASE.png")
    property string sourceDraw_inputValue: skinPath("common/draw_inputValue.png")
    property string sourceDraw_paletteIndex: skinPath("common/draw_paletteIndex.png")
    property string sourceCheckbox_0: skinPath("common/checkbox_0.png")
    property string sourceCheckbox_1: skinPath("common/checkbox_1.png")
    property string sourceDraw_palette: skinPath("common/draw_palette.png")
    property string sourceReset_0: skinPath("common/reset_0.png")
    property string sourceReset_1: skinPath("common/reset_1.png")
    property string sourceApply_0: skinPath("common/apply_0.png")
    property string sourceApply_1: skinPath("common/apply_1.png")
    property string sourceFram_2btn: skinPath("common/fram_2btn.png")
    property string sourceAdd_0: skinPath("common/add_0.png")
    property string sourceAdd_1: skinPath("common/add_1.png")
    property string sourceImport_0: skinPath("common/import_0.png")
    property string sourceImport_1: skinPath("common/import_1.png")
    property string sourceDelete_0: skinPath("common/delete_0.png")
    property string sourceDelete_1: skinPath("common/delete_1.png")
    property string sourceRecord_0: skinPath("common/record_0.png")
    property string sourceRecord_1: skinPath("common/record_1.png")
    property string sourceStop_0: skinPath("common/stop_0.png")
    property string sourceStop_1: skinPath("common/stop_1.png")
    property string sourceSolid_delete_0: skinPath("common/solid-delete_0.png")
    property string sourceSolid_delete_1: skinPath("common/solid-delete_1.png")
    property string sourceSolid_cut_0: skinPath("common/solid-cut_0.png")
    property string sourceSolid_cut_1: skinPath("common/solid-cut_1.png")
    property string sourceSolid_paste_0: skinPath("common/solid-paste_0.png")
    property string sourceSolid_paste_1: skinPath("common/solid-paste_1.png")
    property string sourceSolid_copy_0: skinPath("common/solid-copy_0.png")
    property string sourceSolid_copy_1: skinPath("common/solid-copy_1.png")
    property string sourceSlider_FILLER_0: skinPath("common/slider_FILLER_0.png")
    property string sourceSlider_FILLER_1: skinPath("common/slider_FILLER_1.png")
    property string sourceBtnGroup_4_BASE: skinPath("common/btnGroup_4_BASE.png")
    property string sourceBtnGroup_8_BASE: skinPath("common/btnGroup_8_BASE.png")
    property string sourceBtnGroup_FILLER_0: skinPath("common/btnGroup_FILLER_0.png")
    property string sourceBtnGroup_FILLER_1: skinPath("common/btnGroup_FILLER_1.png")
    property string sourceBtnGroup2_FILLER_0: skinPath("common/btnGroup2_FILLER_0.png")
    property string sourceBtnGroup2_FILLER_1: skinPath("common/btnGroup2_FILLER_1.png")
    property string sourceSlider_11_BASE: skinPath("common/slider_11_BASE.png")
    property string sourceSlider_11_FILLER_0: skinPath("common/slider_11_FILLER_0.png")
    property string sourceSlider_11_FILLER_1: skinPath("common/slider_11_FILLER_1.png")
    property string sourceBtnFileListFrame: skinPath("common/btnFileListFrame.png")
    property string sourceBtnFrame: skinPath("common/btnFrame.png")
    property string sourceApplicationSetting_0: skinPath("list_up/applicationSetting_0.png")
    property string sourceApplicationSetting_1: skinPath("list_up/applicationSetting_1.png")
    property string sourceApplicationMinimize_0: skinPath("list_up/applicationMinimize_0.png")
    property string sourceApplicationMinimize_1: skinPath("list_up/applicationMinimize_1.png")
    property string sourceListUpContainer: skinPath("list_up/listUpContainer.png")
    property string sourceListDnContainer: skinPath("list_dn/listDnContainer.png")
    property string sourceListPfContainer: skinPath("list_pf/listPfContainer.png")
    property string sourceProfileFW_0: skinPath("list_pf/profileFW_0.png")
    property string sourceProfileFW_1: skinPath("list_pf/profileFW_1.png")
    property string sourceListFnBtn_0: skinPath("list_fn/listFnBtn_0.png")
    property string sourceListFnBtn_1: skinPath("list_fn/listFnBtn_1.png")
    property string sourceGlobalsettingBackground: skinPath("list_center/globalsettingBackground.png")
    property string sourceFnColorBackground: skinPath("list_center/fnColorBackground.png")
    property string sourceFnKeydefineBackground: skinPath("list_center/fnKeydefineBackground.png")
    property string sourceFnMacroBackground: skinPath("list_center/fnMacroBackground.png")
    property string sourceFnCommonBackground: skinPath("list_center/fnCommonBackground.png")
    property string sourceModel_X7_Color: skinPath("model_ms/model_X7_Color.png")
    property string sourceModel_X7_KeyDefine: skinPath("model_ms/model_X7_KeyDefine.png")
    property string sourceGunlist: skinPath("gun/gunlist.png")
    property string sourceApply_gun0: skinPath("gun/apply_gun0.png")
    property string sourceApply_gun1: skinPath("gun/apply_gun1.png")
    property string sourceGunFrame: skinPath("gun/gunFrame.png")
    property string sourceGunFrame_s: skinPath("gun/gunFrame_s.png")
    property string sourceFireKey: skinPath("gun/fireKey.png")
    property string sourceFireKey_H: skinPath("gun/fireKey_H.png")
    property string sourceGunKeyFrame: skinPath("gun/frame.png")
    // Function menu icons: name + "_0.png" idle, + "_1.png" current.
    readonly property var fnIconNames: ["fnKeydefine", "fnMacro", "fnColor", "fnSensor",
        "fnpressGun"]
    function fnIcon(index, isCurrent) {
        return skinPath("list_fn/" + fnIconNames[index] + (isCurrent ? "_1.png" : "_0.png"));
    }
    // Gun pictures: three games of twelve guns.
    function gunImage(game, gun) {
        return skinPath("gun/" + game + "/" + gun + ".png");
    }

    signal msg_KB(bool isDown, int usbCode)
    signal emptyAreaPressed

    // ---- backend ------------------------------------------------------------------------
    // The backend's objects are published after the scene is made; until then (and in tests
    // without them) calls are skipped.
    function backendView() {
        return typeof ui_View !== "undefined" && ui_View ? ui_View : null;
    }
    function backendCtl() {
        return typeof ui_Ctl !== "undefined" && ui_Ctl ? ui_Ctl : null;
    }
    function playSound(index) {
        const view = backendView();
        if (view)
            view.playMedia_Index(index);
    }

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
        playSound(1);
        root.visible = true;
        startAnimation.start();
    }
    function setProtectUI(interval) {
        const ms = interval === undefined || interval === null || isNaN(Number(interval))
                   ? 1000 : Math.max(0, Number(interval));
        isBusy = true;
        const view = backendView();
        if (view)
            view.setEnabled(false);
        protectTimer.interval = ms;
        protectTimer.restart();
    }
    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode);
    }
    function detectMouse(isDown, ravnCode, x, y) {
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
    function toggleGlobalSetting() {
        isGlobalSettingSelect = !isGlobalSettingSelect;
    }
    function closePanel() {
        isGlobalSettingSelect = false;
    }
    onIsGlobalSettingSelectChanged: {
        if (isGlobalSettingSelect) {
            panelSlide.open();
            page_Globalsetting.forceActiveFocus();
        } else {
            panelSlide.close();
            page_Globalsetting.dropFocus();
        }
    }

    Timer {
        id: protectTimer
        repeat: false
        onTriggered: {
            const view = root.backendView();
            if (view)
                view.setEnabled(true);
            root.isBusy = false;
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
            const ctl = root.backendCtl();
            if (!ctl)
                return;
            ctl.onXChanged(Math.round(mouse.x - pressPoint.x));
            ctl.onYChanged(Math.round(mouse.y - pressPoint.y));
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
            border.color: globalSetting_color
            border.width: 1
        }
        Text {
            id: busyText
            anchors.centerIn: parent
            text: "LOADING ......"
            color: globalSetting_color
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size + 5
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
        enabled: !root.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        Behavior on opacity {
            NumberAnimation { duration: 0.3 * animation_speed }
        }
    }

    Environment_Decoration {
        id: decoration
        opacity: 0
    }

    Menu_Down {
        id: menu_Down
        y: 600
        enabled: !root.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        Behavior on opacity {
            NumberAnimation { duration: 0.3 * animation_speed }
        }
    }

    Menu_Up {
        id: menu_Up
        y: -600
        settingsOpen: root.isGlobalSettingSelect
        onSettingsClicked: root.toggleGlobalSetting()
        onExitClicked: root.exit()
    }

    Image {
        id: logo
        objectName: "logo"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 270
        opacity: 0
        source: logoArea.containsMouse ? sourceWeb_1 : sourceWeb_0
        MouseArea {
            id: logoArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                root.playSound(3);
                Qt.openUrlExternally(globalSetting_url);
            }
        }
    }

    Flickable {
        id: globalSettingPanel
        objectName: "globalSettingPanel"
        x: 5
        y: 27
        width: 340
        height: 420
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
        }
    }
    SlideState {
        id: panelSlide
        target: globalSettingPanel
        targetProperty: "contentX"
        hiddenValue: globalSettingPanel.width
        shownValue: 0
        duration: 0.8 * animation_speed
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
            duration: animation_speed
            easing.type: Easing.InCirc
        }
        NumberAnimation {
            target: logo
            property: "y"
            from: 270
            to: 4
            duration: 1.5 * animation_speed
            easing.type: Easing.OutExpo
        }
        ParallelAnimation {
            NumberAnimation {
                target: environment
                property: "opacity"
                from: 0
                to: 1
                duration: animation_speed
                easing.type: Easing.OutCirc
            }
            NumberAnimation {
                target: decoration
                property: "opacity"
                from: 0
                to: 1
                duration: animation_speed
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
            duration: animation_speed
            easing.type: Easing.OutElastic
        }
        NumberAnimation {
            target: menu_Down
            property: "y"
            from: 600
            to: 600 - menu_Down.height
            duration: animation_speed
            easing.type: Easing.OutElastic
        }
    }
    SequentialAnimation {
        id: exitAnimation
        NumberAnimation {
            target: root
            property: "height"
            from: 600
            to: 0
            duration: animation_speed
            easing.type: Easing.InOutCubic
        }
        ScriptAction {
            script: {
                const ctl = root.backendCtl();
                if (ctl)
                    ctl.onMinimize();
            }
        }
    }
}
