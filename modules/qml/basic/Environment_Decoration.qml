import QtQuick
import ".."
import "WindowArt.js" as WindowArt

// Decorations drawn over the pages: the skin's two overlay layers.
Item {
    width: 1000
    height: 600

    WindowLayer {
        pieces: WindowArt.layers.decoration1
    }
    WindowLayer {
        pieces: WindowArt.layers.decoration2
    }
}
