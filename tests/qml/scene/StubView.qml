import QtQml

// Stands in for the backend view (ui_View): answers from properties the tests set and records
// every call as [name, arguments...].
QtObject {
    property var calls: []
    property var apConfig: []
    property var languages: ({})
    property var strings: ({})
    property bool skinShow: true
    property string customFilePath: ""
    property bool enabled: true
    property var saved: null
    // Answers of the device and profile slots by slot name: a list, or { byArgument: { "0": list } }
    // for slots answering per first argument.
    property var answers: ({})
    // The pages' and the options panel's objects, the program's own over the functions below
    // (set by the test's set-up); they read and send through the slot-named functions here.
    property QtObject sensor: null
    property QtObject lighting: null
    property QtObject appSettings: null
    property QtObject pressGun: null
    property QtObject macroPage: null
    // The game profiles panel's editor: one rule, two open windows.
    property QtObject appRules: QtObject {
        property var rules: [{ app: "eldenring", profile: 10 }]
        property int defaultProfile: 0
        property var openApps: ["eldenring", "steam"]
        property string error: ""
        property bool waylandSession: false
        property bool serviceFound: true
        property bool following: false
        property bool followBusy: false
        signal followStateChanged
        function refresh() {}
        function setRule(app, profile) { return true; }
        function removeRule(app) { return true; }
        function setDefaultProfile(profile) { return true; }
        function setFollowing(on) {}
    }
    property QtObject buttons: null

    function reset() {
        calls = [];
        apConfig = [];
        languages = {};
        strings = {};
        skinShow = true;
        customFilePath = "";
        enabled = true;
        saved = null;
        answers = {};
        leftButtonAnswer = true;
        askAnswer = true;
    }
    function answer(name, args) {
        const a = answers[name];
        if (a === undefined)
            return [];
        if (a !== null && a.byArgument !== undefined) {
            const v = a.byArgument[String(args[0])];
            return v === undefined ? [] : v;
        }
        return a;
    }
    function answered(name, args) { record(name, args); return answer(name, args); }
    function record(name, args) {
        calls.push([name].concat(Array.prototype.slice.call(args)));
    }
    function callsOf(name) {
        return calls.filter(c => c[0] === name);
    }

    // The answer to ask() (ALL RESET's question); reset() makes it OK again.
    property bool askAnswer: true
    function ask(title, text) { record("ask", arguments); return askAnswer; }
    function sendMark() { record("sendMark", arguments); return 0; }
    function confirmSent(mark) { record("confirmSent", arguments); }

    function setEnabled(on) { record("setEnabled", arguments); enabled = on; }
    function playMedia_Index(index) { record("playMedia_Index", arguments); }
    function setEnableAudio(on) { record("setEnableAudio", arguments); }
    function clearAllMedia() { record("clearAllMedia", arguments); }
    function loadApConfig() { record("loadApConfig", arguments); return apConfig; }
    function saveApConfig(list) { record("saveApConfig", arguments); saved = list; }
    function resetApconfig() { record("resetApconfig", arguments); }
    function getIsSkinShow() { record("getIsSkinShow", arguments); return skinShow; }
    function getCustomFilePath() { record("getCustomFilePath", arguments); return customFilePath; }
    function chkLanguages() { record("chkLanguages", arguments); return languages; }
    function getGlobalStrings(code) {
        record("getGlobalStrings", arguments);
        return strings[code] !== undefined ? strings[code] : [""];
    }
    function getProductLayoutStrings_X7(code) {
        record("getProductLayoutStrings_X7", arguments);
        return new Array(16).fill("");
    }
    function loadDefaultProfile(pageId) { return answered("loadDefaultProfile", arguments); }
    function getKeydefine(button) { return answered("getKeydefine", arguments); }
    function ui_91H_GetDPISet() { return answered("ui_91H_GetDPISet", arguments); }
    function ui_90H_GetLED8StageColor(type) { return answered("ui_90H_GetLED8StageColor", arguments); }
    function ui_8DH_GetRGBLedEffect() { return answered("ui_8DH_GetRGBLedEffect", arguments); }
    function getGundata(game) { return answered("getGundata", arguments); }
    function getSelGundata(slot) { return answered("getSelGundata", arguments); }
    function loadMacroIni(name) { return answered("loadMacroIni", arguments); }
    function loadMacroIniConfig(name) { return answered("loadMacroIniConfig", arguments); }
    function ui_12H_SetKeyMatrix(src64) { record("ui_12H_SetKeyMatrix", arguments); }
    function ui_11H_SetDPISet(stages, src8, values) { record("ui_11H_SetDPISet", arguments); }
    function ui_10H_SetLED8StageColor(type, src24) { record("ui_10H_SetLED8StageColor", arguments); }
    function ui_0DH_SetRGBLedEffect(effect, o1, o2, configs) { record("ui_0DH_SetRGBLedEffect", arguments); }
    function ui_02H_SetCurrentProfile(index) { record("ui_02H_SetCurrentProfile", arguments); }
    function storeKeyMatrix(src64) { record("storeKeyMatrix", arguments); }
    function storeLighting(stored) { record("storeLighting", arguments); }
    function storeSensorPage(rate, cursor, scroll, doubleClick, stage) {
        record("storeSensorPage", arguments);
    }
    function applyProfile(pressGun) { return one("applyProfile", arguments, true); }
    function loadProfile(index) { record("loadProfile", arguments); }
    function saveProfile(index) { record("saveProfile", arguments); }
    function resetProfile(index) { record("resetProfile", arguments); }
    // Sensor page, lighting page and profile menu: answers from `answers` (a plain value for the
    // one-value slots), calls recorded.
    function one(name, args, fallback) {
        record(name, args);
        return answers[name] !== undefined ? answers[name] : fallback;
    }
    function getSensorType() { return one("getSensorType", arguments, 0); }
    function chkIsLogoLedWork() { return one("chkIsLogoLedWork", arguments, false); }
    function ui_91H_SyncDPI() { return one("ui_91H_SyncDPI", arguments, 8); }
    function ui_8BH_GetCurrentDPIStage() { return one("ui_8BH_GetCurrentDPIStage", arguments, 2); }
    function ui_81H_GetReportRate() { return one("ui_81H_GetReportRate", arguments, 1); }
    function getCursorSpeed() { return one("getCursorSpeed", arguments, 5); }
    function getVerticalScrollLines() { return one("getVerticalScrollLines", arguments, 2); }
    function getDoubleClickSpeed() { return one("getDoubleClickSpeed", arguments, 5); }
    function getCurrentProfile() { return one("getCurrentProfile", arguments, 0); }
    function ui_01H_SetReportRate(rate) { record("ui_01H_SetReportRate", arguments); }
    function ui_0BH_SetCurrentDPIStage(stage) { record("ui_0BH_SetCurrentDPIStage", arguments); }
    function setCursorSpeed(speed) { record("setCursorSpeed", arguments); }
    function setVerticalScrollLines(lines) { record("setVerticalScrollLines", arguments); }
    function setDoubleClickSpeed(speed) { record("setDoubleClickSpeed", arguments); }
    function saveGundata(game, list) { record("saveGundata", arguments); }
    function saveSelGundata(slot, list) { record("saveSelGundata", arguments); }
    function x7_0CH_SetPressGun(x, y, times, enable, cursorBack, slot) { record("x7_0CH_SetPressGun", arguments); }
    function savePressGunChoice(slot, source) { record("savePressGunChoice", arguments); }
    function showWarning(text) { record("showWarning", arguments); }
    function saveMacroIni(name, lines) { record("saveMacroIni", arguments); return true; }
    function setMacroIniConfig(name, config) { record("setMacroIniConfig", arguments); }

    // The key and macro pages.
    property bool leftButtonAnswer: true
    function getMsgAns_FoolProofing() { record("getMsgAns_FoolProofing", arguments); return leftButtonAnswer; }
    function getMacroIniNames() { return answered("getMacroIniNames", arguments); }
    function ui_13H_SetMacroKey(macroId, name) { record("ui_13H_SetMacroKey", arguments); }
    function createMacroIni() { record("createMacroIni", arguments); return answers.createMacroIni !== undefined ? answers.createMacroIni : ""; }
    function deleteMacroIni(name) { record("deleteMacroIni", arguments); return answers.deleteMacroIni !== undefined ? answers.deleteMacroIni : true; }
    function renameMacroIniFile(oldName, newName) { record("renameMacroIniFile", arguments); return answers.renameMacroIniFile !== undefined ? answers.renameMacroIniFile : true; }
    function loadMacroIniFromFile() { record("loadMacroIniFromFile", arguments); return answers.loadMacroIniFromFile !== undefined ? answers.loadMacroIniFromFile : ""; }
    function saveMacroIniToFile(name) { record("saveMacroIniToFile", arguments); }
}
