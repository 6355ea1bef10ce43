import QtQuick
import ".."

// Beside a page's Apply: the page shows values that have not gone to the mouse yet. It says
// so in words, so nobody has to guess which changes go out at once and which wait for Apply.
SkinLabel {
    // True while what the page shows differs from what it last sent or kept.
    property bool pending: false

    width: 200
    height: 16
    visible: pending
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.HorizontalFit
    font.bold: true
    text: "● " + (Skin.text(Strings.NOT_SENT_YET) || "NOT SENT YET")
}
