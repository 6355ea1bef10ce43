pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The sixteen buttons' key codes the key page edits, and the picture of the mouse. A key code
// is the function type keyCode0 and its three parameters; getKey[i] is button i.
Item {
    id: model
    width: 102
    height: 191

    component KeyEntry: QtObject {
        property int keyCode0: 0
        property int keyCode1: 0
        property int keyCode2: 0
        property int keyCode3: 0
    }

    readonly property list<QtObject> getKey: [
        KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {},
        KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {},
        KeyEntry {}, KeyEntry {}, KeyEntry {}, KeyEntry {}
    ]
    // The button chosen in the selector, -1 for none.
    property int curKeyMatrix: -1
    // What Reset and ALL RESET restore: 16 × 4 bytes, replaced by the profile layer's defaults.
    readonly property var builtInDefaults: [
        0x01, 0x00, 0xF0, 0x00, 0x01, 0x00, 0xF1, 0x00, 0x01, 0x00, 0xF2, 0x00,
        0x01, 0x00, 0xF4, 0x00, 0x01, 0x00, 0xF3, 0x00, 0x07, 0x00, 0x03, 0x00,
        0x0B, 0x00, 0x00, 0x00, 0x07, 0x00, 0x03, 0x00, 0x05, 0x00, 0x03, 0x00,
        0x03, 0x00, 0x8A, 0x01, 0x03, 0x00, 0x23, 0x02, 0x03, 0x00, 0x94, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00,
        0x04, 0x00, 0x02, 0x00
    ]
    property var keyCode_Default: builtInDefaults.slice()

    function setKey(button, b0, b1, b2, b3) {
        if (button < 0 || button >= 16)
            return;
        const k = getKey[button];
        k.keyCode0 = b0;
        k.keyCode1 = b1;
        k.keyCode2 = b2;
        k.keyCode3 = b3;
    }
    function keyBytes(button) {
        const k = getKey[button];
        return [k.keyCode0, k.keyCode1, k.keyCode2, k.keyCode3];
    }
    function isCode(button, b0, b1, b2, b3) {
        const k = getKey[button];
        return k.keyCode0 === b0 && k.keyCode1 === b1 && k.keyCode2 === b2 && k.keyCode3 === b3;
    }
    function setDefault(button) {
        const d = keyCode_Default;
        setKey(button, d[4 * button], d[4 * button + 1], d[4 * button + 2], d[4 * button + 3]);
    }
    // The profile layer's 64 bytes (Backend.keyDefaultBytes()); an empty list keeps the
    // built-in defaults rather than leaving buttons without a function.
    function takeDefaults(bytes) {
        keyCode_Default = bytes && bytes.length >= 64 ? bytes.slice(0, 64) : builtInDefaults.slice();
    }
    // The 16 key codes in button order, as Backend.setKeyMatrix takes them.
    function matrix() {
        const out = [];
        for (let i = 0; i < 16; ++i) {
            const k = getKey[i];
            out.push({ keyCode0: k.keyCode0, keyCode1: k.keyCode1, keyCode2: k.keyCode2,
                       keyCode3: k.keyCode3 });
        }
        return out;
    }

    // Where the buttons lie on the picture (fractions of its size); null where it shows none.
    readonly property var spots: [[0.28, 0.13], [0.72, 0.13], [0.5, 0.245], [0.06, 0.49],
        [0.06, 0.59], [0.5, 0.43], [0.5, 0.72], null, null, null, null, null, null, null,
        null, null]
    readonly property var spot: curKeyMatrix >= 0 && curKeyMatrix < 16 ? spots[curKeyMatrix] : null

    Image {
        anchors.fill: parent
        source: Skin.sourceModel_X7_KeyDefine
    }
    // The chosen button, marked on the picture.
    Rectangle {
        objectName: "buttonMark"
        visible: model.spot !== null
        width: 14
        height: 14
        radius: 7
        x: model.spot !== null ? model.spot[0] * model.width - width / 2 : 0
        y: model.spot !== null ? model.spot[1] * model.height - height / 2 : 0
        color: "transparent"
        border.width: 2
        border.color: Skin.color
        SequentialAnimation on opacity {
            running: model.spot !== null
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.3; duration: 700 }
            NumberAnimation { from: 0.3; to: 1; duration: 700 }
        }
    }
}
