import QtQuick
import ".."
import "PageArt.js" as PageArt

// A labelled frame of the mouse pages: the label in the header strip, the control below it.
Item {
    id: section
    property string label: ""
    default property alias content: body.data
    readonly property alias labelItem: labelText

    width: 340

    BorderImage {
        anchors.fill: parent
        source: Skin.path(PageArt.images.sectionFrame.path)
        border { left: 14; top: 22; right: 14; bottom: 10 }
    }
    SkinLabel {
        id: labelText
        x: 12
        width: section.width - 24
        height: 18
        verticalAlignment: Text.AlignVCenter
        text: section.label
        color: Skin.colorDisable
        fontSizeMode: Text.HorizontalFit
    }
    Item {
        id: body
        y: 24
        width: section.width
        height: section.height - y
    }
}
