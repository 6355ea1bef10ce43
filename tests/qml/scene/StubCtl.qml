import QtQml

// Stands in for the window controller (ui_Ctl).
QtObject {
    property var calls: []
    function reset() { calls = []; }
    function onXChanged(x) { calls.push(["onXChanged", x]); }
    function onYChanged(y) { calls.push(["onYChanged", y]); }
    function onMinimize() { calls.push(["onMinimize"]); }
}
