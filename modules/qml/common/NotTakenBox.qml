pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The window's word when the mouse did not take a change: which settings did not reach it and
// what to do. One box at a time: a setting that fails while it shows joins its list. While it
// shows it lies over the whole scene and holds the keyboard: Enter, Space and Escape close it,
// and nothing behind it takes a click or a key.
FocusScope {
    id: box
    // The settings as the window names them (reportRate, buttons, ...), in the order they failed.
    property var settings: []
    property Item focusBefore: null
    signal closed

    // Each setting by the word its page uses for it.
    readonly property var labels: ({
        reportRate: Strings.POLLING_RATE,
        dpiStages: Strings.DPI_LEVEL,
        dpiStage: Strings.DPI_LEVEL,
        indicatorColors: Strings.DPI_INDICATOR_LED,
        lighting: Strings.MENU_COLOR,
        buttons: Strings.MENU_KEY,
        macro: Strings.MENU_MACRO,
        pressGun: Strings.MENU_PRESS_GUN,
        profile: Strings.PROFILE,
        keyboard: Strings.KEYBOARD
    })
    function label(setting) {
        const id = box.labels[setting];
        const s = id === undefined ? "" : Skin.text(id);
        return s !== "" ? s : setting;
    }
    function str(id, english) {
        const s = Skin.text(id);
        return s !== "" ? s : english;
    }
    // The names shown, each once (two commands may carry the same setting).
    function names() {
        const out = [];
        for (const s of box.settings) {
            const l = box.label(s);
            if (out.indexOf(l) < 0)
                out.push(l);
        }
        return out;
    }

    function tell(setting) {
        if (box.settings.indexOf(setting) < 0)
            box.settings = box.settings.concat([setting]);
        if (box.visible)
            return;
        box.focusBefore = box.Window.activeFocusItem;
        box.visible = true;
        okButton.forceActiveFocus();
        console.log("scene not taken shown " + box.settings.join(","));
    }
    function close() {
        if (!box.visible)
            return;
        box.visible = false;
        box.settings = [];
        const before = box.focusBefore;
        box.focusBefore = null;
        if (before && before.visible)
            before.forceActiveFocus();
        box.closed();
    }

    anchors.fill: parent
    z: 200000
    visible: false
    focus: visible

    readonly property color ink: Skin.ink
    readonly property color paper: Skin.paper

    // Nothing behind the box takes the mouse while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }
    Rectangle {
        id: panel
        objectName: "notTakenPanel"
        anchors.centerIn: parent
        width: 480
        height: column.implicitHeight + 32
        color: box.paper
        border.color: box.ink
        border.width: 1
        radius: 4
        Column {
            id: column
            x: 16
            y: 16
            width: panel.width - 32
            spacing: 10
            SkinLabel {
                objectName: "notTakenTitle"
                width: column.width
                text: box.str(Strings.NOT_TAKEN_TITLE, "NOT TAKEN BY THE MOUSE")
                color: box.ink
                sizeStep: 3
                font.bold: true
                wrapMode: Text.Wrap
            }
            SkinLabel {
                objectName: "notTakenText"
                width: column.width
                text: box.str(Strings.NOT_TAKEN_SETTINGS, "These settings did not reach the mouse:")
                      + "\n" + box.names().join(", ")
                color: box.ink
                wrapMode: Text.Wrap
            }
            SkinLabel {
                objectName: "notTakenAdvice"
                width: column.width
                text: box.str(Strings.NOT_TAKEN_ADVICE, "The profile keeps them. Check that the "
                              + "mouse is plugged in, then press ALL SAVE to send them again.")
                color: box.ink
                wrapMode: Text.Wrap
            }
            TextAction {
                id: okButton
                objectName: "notTakenOk"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80
                text: "[ " + box.str(Strings.OK, "OK") + " ]"
                color: box.ink
                onActivated: box.close()
                // The one control of the box: no Tab leads behind it.
                Keys.onTabPressed: event => event.accepted = true
                Keys.onBacktabPressed: event => event.accepted = true
            }
        }
    }
    Keys.onEscapePressed: box.close()
    Keys.onReturnPressed: box.close()
    Keys.onEnterPressed: box.close()
    Keys.onSpacePressed: box.close()
}
