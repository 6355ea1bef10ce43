import QtQuick
import ".."
import "WindowArt.js" as WindowArt

// Window background: the skin's shade and pattern or the user's own picture, under the skin's
// frame.
// The pictures are decoded off the GUI thread: the scene fades in well after they are ready,
// and the window maps without waiting for them.
Item {
    width: 1000
    height: 600

    Image {
        anchors.fill: parent
        asynchronous: true
        smooth: true
        source: Skin.sourceBackgroundShade
        visible: !custom.visible
    }
    Image {
        anchors.fill: parent
        asynchronous: true
        fillMode: Image.Tile
        source: Skin.sourceBackgroundPattern
        visible: !custom.visible
    }
    Image {
        id: custom
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        // Decoded at the window's size: a photo straight from a camera would otherwise hold
        // tens of megabytes for a 1000 x 600 window.
        sourceSize.width: 1000
        sourceSize.height: 600
        asynchronous: true
        visible: Skin.customBackground && status === Image.Ready
        source: Skin.customBackground ? Skin.customBackgroundSource : ""
        onStatusChanged: {
            if (status === Image.Error)
                console.warn("background picture cannot be shown: " + source);
        }
    }
    WindowLayer {
        pieces: WindowArt.layers.frame
    }
}
