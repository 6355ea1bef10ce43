import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/common"
import "qrc:/modules/qml"

// The controls read the look from Skin and play sounds through Backend (the ui_View stand-in).
Item {
    id: host
    width: 600
    height: 400

    // What the controls played, as the backend stand-in recorded it.
    function sounds() {
        return ui_View.callsOf("playMedia_Index").map(c => c[1]);
    }

    Component {
        id: sliderComponent
        Slider {}
    }
    Component {
        id: slider11Component
        Slider_11 {}
    }
    Component {
        id: dropdownComponent
        DropdownList {
            mdItems: ListModel {
                ListElement { textX: "ONE" }
                ListElement { textX: "TWO" }
                ListElement { textX: "THREE" }
            }
        }
    }
    Component {
        id: groupComponent
        ButtonGroupPro_8 {
            valueForIndex: [500, 1000, 0, 2000, 0, 0, 0, 0]
            valueForMenuIndex: [0, 250, 500, 750, 1000]
            menuCounter: 4
            maxStage: 4
        }
    }
    Component {
        id: keyInputComponent
        KeyInput_2 {}
    }
    Component {
        id: valueInputComponent
        ValueInput {}
    }
    Component {
        id: fileListComponent
        FileList {
            editable: true
            mdItems: ListModel {
                ListElement { textX: "first"; textR: "" }
                ListElement { textX: "second"; textR: "" }
            }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: checkboxComponent
        Checkbox { chkStr: "LOOP" }
    }
    Component {
        id: radioRowComponent
        Row {
            property int chosen: 0
            RadioButton { objectName: "r0"; chkStr: "NORMAL"; index: 0; isSelect: parent.chosen === 0; onClicked: i => parent.chosen = i }
            RadioButton { objectName: "r1"; chkStr: "LARGER"; index: 1; isSelect: parent.chosen === 1; onClicked: i => parent.chosen = i }
            RadioButton { objectName: "r2"; chkStr: "LARGEST"; index: 2; isSelect: parent.chosen === 2; onClicked: i => parent.chosen = i }
        }
    }
    Component {
        id: radioComponent
        RadioButton { chkStr: "LARGER"; index: 1 }
    }
    Component {
        id: group4Component
        ButtonGroup_4 { valueForIndex: ["125 Hz", "250 Hz", "500 Hz", "1000 Hz"]; currentIndex: 2 }
    }

    TestCase {
        id: test
        name: "Controls"
        when: windowShown

        function init() {
            Skin.animationSpeed = 1000;
            ui_View.reset();
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, test, { target: target, signalName: signalName });
        }

        // ---- sliders ------------------------------------------------------------------------

        function test_sliderPosition_data() {
            // Slider: 134 wide, ceil(7x / 133); Slider_11: 328 wide, ceil(11x / 327) - 1.
            return [
                { tag: "8: left edge", component: sliderComponent, x: 0, expected: 0 },
                { tag: "8: first pixel", component: sliderComponent, x: 1, expected: 1 },
                { tag: "8: end of first filler", component: sliderComponent, x: 19, expected: 1 },
                { tag: "8: start of second", component: sliderComponent, x: 20, expected: 2 },
                { tag: "8: middle", component: sliderComponent, x: 67, expected: 4 },
                { tag: "8: right edge", component: sliderComponent, x: 133, expected: 7 },
                { tag: "8: beyond the right", component: sliderComponent, x: 400, expected: 7 },
                { tag: "8: beyond the left", component: sliderComponent, x: -30, expected: 0 },
                { tag: "11: left edge", component: slider11Component, x: 0, expected: 0 },
                { tag: "11: first pixel", component: slider11Component, x: 1, expected: 0 },
                { tag: "11: second filler", component: slider11Component, x: 30, expected: 1 },
                { tag: "11: middle", component: slider11Component, x: 164, expected: 5 },
                { tag: "11: right edge", component: slider11Component, x: 327, expected: 10 },
                { tag: "11: beyond the right", component: slider11Component, x: 900, expected: 10 }
            ];
        }
        function test_sliderPosition(data) {
            const slider = createTemporaryObject(data.component, host);
            const clicked = spy(slider, "sliderClicked");
            mousePress(slider, 2, 5);
            mouseMove(slider, data.x, 5);
            mouseRelease(slider, data.x, 5);
            compare(clicked.count, 1);
            compare(clicked.signalArguments[0][0], data.expected);
            compare(slider.position, data.expected);
        }

        function test_sliderDefaultsAndKeys() {
            const slider = createTemporaryObject(sliderComponent, host);
            const slider11 = createTemporaryObject(slider11Component, host);
            compare(slider.position, 7);
            compare(slider11.position, 5);
            slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(slider.position, 7, "stays at the top");
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(slider.position, 5);
            keyClick(Qt.Key_Home);
            compare(slider.position, 0);
            keyClick(Qt.Key_Left);
            compare(slider.position, 0, "stays at the bottom");
            slider11.forceActiveFocus();
            keyClick(Qt.Key_End);
            compare(slider11.position, 10);
        }

        // ---- choices ------------------------------------------------------------------------

        function test_choiceControls() {
            const box = createTemporaryObject(checkboxComponent, host);
            const toggled = spy(box, "clicked");
            mouseClick(box);
            compare(box.isSelect, true);
            box.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(box.isSelect, false);
            compare(Array.from(toggled.signalArguments.map(a => a[0])), [true, false]);

            // A radio button only reports; its owner decides what is selected.
            const radio = createTemporaryObject(radioComponent, host);
            const chosen = spy(radio, "clicked");
            mouseClick(radio);
            compare(chosen.signalArguments[0][0], 1);
            compare(radio.isSelect, false);

            const group = createTemporaryObject(group4Component, host);
            const picked = spy(group, "clicked");
            mouseClick(group, 80 + 10, 12);
            compare(group.currentIndex, 1);
            group.forceActiveFocus();
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(group.currentIndex, 0, "stops at the first");
            compare(Array.from(picked.signalArguments.map(a => a[0])), [1, 0]);
            compare(host.sounds(), [4, 4, 4, 4, 4], "every click sounds");
        }

        // ---- drop-down list -----------------------------------------------------------------

        function test_dropdownRequestsWhileSliding() {
            const list = createTemporaryObject(dropdownComponent, host);
            const opened = spy(list, "listOpened");
            const closed = spy(list, "listClosed");
            compare(list.isSelect, false);

            // A close while still opening finishes the opening, then closes.
            list.open();
            compare(opened.count, 1);
            verify(list.isSelect);
            list.close();
            verify(list.isSelect, "still sliding out");
            closed.wait(5000);
            compare(list.isSelect, false, "ends closed");
            compare(closed.count, 1);

            // A close while closing finishes at once.
            list.open();
            list.close();
            list.close();
            compare(list.isSelect, false);
            compare(closed.count, 2);

            // An open while closing finishes the closing, then opens.
            list.open();
            list.close();
            list.open();
            compare(closed.count, 3);
            compare(opened.count, 4);
            verify(list.isSelect);

            // An open while opening finishes the opening and nothing more.
            list.open();
            compare(opened.count, 4);
            verify(list.isSelect);
        }

        // Radio buttons side by side are one Tab stop, the chosen one; the arrows choose.
        function test_radioGroupIsOneTabStop() {
            const row = createTemporaryObject(radioRowComponent, host);
            const r = [findChild(row, "r0"), findChild(row, "r1"), findChild(row, "r2")];
            row.chosen = 1;
            compare(r.map(b => b.activeFocusOnTab), [false, true, false]);
            r[1].forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(row.chosen, 2);
            verify(r[2].activeFocus);
            keyClick(Qt.Key_Right);
            compare(row.chosen, 0, "the arrows wrap around");
            keyClick(Qt.Key_Up);
            compare(row.chosen, 2);
            compare(r.map(b => b.activeFocusOnTab), [false, false, true]);
        }

        // An open list closes on Escape and on a press outside it, which picks nothing.
        function test_dropdownClosesOnEscapeAndOutside() {
            const list = createTemporaryObject(dropdownComponent, host);
            const picked = spy(list, "listElementClicked");
            Skin.animationSpeed = 10;
            mouseClick(list);
            tryCompare(list, "slidePhase", "open");
            keyClick(Qt.Key_Escape);
            tryCompare(list, "slidePhase", "closed");
            mouseClick(list);
            tryCompare(list, "slidePhase", "open");
            mouseClick(host, host.width - 5, host.height - 5);
            tryCompare(list, "slidePhase", "closed");
            compare(picked.count, 0);
            compare(list.currentIndex, -1);
        }

        function test_dropdownPick() {
            const list = createTemporaryObject(dropdownComponent, host);
            const picked = spy(list, "listElementClicked");
            const closed = spy(list, "listClosed");
            compare(list.currentIndex, -1);
            compare(list.currentText(), "【 OPTIONS 】", "no choice shows string 1");
            Skin.animationSpeed = 10;
            mouseClick(list);
            tryCompare(list, "slidePhase", "open");
            closed.clear();
            // Rows are 20 high below the field, after a 2-pixel margin.
            mouseClick(list, 40, list.height + 1 + 2 + 20 + 10);
            compare(picked.count, 1);
            compare(picked.signalArguments[0][0], 1);
            compare(list.currentIndex, 1);
            compare(list.currentText(), "TWO");
            closed.wait(5000);
            compare(list.isSelect, false);
            compare(host.sounds(), [4]);
        }

        function test_dropdownKeyboard() {
            const list = createTemporaryObject(dropdownComponent, host);
            const picked = spy(list, "listElementClicked");
            Skin.animationSpeed = 10;
            list.forceActiveFocus();
            keyClick(Qt.Key_Down);
            verify(list.isSelect);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            compare(picked.count, 1);
            compare(list.currentIndex, 1);
            keyClick(Qt.Key_Space);
            verify(list.isSelect);
            keyClick(Qt.Key_Escape);
            tryCompare(list, "isSelect", false);
            compare(list.currentIndex, 1, "Escape keeps the choice");
        }

        // ---- DPI group with its menu --------------------------------------------------------

        function test_buttonGroupPro8() {
            const group = createTemporaryObject(groupComponent, host);
            const clicked = spy(group, "clicked");
            const changed = spy(group, "valueChanged");
            Skin.animationSpeed = 10;

            verify(group.buttonItem(3).visible, "below maxStage");
            verify(!group.buttonItem(4).visible, "at maxStage: nothing shown");
            group.choose(2);
            compare(group.currentIndex, 0, "a stage of 0 cannot be current");
            compare(clicked.count, 0);
            group.choose(4);
            compare(group.currentIndex, 0, "a hidden stage cannot be current");
            group.choose(3);
            compare(group.currentIndex, 3);
            compare(clicked.count, 1);

            group.toggleMenu(1, 100);
            compare(group.currentMenuIndex, 1);
            group.toggleMenu(1, 100);
            compare(group.currentMenuIndex, -1, "the opener closes its own menu");
            group.toggleMenu(2, 100);
            group.toggleMenu(0, 100);
            compare(group.currentMenuIndex, 0, "another opener moves the menu");
            group.pick(3);
            compare(changed.count, 1);
            compare(Array.from(changed.signalArguments[0]), [0, 750]);
            compare(group.valueForIndex[0], 750);
            compare(group.currentMenuIndex, -1);
            group.toggleMenu(0, 100);
            group.pick(4);
            compare(changed.count, 1, "beyond menuCounter nothing is offered");
        }

        // ---- key capture --------------------------------------------------------------------

        function test_keyInput() {
            const input = createTemporaryObject(keyInputComponent, host);
            const done = spy(input, "inputComplete");
            input.detectKeyboard(true, 0x04);
            compare(done.count, 0, "not armed: ignored");

            mouseClick(input);
            verify(input.isArmed);
            input.detectKeyboard(false, 0x31);
            compare(input.isArmed, false);
            compare(input.keycodeUSB, 0x31, "backslash is captured");
            compare(done.signalArguments[0][0], 0x31);
            compare(input.keyName(), "\\ |");

            mouseClick(input);
            compare(input.keycodeUSB, 0, "arming clears the key");
            input.detectKeyboard(true, 0x32);
            compare(input.keycodeUSB, 0, "a key without a name stays empty");
            compare(input.isArmed, false);

            input.setKeycodeUSB(0xE0);
            compare(input.keyName(), "L Ctrl");
            input.setKeycodeUSB(-1);
            compare(input.keycodeUSB, 0);

            // Armed from the keyboard: the arming key's own events are not the capture.
            input.forceActiveFocus();
            keyClick(Qt.Key_Return);
            verify(input.isArmed);
            input.detectKeyboard(true, 0x28);
            input.detectKeyboard(false, 0x28);
            verify(input.isArmed);
            input.detectKeyboard(true, 0x28);
            compare(input.keycodeUSB, 0x28, "a second Enter is captured");
        }

        // ---- number field -------------------------------------------------------------------

        function test_valueInput() {
            const field = createTemporaryObject(valueInputComponent, host);
            const changed = spy(field, "valueChange");
            compare(field.inputValue, "10");
            field.input.forceActiveFocus();
            field.inputValue = "";
            test.forceActiveFocus();
            compare(field.inputValue, "1", "an empty field becomes 1 when left");
            compare(changed.signalArguments[changed.count - 1][0], "1");

            field.input.forceActiveFocus();
            field.inputValue = "999";
            keyClick(Qt.Key_Return);
            compare(field.inputValue, "255", "brought into range");
            compare(changed.signalArguments[changed.count - 1][0], "255");
        }

        // ---- file list ----------------------------------------------------------------------

        function test_fileList() {
            const list = createTemporaryObject(fileListComponent, host);
            const clicked = spy(list, "listElementClicked");
            const right = spy(list, "listElementRightBtnClicked");
            const renamed = spy(list, "editFileName_completed");

            mouseClick(list, 20, 30);
            compare(list.currentIndex, 1);
            mouseClick(list, 20, 30);
            compare(list.currentIndex, -1, "clicking the current row unselects it");
            compare(clicked.signalArguments[1][0], -1);
            mouseClick(list, 20, 10, Qt.RightButton);
            compare(right.signalArguments[0][0], 0);

            list.editFileName(0);
            keyClick(Qt.Key_X);
            keyClick(Qt.Key_Return);
            compare(renamed.count, 1);
            compare(Array.from(renamed.signalArguments[0]), ["first", "x"]);
            compare(list.mdItems.get(0).textX, "x");

            list.editFileName(1);
            keyClick(Qt.Key_Y);
            keyClick(Qt.Key_Escape);
            compare(list.mdItems.get(1).textX, "second", "Escape keeps the stored name");
            list.editFileName(1);
            keyClick(Qt.Key_Y);
            test.forceActiveFocus();
            compare(list.mdItems.get(1).textX, "second", "leaving keeps the stored name");
            compare(renamed.count, 1);

            list.setCurIndex(1);
            list.mdItems.clear();
            compare(list.currentIndex, -1, "an empty list has no current row");
        }
    }
}
