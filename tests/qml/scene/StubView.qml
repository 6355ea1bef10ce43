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

    function reset() {
        calls = [];
        apConfig = [];
        languages = {};
        strings = {};
        skinShow = true;
        customFilePath = "";
        enabled = true;
        saved = null;
    }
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
    function loadDeviceApConfig() { record("loadDeviceApConfig", arguments); return [8]; }
}
