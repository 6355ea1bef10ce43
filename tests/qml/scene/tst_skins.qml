import QtQuick
import QtTest
import "qrc:/modules/qml"
import "qrc:/modules/qml/basic/WindowArt.js" as WindowArt
import "qrc:/modules/qml/X7/Pages.js" as Pages

// Every picture the scene names must load from each skin the program ships.
Item {
    id: host
    width: 1000
    height: 600

    Component {
        id: imageComponent
        Image {
            asynchronous: false
            cache: false
        }
    }

    TestCase {
        id: test
        name: "Skins"
        when: windowShown

        property var scene: null
        // The singleton as an object, whose properties a for-in walks (its type name does not).
        property QtObject skin: Skin

        function init() {
            failOnWarning(/Cannot open/);
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
        }

        // Every path the scene can ask for: Skin's source* properties, the function menu
        // icons of the pages, the gun pictures and the pieces of the window layers.
        function scenePaths() {
            const paths = [];
            for (const name in skin) {
                if (name.startsWith("source") && typeof skin[name] === "string")
                    paths.push(skin[name]);
            }
            for (const page of Pages.pages)
                paths.push(Skin.fnIcon(page.icon, false), Skin.fnIcon(page.icon, true));
            for (let game = 0; game < 3; ++game)
                for (let gun = 0; gun < 12; ++gun)
                    paths.push(Skin.gunImage(game, gun));
            for (const piece of windowPieces())
                paths.push(Skin.path(piece.path));
            return paths;
        }

        function windowPieces() {
            const pieces = [];
            for (const layer in WindowArt.layers)
                pieces.push(...WindowArt.layers[layer]);
            return pieces;
        }

        function imagesIn(item, found) {
            if (item.hasOwnProperty("status") && item.hasOwnProperty("source")
                    && item.hasOwnProperty("sourceSize"))
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                imagesIn(item.children[i], found);
            return found;
        }

        function test_everyImageLoads_data() {
            return [{ tag: "skin 1", skin: 1 }, { tag: "skin 2", skin: 2 }];
        }
        function test_everyImageLoads(data) {
            scene.skin_No = data.skin;
            const paths = scenePaths();
            verify(paths.length > 120, "the scene names " + paths.length + " pictures");
            for (const path of paths) {
                verify(path.indexOf("/skin" + data.skin + "/") > 0, path);
                const image = createTemporaryObject(imageComponent, host, { source: path });
                compare(image.status, Image.Ready, path);
                verify(image.implicitWidth > 0 && image.implicitHeight > 0, path);
            }
            // A window layer's piece is as large as the place the scene gives it.
            for (const piece of windowPieces()) {
                const image = createTemporaryObject(imageComponent, host,
                                                    { source: Skin.path(piece.path) });
                compare(image.implicitWidth, piece.width, piece.path);
                compare(image.implicitHeight, piece.height, piece.path);
            }
            // And what the shown scene has actually loaded.
            scene.initUI();
            scene.skin_No = data.skin;
            scene.run();
            const shown = imagesIn(scene, []).filter(i => String(i.source) !== "");
            verify(shown.length > 20);
            for (const image of shown)
                tryVerify(() => image.status === Image.Ready, 5000, String(image.source));
            // Every piece of the window layers is among them, in this skin.
            const sources = shown.map(i => String(i.source));
            for (const piece of windowPieces())
                verify(sources.includes(Skin.path(piece.path)), piece.path);
        }
    }
}
