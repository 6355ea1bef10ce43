pragma ComponentBehavior: Bound
import QtQuick
import ".."

// One of the skin's layers over the whole window, laid out from its pieces (WindowArt.js).
// They are decoded off the GUI thread: the scene fades in well after they are ready, and the
// window maps without waiting for them.
Item {
    id: layer
    width: 1000
    height: 600
    // The layer's entries of WindowArt.layers.
    property var pieces: []

    Repeater {
        model: layer.pieces
        Image {
            required property var modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            asynchronous: true
            source: Skin.path(modelData.path)
        }
    }
}
