pragma ComponentBehavior: Bound
import QtQuick
import ".."

// One of the skin's layers over the whole window, laid out from its pieces (WindowArt.js).
// They are decoded off the GUI thread: the scene fades in well after they are ready, and the
// window maps without waiting for them. The pieces are made once, here, rather than by a
// Repeater: the table never changes, and a model would bring the whole item-model machinery
// into memory at start for a dozen pictures.
Item {
    id: layer
    width: 1000
    height: 600
    // The layer's entries of WindowArt.layers.
    property var pieces: []

    Component {
        id: pieceComponent
        Image {
            asynchronous: true
        }
    }
    Component.onCompleted: {
        for (const piece of pieces) {
            const image = pieceComponent.createObject(layer, {
                x: piece.x,
                y: piece.y,
                width: piece.width,
                height: piece.height
            });
            // Follows the skin; a binding cannot be handed over as an initial property.
            image.source = Qt.binding(() => Skin.path(piece.path));
        }
    }
}
