import QtQuick
import ".."

// Decorations drawn over the pages: the skin's two overlay pictures (decoded off the GUI thread,
// like the background).
Item {
    width: 1000
    height: 600

    Image {
        anchors.fill: parent
        asynchronous: true
        source: Skin.sourceDecoration1
    }
    Image {
        anchors.fill: parent
        asynchronous: true
        source: Skin.sourceDecoration2
    }
}
