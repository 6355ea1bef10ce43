import QtQuick

// Window background: the skin's picture or the user's own, under the skin's frame.
Item {
    width: 1000
    height: 600

    Image {
        anchors.fill: parent
        source: sourceBackground
        visible: !isCustomBackground || custom.status !== Image.Ready
    }
    Image {
        id: custom
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: isCustomBackground && status === Image.Ready
        source: isCustomBackground ? sourceCustomBackground : ""
        onStatusChanged: {
            if (status === Image.Error)
                console.warn("background picture cannot be shown: " + source);
        }
    }
    Image {
        anchors.fill: parent
        source: sourceFrameBackground
    }
}
