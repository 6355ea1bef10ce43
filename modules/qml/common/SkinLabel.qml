import QtQuick
import ".."

// A text in the scene's look: Skin's font at the text size the user chose (plus `sizeStep`),
// in the main text colour unless told otherwise. One that sits in a fixed frame sets
// `fontSizeMode` (Text.HorizontalFit or Text.Fit, with wrapMode for two lines): it then shrinks
// down to 7 pixels rather than overflow.
Text {
    // Pixels above (or below) the chosen text size.
    property int sizeStep: 0
    color: Skin.color
    font.family: Skin.fontFamily
    font.pixelSize: Skin.textSize + sizeStep
    minimumPixelSize: 7
}
