import QtQuick

// Decorations drawn over the pages: the skin's two overlay pictures.
Item {
    width: 1000
    height: 600

    Image {
        anchors.fill: parent
        source: sourceDecoration1
    }
    Image {
        anchors.fill: parent
        source: sourceDecoration2
    }
}
