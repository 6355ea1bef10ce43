pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "PageSwitch.js" as PageSwitch
import "Pages.js" as Pages
import "ProfileMenu.js" as ProfileMenu

// The mouse's part of the scene: the function menu choosing a page, the profile menu, and the
// page area. The pages are the rows of Pages.js; each is a PageBase, built the first time it
// is needed (shown, asked for through page(), or reached by ALL SAVE / ALL RESET), so start-up
// pays for none of them. A page gets this item as its main_X7 property and reaches other pages
// with main_X7.page(index).
Item {
    id: mainX7
    width: 1000
    height: 600

    property int lastPressKeyCode: 0
    property var _ProductLayoutStringList: []
    signal msg_KB(bool isDown, int usbCode)
    // Every call this item makes on a page, after it returned (the tests follow the pages by it).
    signal pageCalled(int index, string name)

    // Set by the root while the global settings panel is open.
    property bool isGlobalSettingSelect: false
    // A profile's context menu does not stay open, faded, under the settings panel.
    onIsGlobalSettingSelectChanged: {
        if (isGlobalSettingSelect)
            menuProf.closeMenu();
    }
    // The page shown (PageSwitch's page numbers), -1 for none.
    readonly property int curID: pageArea.curID
    // The language translateStrings last took, "" before.
    property string languageCode: ""
    // Nothing of this item is moving: a click lands where the layout says.
    readonly property bool isSettled: !powerOn.running && !slideIn.running && !slideOut.running
                                      && !menuProf.animating
    readonly property alias functionMenu: menuFunc
    readonly property alias profileMenu: menuProf
    readonly property alias pageArea: pageArea

    // ---- the root's calls ---------------------------------------------------------------
    function initUI() {
        // The window opens on the profile the mouse is on, not on the first one.
        menuProf.currentIndex = Backend.currentProfile();
        for (let i = 0; i < Pages.count; ++i) {
            if (isBuilt(i))
                initPage(i);
        }
    }
    function translateStrings(code) {
        languageCode = code;
        _ProductLayoutStringList = Backend.buttonNames(code);
        menuFunc.translateStrings(code);
        menuProf.translateStrings(code);
        for (let i = 0; i < Pages.count; ++i) {
            if (isBuilt(i))
                translatePage(i, code);
        }
    }
    function setSkin() {
        menuFunc.setSkin();
    }
    function playOnPowerOn() {
        pageArea.visible = false;
        menuProf.x = width;
        menuFunc.x = -menuFunc.width;
        menuProf.visible = true;
        menuFunc.visible = true;
        powerOn.restart();
    }
    function relayKey(isDown, usbCode) {
        if (isDown)
            lastPressKeyCode = usbCode;
        msg_KB(isDown, usbCode);
    }

    // ---- pages --------------------------------------------------------------------------
    // Each page's component, made from its file by the first page built from it: start-up
    // does not even load the types of pages nobody has opened.
    property var pageComponents: []
    function pageComponent(index) {
        if (!pageComponents[index])
            pageComponents[index] = Qt.createComponent(Pages.pages[index].file);
        return pageComponents[index];
    }
    // The pages built so far (PageBase items) by page number.
    property var pages: []
    function isBuilt(index) {
        return index >= 0 && index < Pages.count && !!pages[index];
    }
    // The page of that index, built now if it was not yet (null for an index out of range).
    function page(index) {
        if (index < 0 || index >= Pages.count)
            return null;
        if (!pages[index]) {
            const item = pageComponent(index).createObject(pageArea.contentItem, {
                objectName: "page" + index,
                main_X7: mainX7,
                y: 46,
                visible: Qt.binding(() => pageArea.curID === index)
            });
            if (item === null) {
                console.warn("mouse page", index, "could not be built:",
                             pageComponent(index).errorString());
                return null;
            }
            pages[index] = item;
            pageBuilt(index);
        }
        return pages[index];
    }
    // A page was just built: it reads the device and takes the language like the others did.
    function pageBuilt(index) {
        initPage(index);
        if (languageCode !== "")
            translatePage(index, languageCode);
    }
    // The calls on a page, each announced after it returned.
    function initPage(index) {
        page(index).initUI();
        pageCalled(index, "initUI");
    }
    function translatePage(index, code) {
        page(index).translateStrings(code);
        pageCalled(index, "translateStrings");
    }
    function applyPage(index) {
        page(index).pageApply();
        pageCalled(index, "pageApply");
    }
    function resetPage(index) {
        page(index).pageReset();
        pageCalled(index, "pageReset");
    }
    function storePage(index) {
        const answer = page(index).pageStore();
        pageCalled(index, "pageStore");
        return answer;
    }
    // For a page that reaches another's call by name (the press-gun page's Apply runs the key
    // page's): built if needed, announced like the others.
    function callPage(index, name) {
        if (name === "pageApply")
            applyPage(index);
        else if (name === "pageReset")
            resetPage(index);
        else if (name === "initUI")
            initPage(index);
        else
            console.warn("mouse page", index, "has no call", name);
    }
    // The profile in the mouse changed: the pages built so far that show it read it again.
    function refreshProfilePages() {
        for (let i = 0; i < Pages.count; ++i) {
            if (Pages.pages[i].readsProfile && isBuilt(i))
                initPage(i);
        }
    }
    // "ALL SAVE" and "ALL RESET" of the lower bar: every page, built or not. ALL SAVE has each
    // page store what it shows, then puts the profile on the mouse whole, with what a page
    // answered to send beside it.
    function applyAll() {
        let pressGun = null;
        for (let i = 0; i < Pages.count; ++i) {
            const answer = storePage(i);
            if (answer)
                pressGun = answer;
        }
        return Backend.applyProfile(pressGun);
    }
    function resetAll() {
        for (let i = 0; i < Pages.count; ++i)
            resetPage(i);
    }

    // ---- page switch ----------------------------------------------------------------------
    property var switchState: PageSwitch.initialState()
    function show(index) {
        Backend.playSound(2);
        runSwitch(PageSwitch.show(switchState, index));
    }
    function runSwitch(result) {
        switchState = result.state;
        for (const step of result.steps) {
            if (step === PageSwitch.finishIn) {
                slideIn.stop();
                pageArea.contentX = 0;
            } else if (step === PageSwitch.finishOut) {
                slideOut.stop();
                pageArea.contentX = PageSwitch.hiddenX(pageArea.width);
            } else if (step === PageSwitch.startIn) {
                pageArea.curID = switchState.curID;
                pageArea.contentX = PageSwitch.hiddenX(pageArea.width);
                slideIn.restart();
            } else if (step === PageSwitch.startOut) {
                slideOut.restart();
            }
        }
        pageArea.curID = switchState.curID;
    }

    // ---- profile menu actions -------------------------------------------------------------
    function switchProfile(index) {
        console.log("scene profile", index);
        Backend.setCurrentProfile(index);
        refreshProfilePages();
    }
    function profileAction(action, index) {
        if (action === ProfileMenu.load)
            Backend.importProfile(index);
        else if (action === ProfileMenu.save)
            Backend.exportProfile(index);
        else if (action === ProfileMenu.reset)
            Backend.resetProfile(index);
        if (ProfileMenu.refreshesPages(action, index, menuProf.currentIndex))
            refreshProfilePages();
    }

    // ---- children -------------------------------------------------------------------------
    Flickable {
        id: pageArea
        objectName: "pageArea"
        // The page shown, -1 for none; the page's own item is visible only while current.
        property int curID: PageSwitch.pageNone
        x: 171
        y: 96
        width: 759
        height: 442
        clip: true
        interactive: false
        enabled: !mainX7.isGlobalSettingSelect
        contentWidth: width
        contentHeight: height
        contentX: PageSwitch.hiddenX(width)
        // A page is built the moment it becomes current.
        onCurIDChanged: mainX7.page(curID)
    }
    // The pages, by page number; each is made by page() the first time it is needed.
    NumberAnimation {
        id: slideIn
        target: pageArea
        property: "contentX"
        to: 0
        duration: 0.5 * Skin.animationSpeed
        easing.type: Easing.OutCubic
        onFinished: mainX7.runSwitch(PageSwitch.slideFinished(mainX7.switchState, "in"))
    }
    NumberAnimation {
        id: slideOut
        target: pageArea
        property: "contentX"
        to: PageSwitch.hiddenX(pageArea.width)
        duration: 0.5 * Skin.animationSpeed
        easing.type: Easing.InCubic
        onFinished: mainX7.runSwitch(PageSwitch.slideFinished(mainX7.switchState, "out"))
    }

    Menu_Func {
        id: menuFunc
        objectName: "functionMenu"
        x: 8
        y: 180
        onSelected: index => mainX7.show(index)
    }
    Menu_Prof {
        id: menuProf
        objectName: "profileMenu"
        x: mainX7.width - width - 8
        y: 95
        enabled: ProfileMenu.isEnabled(mainX7.isGlobalSettingSelect, mainX7.curID)
        onProfileSelected: index => mainX7.switchProfile(index)
        onContextAction: (action, index) => mainX7.profileAction(action, index)
    }

    // The menus slide in from the sides, then the page area shows the chosen page.
    SequentialAnimation {
        id: powerOn
        ParallelAnimation {
            NumberAnimation {
                target: menuProf
                property: "x"
                to: mainX7.width - menuProf.width - 8
                duration: Skin.animationSpeed
                easing.type: Easing.OutElastic
            }
            NumberAnimation {
                target: menuFunc
                property: "x"
                to: 8
                duration: Skin.animationSpeed
                easing.type: Easing.OutElastic
            }
        }
        ScriptAction {
            script: {
                pageArea.visible = true;
                if (menuFunc.currentIndex >= 0)
                    mainX7.runSwitch(PageSwitch.show(mainX7.switchState, menuFunc.currentIndex));
            }
        }
    }
}
