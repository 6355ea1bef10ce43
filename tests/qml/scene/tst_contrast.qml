import QtQuick
import QtTest

// Every text the scene shows stands out from the picture behind it: at least 4.5:1 (the
// contrast ratio of relative luminances) in both skins and with each of the seven text colour
// presets, measured on the rendered scene. The background is the scene drawn with its texts
// hidden; a text's glyphs are where the two pictures differ.
Item {
    id: host
    width: 1000
    height: 600

    TestCase {
        id: test
        name: "Contrast"
        when: windowShown

        property var scene: null

        function init() {
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            scene.initUI();
            scene.animation_speed = 10;
            scene.run();
            tryVerify(() => scene.isSettled, 5000);
        }

        function shown(item) {
            for (let i = item; i; i = i.parent) {
                if (!i.visible || i.opacity <= 0)
                    return false;
            }
            return true;
        }
        function texts(item, out) {
            // A Text, whatever type derives from it (SkinLabel, a page's inline label types):
            // only Text has both of these.
            if (item.truncated !== undefined && item.elide !== undefined) {
                // A control switched off (the menus behind the open settings panel) is not
                // there to be read.
                if (item.text !== "" && shown(item) && item.enabled && item.width > 0
                        && item.height > 0)
                    out.push(item);
            }
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], out);
            return out;
        }
        function channel(c) {
            c /= 255;
            return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
        }
        function luminance(r, g, b) {
            return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
        }
        function opacityOf(item) {
            let o = 1;
            for (let i = item; i; i = i.parent)
                o *= i.opacity;
            return o;
        }

        // The texts that fall below 4.5:1, as "text (ratio)".
        function failures() {
            const items = texts(scene, []);
            const kept = items.map(t => t.opacity);
            items.forEach(t => t.opacity = 0);
            const background = grabImage(scene);
            items.forEach((t, i) => t.opacity = kept[i]);
            const shot = grabImage(scene);
            const out = [];
            for (const t of items) {
                const r = t.mapToItem(scene, 0, 0, t.width, t.height);
                const alpha = t.color.a * opacityOf(t);
                const ratios = [];
                for (let y = Math.max(0, Math.floor(r.y)); y < Math.min(scene.height, r.y + r.height); ++y) {
                    for (let x = Math.max(0, Math.floor(r.x)); x < Math.min(scene.width, r.x + r.width); ++x) {
                        const bg = background.pixel(x, y);
                        const px = shot.pixel(x, y);
                        if (Qt.colorEqual(bg, px))
                            continue;
                        // The text's own colour laid over what is behind it.
                        const fr = 255 * (alpha * t.color.r + (1 - alpha) * bg.r);
                        const fg = 255 * (alpha * t.color.g + (1 - alpha) * bg.g);
                        const fb = 255 * (alpha * t.color.b + (1 - alpha) * bg.b);
                        const l1 = luminance(fr, fg, fb);
                        const l2 = luminance(255 * bg.r, 255 * bg.g, 255 * bg.b);
                        ratios.push((Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05));
                    }
                }
                if (ratios.length === 0)
                    continue;
                ratios.sort((a, b) => a - b);
                // Most of the glyphs: a pixel or two of a neighbour's edge does not count.
                const ratio = ratios[Math.floor(ratios.length * 0.1)];
                if (ratio < 4.5)
                    out.push("\"" + t.text + "\" " + ratio.toFixed(2) + " at " + Math.round(r.x) + "," + Math.round(r.y));
            }
            return out;
        }

        function test_textsStandOut_data() {
            const rows = [];
            for (const skin of [1, 2])
                for (const screen of ["main", "options", "page0", "page1", "page2", "page3", "page4",
                                      "waiting"])
                    for (let preset = 0; preset < 7; ++preset)
                        rows.push({ tag: "skin " + skin + " " + screen + " preset " + preset,
                                    skin: skin, screen: screen, preset: preset });
            return rows;
        }
        function test_textsStandOut(data) {
            const settings = findChild(scene, "page_Globalsetting");
            scene.skin_No = data.skin;
            scene.setSkin();
            scene.isGlobalSettingSelect = true;
            tryCompare(findChild(scene, "globalSettingPanel"), "contentX", 0);
            settings.chooseColor(data.preset);
            if (data.screen !== "options") {
                scene.isGlobalSettingSelect = false;
                tryVerify(() => scene.isSettled, 5000);
            }
            if (data.screen.startsWith("page")) {
                const index = Number(data.screen.substring(4));
                mouseClick(findChild(scene, "fnButton" + index));
                tryVerify(() => findChild(scene, "main_X7").curID === index && scene.isSettled, 5000);
            }
            // The word that the window waits for the mouse, over the lower bar.
            if (data.screen === "waiting") {
                scene.setMouseAway(true);
                verify(findChild(scene, "statusMarkText").visible);
            }
            // The window's layers fade to and from their dimmed look behind the options panel.
            const layers = [findChild(scene, "main_X7"), findChild(scene, "allSaveLabel")];
            tryVerify(() => layers.every(l => Math.abs(opacityOf(l) - (l.enabled ? 1 : 0.2)) < 1e-6),
                      5000);
            const bad = failures();
            verify(bad.length === 0, bad.join("; "));
        }
    }
}
