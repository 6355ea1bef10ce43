import QtQuick
import ".."
import "WindowArt.js" as WindowArt

// Window background: the skin's picture or the user's own, under the skin's frame.
// The pictures are decoded off the GUI thread: the scene fades in well after they are ready,
// and the window maps without waiting for them.
Item {
    width: 1000
    height: 600

    Image {
        anchors.fill: parent
        asynchronous: true
        source: Skin.sourceBackground
        visible: !Skin.customBackground || custom.status !== Image.Ready
    }
    Image {
        id: custom
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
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
