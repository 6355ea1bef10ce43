import QtQuick
import QtTest
import "qrc:/modules/qml"

// Every text of the settings panel and its game profiles panel, the lower bar, the mouse item's menus and the press-gun page fits its frame, in every language the
// program ships and at both text sizes: nothing elided, nothing past the panel's edge, and the
// lower bar's buttons on the bar's raised panel.
Item {
    id: host
    width: 1000
    height: 600

    TestCase {
        id: test
        name: "LabelFit"
        when: windowShown

        property var scene: null

        function init() {
            ui_View.reset();
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
        }

        function texts(item, found) {
            if (item.hasOwnProperty("truncated") && item.hasOwnProperty("contentWidth")
                    && item.hasOwnProperty("fontSizeMode") && String(item.text) !== "")
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], found);
            return found;
        }
        // The text's drawn box in `frame`'s coordinates.
        function box(text, frame) {
            let x = 0;
            if (text.horizontalAlignment === Text.AlignHCenter)
                x = (text.width - text.contentWidth) / 2;
            else if (text.horizontalAlignment === Text.AlignRight)
                x = text.width - text.contentWidth;
            let y = 0;
            if (text.verticalAlignment === Text.AlignVCenter)
                y = (text.height - text.contentHeight) / 2;
            else if (text.verticalAlignment === Text.AlignBottom)
                y = text.height - text.contentHeight;
            const p = text.mapToItem(frame, x, y);
            return { left: p.x, right: p.x + text.contentWidth, top: p.y,
                     bottom: p.y + text.contentHeight };
        }
        function checkInside(frame, left, right, what) {
            checkInsideBox(frame, left, right, 0, frame.height, what);
        }
        function checkInsideBox(frame, left, right, top, bottom, what) {
            for (const t of texts(frame, [])) {
                const b = box(t, frame);
                const name = what + " \"" + t.text + "\"";
                verify(!t.truncated, name + " is cut short");
                // A word that only fits shrunk to a few pixels is as unreadable as one cut.
                verify(t.fontInfo.pixelSize >= t.font.pixelSize - 3, name + " shrinks to "
                       + t.fontInfo.pixelSize + " px from " + t.font.pixelSize);
                verify(t.contentWidth <= t.width + 1, name + " is wider than its box: "
                       + t.contentWidth + " > " + t.width);
                verify(b.left >= left - 0.5 && b.right <= right + 0.5,
                       name + " runs past its frame: " + b.left + ".." + b.right);
                verify(b.top >= top - 0.5 && b.bottom <= bottom + 0.5,
                       name + " runs over its frame's edge: " + b.top + ".." + b.bottom);
            }
        }

        function test_labelsFit_data() {
            const rows = [];
            const codes = Object.keys(shippedLanguages).sort();
            verify(codes.length >= 5, "the shipped language files are found");
            for (const code of codes)
                for (const larger of [false, true])
                    rows.push({ tag: code + (larger ? " larger" : " normal"), code: code,
                                larger: larger });
            return rows;
        }
        function test_labelsFit(data) {
            ui_View.languages = { "THE LANGUAGE": data.code };
            ui_View.strings = {};
            ui_View.strings[data.code] = shippedLanguages[data.code];
            ui_View.apConfig = ["1", "1", "1", "1", "0", "false", "", data.larger ? "1" : "0"];
            scene.initUI();
            compare(scene.globalSetting_stringList[1], shippedLanguages[data.code][1]);
            compare(scene.globalSetting_size, data.larger ? 12 : 11);

            const page = findChild(scene, "page_Globalsetting");
            page.build();
            // Captions show only while their button is hot; they are laid out all the same.
            checkInside(page, 0, page.width, "settings panel:");
            page.showRules();
            checkInside(page.rulesPanel, 0, page.width, "game profiles panel:");
            page.hideRules();

            const bar = findChild(scene, "allSaveButton").parent.parent;
            verify(bar.buttonRow.x >= bar.panelLeft, "lower bar: the buttons start at "
                   + bar.buttonRow.x + ", left of the bar's panel");
            checkInside(bar, bar.panelLeft, bar.panelRight, "lower bar:");
            for (const name of ["allResetLabel", "allSaveLabel"]) {
                const label = findChild(bar, name);
                verify(label.contentHeight <= bar.height, name + " is taller than the bar");
            }

            // The mouse item's menus: each label inside its own button or menu entry.
            const names = [];
            for (let i = 0; i < 5; ++i)
                names.push("fnButton" + i);
            for (let i = 0; i < 10; ++i)
                names.push("profileButton" + i);
            findChild(scene, "main_X7").profileMenu.buildMenu();
            for (const action of ["load", "save", "reset", "cancel"])
                names.push("profileMenu_" + action);
            for (const name of names) {
                const button = findChild(scene, name);
                verify(button, name);
                checkInside(button, 0, button.width, name + ":");
            }

            // The key and macro pages, every second-level control included (shown or not),
            // inside the page's panel (the left 720 pixels of its background).
            const mainX7 = findChild(scene, "main_X7");
            for (const index of [0, 1]) {
                const page = mainX7.page(index);
                verify(page, "page" + index);
                checkInside(page, 0, 720, "page" + index + ":");
            }

            // The press-gun page: every label inside the page's panel (the left 720 pixels of
            // its background), the gun grid's names inside their cells, the fire-key label
            // left of its keys.
            mainX7.translateStrings(data.code);
            const gunPage = mainX7.page(4);
            checkInside(gunPage, 0, 720, "press-gun page:");
            for (let i = 0; i < 12; ++i) {
                const cell = findChild(gunPage, "gunCell" + i);
                checkInside(cell, 0, cell.width, "gun cell " + i + ":");
            }
            const keys = findChild(gunPage, "fireKey0");
            for (const t of texts(gunPage, []).filter(t => t.text === scene.globalSetting_stringList[93]))
                verify(box(t, gunPage).right <= keys.mapToItem(gunPage, 0, 0).x,
                       "the fire-key label runs into its keys");

            // The sensor and lighting pages: every text on its page, each section's label in
            // its section, each effect's name in its entry.
            for (const index of [2, 3]) {
                const page = mainX7.page(index);
                checkInside(page, 0, page.width, "page " + index + ":");
            }
            for (const name of ["section_POLLING_RATE", "section_CURSOR_SPEED",
                                "section_VERTICAL_SCROLL_SPEED", "section_DOUBLE_CLICK_SPEED",
                                "section_DPI_LEVEL", "section_DPI_INDICATOR_LED",
                                "section_EFFECTS", "section_SPEED", "section_LIGHT_BRIGHTNESS"]) {
                const section = findChild(scene, name);
                verify(section, name);
                checkInside(section.labelItem, 0, section.width, name + ":");
            }
            for (let i = 0; i < 4; ++i) {
                const entry = findChild(scene, "effect" + i);
                checkInside(entry, 0, entry.width, "effect " + i + ":");
            }
        }
    }
}
