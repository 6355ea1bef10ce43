import QtQuick
import QtTest
import "qrc:/modules/qml/X7/PageArt.js" as PageArt
import "qrc:/modules/qml/X7/Pages.js" as Pages

// Every picture the mouse pages use loads from each skin the program ships, at the size the
// pages lay it out for.
Item {
    id: host
    width: 800
    height: 600

    Component {
        id: imageComponent
        Image {
            asynchronous: false
            cache: false
        }
    }

    TestCase {
        name: "PageArt"

        function init() {
            failOnWarning(/Cannot open/);
        }

        function expectImage(skin, path, width, height) {
            const source = "file:modules/img/skin" + skin + "/" + path;
            const image = createTemporaryObject(imageComponent, host, { source: source });
            compare(image.status, Image.Ready, source);
            compare(image.implicitWidth, width, source);
            compare(image.implicitHeight, height, source);
        }

        function test_pagePictures_data() {
            return [{ tag: "skin 1", skin: 1 }, { tag: "skin 2", skin: 2 }];
        }
        function test_pagePictures(data) {
            for (const name in PageArt.images) {
                const image = PageArt.images[name];
                expectImage(data.skin, image.path, image.width, image.height);
            }
            // The effect list's icons.
            for (const name of ["power-on", "static", "breathing", "neon"]) {
                const icon = PageArt.effectIcons[name];
                for (const isCurrent of [false, true])
                    verify(PageArt.images[PageArt.effectIcon(icon, isCurrent)] !== undefined,
                           name);
            }
            // Pictures the shell names for the mouse item, at the sizes its layout takes.
            const shell = [
                ["list_fn/listFnBtn_0.png", 150, 37], ["list_fn/listFnBtn_1.png", 150, 37],
                ["list_pf/profileFW_0.png", 49, 26], ["list_pf/profileFW_1.png", 49, 26],
                ["model_ms/model_X7_Color.png", 102, 191],
                ["model_ms/model_X7_KeyDefine.png", 102, 191],
                ["list_center/fnColorBackground.png", 759, 396],
                ["list_center/fnCommonBackground.png", 759, 396]
            ];
            for (const [path, width, height] of shell)
                expectImage(data.skin, path, width, height);
            for (const page of Pages.pages) {
                expectImage(data.skin, "list_fn/" + page.icon + "_0.png", 24, 24);
                expectImage(data.skin, "list_fn/" + page.icon + "_1.png", 24, 24);
            }
        }

        // The profile buttons fit their container.
        function test_profileButtonsFit() {
            const container = createTemporaryObject(imageComponent, host,
                                                    { source: "file:modules/img/skin1/list_pf/listPfContainer.png" });
            compare(container.status, Image.Ready);
            verify(97 + 10 * 26 <= container.implicitHeight);
            verify(23 + 49 <= container.implicitWidth);
        }
    }
}
