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
    function loadDeviceApConfig() {
        record("loadDeviceApConfig", arguments);
        return answers.loadDeviceApConfig !== undefined ? answers.loadDeviceApConfig : [8];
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
    function loadProfile(index) { record("loadProfile", arguments); }
    function saveProfile(index) { record("saveProfile", arguments); }
    function resetProfile(index) { record("resetProfile", arguments); }
    function saveGundata(game, list) { record("saveGundata", arguments); }
    function saveSelGundata(slot, list) { record("saveSelGundata", arguments); }
    function saveMacroIni(name, lines) { record("saveMacroIni", arguments); return true; }
    function setMacroIniConfig(name, config) { record("setMacroIniConfig", arguments); }
}
