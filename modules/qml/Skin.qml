pragma Singleton
import QtQuick
import "basic/EnglishStrings.js" as EnglishStrings

// The look of the scene in one place: the skin's pictures by name, the text colours, font, text
// size and animation time, and the string list. Every page and control reads these; the global
// settings page writes them. The root item keeps its old property names as aliases of these.
QtObject {
    id: skin

    // ---- settings the global settings page chooses --------------------------------------
    property int skinNo: 1
    property int textSize: 11
    property color color: "#FF00FFFF"
    property color colorEnable: "#FFAAAAAA"
    property color colorDisable: "#99FFFFFF"
    property int animationSpeed: 800
    property var strings: EnglishStrings.english()
    property string fontFamily: strings[0] || "Arial"
    property bool customBackground: false
    property string customBackgroundSource: ""

    function restoreDefaults() {
        skinNo = 1;
        textSize = 11;
        color = "#FF00FFFF";
        colorEnable = "#FFAAAAAA";
        colorDisable = "#99FFFFFF";
        animationSpeed = 800;
        strings = EnglishStrings.english();
        fontFamily = Qt.binding(() => skin.strings[0] || "Arial");
        customBackground = false;
        customBackgroundSource = "";
    }

    // A language's list. A short list keeps the built-in text for what it lacks rather than
    // showing blanks; an empty one (no language file) keeps the texts shown now.
    function setStrings(loaded) {
        if (!loaded || loaded.length <= 1)
            return;
        const builtIn = EnglishStrings.english();
        const list = [];
        for (let i = 0; i < Math.max(builtIn.length, loaded.length); ++i)
            list.push(i < loaded.length ? String(loaded[i]) : builtIn[i]);
        if (list[0] === "")
            list[0] = builtIn[0];
        strings = list;
    }

    // ---- boxes and marks over the scene ----------------------------------------------------
    // The text in the user's colour at full strength, on black or white, whichever stands
    // further from it: at least 4.5:1 whatever colour the user chose.
    readonly property color ink: Qt.rgba(color.r, color.g, color.b, 1)
    function luminance(c) {
        const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    }
    readonly property bool inkOnDark: (luminance(ink) + 0.05) / 0.05 >= 1.05 / (luminance(ink) + 0.05)
    readonly property color paper: inkOnDark ? "#FF000000" : "#FFFFFFFF"

    // String n of the list ("" for one the list lacks): Skin.text(Strings.APPLY).
    function text(id) {
        const s = strings[id];
        return s === undefined || s === null ? "" : String(s);
    }

    // ---- pictures: "file:modules/img/skin<N>/" + relative path ----------------------------
    readonly property string folder: "file:modules/img/skin" + skinNo + "/"
    function path(relativePath) {
        return folder + relativePath;
    }
    // A function menu icon by the name its page's row gives (X7/Pages.js): name + "_0.png"
    // idle, + "_1.png" current.
    function fnIcon(name, isCurrent) {
        return path("list_fn/" + name + (isCurrent ? "_1.png" : "_0.png"));
    }
    // Gun pictures: three games of twelve guns.
    function gunImage(game, gun) {
        return path("gun/" + game + "/" + gun + ".png");
    }

    // The window's background: a small shade stretched over the window and one period of a
    // pattern tiled over it (a window-sized picture cost 2.4 MB to hold).
    readonly property string sourceBackgroundShade: path("background_shade.png")
    readonly property string sourceBackgroundPattern: path("background_pattern.png")
    readonly property string sourceWeb_0: path("frame/web_0.png")
    readonly property string sourceWeb_1: path("frame/web_1.png")
    readonly property string sourceSlider_BASE: path("common/slider_BASE.png")
    readonly property string sourceDraw_line: path("common/draw_line.png")
    readonly property string sourceFilelist_BASE: path("common/filelist_BASE.png")
    readonly property string sourceDraw_inputValue: path("common/draw_inputValue.png")
    readonly property string sourceDraw_paletteIndex: path("common/draw_paletteIndex.png")
    readonly property string sourceCheckbox_0: path("common/checkbox_0.png")
    readonly property string sourceCheckbox_1: path("common/checkbox_1.png")
    readonly property string sourceDraw_palette: path("common/draw_palette.png")
    readonly property string sourceReset_0: path("common/reset_0.png")
    readonly property string sourceReset_1: path("common/reset_1.png")
    readonly property string sourceApply_0: path("common/apply_0.png")
    readonly property string sourceApply_1: path("common/apply_1.png")
    readonly property string sourceFram_2btn: path("common/fram_2btn.png")
    readonly property string sourceAdd_0: path("common/add_0.png")
    readonly property string sourceAdd_1: path("common/add_1.png")
    readonly property string sourceImport_0: path("common/import_0.png")
    readonly property string sourceImport_1: path("common/import_1.png")
    readonly property string sourceDelete_0: path("common/delete_0.png")
    readonly property string sourceDelete_1: path("common/delete_1.png")
    readonly property string sourceRecord_0: path("common/record_0.png")
    readonly property string sourceRecord_1: path("common/record_1.png")
    readonly property string sourceStop_0: path("common/stop_0.png")
    readonly property string sourceStop_1: path("common/stop_1.png")
    readonly property string sourceSolid_delete_0: path("common/solid-delete_0.png")
    readonly property string sourceSolid_delete_1: path("common/solid-delete_1.png")
    readonly property string sourceSolid_cut_0: path("common/solid-cut_0.png")
    readonly property string sourceSolid_cut_1: path("common/solid-cut_1.png")
    readonly property string sourceSolid_paste_0: path("common/solid-paste_0.png")
    readonly property string sourceSolid_paste_1: path("common/solid-paste_1.png")
    readonly property string sourceSolid_copy_0: path("common/solid-copy_0.png")
    readonly property string sourceSolid_copy_1: path("common/solid-copy_1.png")
    readonly property string sourceSlider_FILLER_0: path("common/slider_FILLER_0.png")
    readonly property string sourceSlider_FILLER_1: path("common/slider_FILLER_1.png")
    readonly property string sourceBtnGroup_4_BASE: path("common/btnGroup_4_BASE.png")
    readonly property string sourceBtnGroup_8_BASE: path("common/btnGroup_8_BASE.png")
    readonly property string sourceBtnGroup_FILLER_0: path("common/btnGroup_FILLER_0.png")
    readonly property string sourceBtnGroup_FILLER_1: path("common/btnGroup_FILLER_1.png")
    readonly property string sourceBtnGroup2_FILLER_0: path("common/btnGroup2_FILLER_0.png")
    readonly property string sourceBtnGroup2_FILLER_1: path("common/btnGroup2_FILLER_1.png")
    readonly property string sourceSlider_11_BASE: path("common/slider_11_BASE.png")
    readonly property string sourceSlider_11_FILLER_0: path("common/slider_11_FILLER_0.png")
    readonly property string sourceSlider_11_FILLER_1: path("common/slider_11_FILLER_1.png")
    readonly property string sourceBtnFileListFrame: path("common/btnFileListFrame.png")
    readonly property string sourceBtnFrame: path("common/btnFrame.png")
    readonly property string sourceApplicationSetting_0: path("list_up/applicationSetting_0.png")
    readonly property string sourceApplicationSetting_1: path("list_up/applicationSetting_1.png")
    readonly property string sourceApplicationMinimize_0: path("list_up/applicationMinimize_0.png")
    readonly property string sourceApplicationMinimize_1: path("list_up/applicationMinimize_1.png")
    readonly property string sourceListUpContainer: path("list_up/listUpContainer.png")
    readonly property string sourceListDnContainer: path("list_dn/listDnContainer.png")
    readonly property string sourceListPfContainer: path("list_pf/listPfContainer.png")
    readonly property string sourceProfileFW_0: path("list_pf/profileFW_0.png")
    readonly property string sourceProfileFW_1: path("list_pf/profileFW_1.png")
    readonly property string sourceListFnBtn_0: path("list_fn/listFnBtn_0.png")
    readonly property string sourceListFnBtn_1: path("list_fn/listFnBtn_1.png")
    readonly property string sourceGlobalsettingBackground: path("list_center/globalsettingBackground.png")
    readonly property string sourceFnColorBackground: path("list_center/fnColorBackground.png")
    readonly property string sourceFnKeydefineBackground: path("list_center/fnKeydefineBackground.png")
    readonly property string sourceFnMacroBackground: path("list_center/fnMacroBackground.png")
    readonly property string sourceFnCommonBackground: path("list_center/fnCommonBackground.png")
    readonly property string sourceModel_X7_Color: path("model_ms/model_X7_Color.png")
    readonly property string sourceModel_X7_KeyDefine: path("model_ms/model_X7_KeyDefine.png")
    readonly property string sourceGunlist: path("gun/gunlist.png")
    readonly property string sourceApply_gun0: path("gun/apply_gun0.png")
    readonly property string sourceApply_gun1: path("gun/apply_gun1.png")
    readonly property string sourceGunFrame: path("gun/gunFrame.png")
    readonly property string sourceGunFrame_s: path("gun/gunFrame_s.png")
    readonly property string sourceFireKey: path("gun/fireKey.png")
    readonly property string sourceFireKey_H: path("gun/fireKey_H.png")
    readonly property string sourceGunKeyFrame: path("gun/frame.png")
}
