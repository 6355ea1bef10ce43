import QtQuick
import QtTest
import "qrc:/modules/qml/common"
import "qrc:/modules/qml"

// The box that says a change did not reach the mouse: one at a time, later failures merged,
// the keyboard held while it shows, and its text readable on its own background.
Item {
    id: host
    width: 1000
    height: 600

    property int behindKeys: 0
    Item {
        id: behind
        width: 100
        height: 30
        activeFocusOnTab: true
        Keys.onPressed: host.behindKeys += 1
    }
    NotTakenBox {
        id: box
    }
    SignalSpy {
        id: closedSpy
        target: box
        signalName: "closed"
    }

    function ratio(a, b) {
        const la = Skin.luminance(a) + 0.05, lb = Skin.luminance(b) + 0.05;
        return Math.max(la, lb) / Math.min(la, lb);
    }

    TestCase {
        name: "NotTakenBox"
        when: windowShown

        function textOf(name) {
            const item = findChild(box, name);
            return item ? item.text : "";
        }

        function init() {
            box.close();
            closedSpy.clear();
            host.behindKeys = 0;
            Skin.restoreDefaults();
            behind.forceActiveFocus();
        }

        function test_tellsMergesAndCloses_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter },
                    { tag: "Escape", key: Qt.Key_Escape }, { tag: "Space", key: Qt.Key_Space }];
        }
        function test_tellsMergesAndCloses(data) {
            box.tell("buttons");
            box.tell("reportRate");
            box.tell("buttons");
            box.tell("dpiStage");
            box.tell("dpiStages");
            verify(box.visible);
            const text = textOf("notTakenText");
            verify(text.indexOf(Skin.text(Strings.MENU_KEY)) >= 0, text);
            verify(text.indexOf(Skin.text(Strings.POLLING_RATE)) >= 0, text);
            // Two commands of one setting name it once.
            compare(text.split(Skin.text(Strings.DPI_LEVEL)).length, 2, text);
            compare(text.split(Skin.text(Strings.MENU_KEY)).length, 2, text);
            // The keyboard is the box's: Tab does not lead behind it, keys do not reach it.
            verify(findChild(box, "notTakenOk").activeFocus, "focus on the box");
            keyClick(Qt.Key_Tab);
            verify(box.visible);
            verify(findChild(box, "notTakenOk").activeFocus, "focus stays on the box");
            keyClick(data.key);
            verify(!box.visible);
            compare(closedSpy.count, 1);
            compare(host.behindKeys, 0);
            verify(behind.activeFocus, "the focus goes back where it was");
            // A new failure opens a new box with only its own setting.
            box.tell("macro");
            compare(textOf("notTakenText").indexOf(Skin.text(Strings.MENU_KEY)), -1);
        }

        function test_clickOnOkCloses() {
            box.tell("lighting");
            const ok = findChild(box, "notTakenOk");
            mouseClick(ok);
            verify(!box.visible);
        }

        function test_inTheUsersLanguage() {
            const strings = Skin.strings.slice();
            strings[Strings.NOT_TAKEN_SETTINGS] = "Nicht übernommen:";
            strings[Strings.MENU_COLOR] = "FARBE";
            Skin.setStrings(strings);
            box.tell("lighting");
            compare(textOf("notTakenText"), "Nicht übernommen:\nFARBE");
        }

        function test_readableInEveryTextColour_data() {
            return [{ tag: "default", c: "#FF00FFFF" }, { tag: "white", c: "#FFFFFFFF" },
                    { tag: "black", c: "#FF000000" }, { tag: "mid grey", c: "#FF777777" },
                    { tag: "red", c: "#FFFF0000" }, { tag: "blue", c: "#FF0000FF" },
                    { tag: "dim cyan", c: "#4000FFFF" }];
        }
        function test_readableInEveryTextColour(data) {
            for (const skin of [1, 2]) {
                Skin.skinNo = skin;
                Skin.color = data.c;
                verify(ratio(box.ink, box.paper) >= 4.5, skin + ": " + ratio(box.ink, box.paper));
            }
        }
    }
}
