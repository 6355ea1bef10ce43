import QtQuick
import ".."

// Centred number field (three digits by default). Enter or leaving the field reports the text;
// an empty field becomes "1" when left, a number out of range is brought into it.
Item {
    id: valueInput
    property int minValue: 0
    property int maxValue: 255
    property int maxLength: 3
    property alias inputValue: input.text
    property alias echoMode: input.echoMode
    property alias input: input
    signal valueChange(string value)

    width: 36
    height: 20
    opacity: enabled ? 1.0 : 0.2

    function commit() {
        if (input.text !== "") {
            const n = parseInt(input.text, 10);
            if (isNaN(n))
                input.text = String(minValue);
            else if (n > maxValue)
                input.text = String(maxValue);
            else if (n < minValue)
                input.text = String(minValue);
        }
        valueChange(input.text);
    }
    function dropFocus() {
        if (input.activeFocus)
            input.focus = false;
    }

    BorderImage {
        anchors.fill: parent
        source: Skin.sourceDraw_inputValue
        border { left: 4; right: 4; top: 4; bottom: 4 }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: input.forceActiveFocus()
    }
    TextInput {
        id: input
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: valueInput.maxLength
        validator: IntValidator {
            bottom: Math.min(0, valueInput.minValue)
            top: valueInput.maxValue
        }
        text: "10"
        activeFocusOnTab: true
        selectByMouse: true
        color: activeFocus ? Skin.color : Skin.colorEnable
        selectionColor: Skin.color
        selectedTextColor: "black"
        font.family: Skin.fontFamily
        font.pixelSize: Skin.textSize
        clip: true
        onActiveFocusChanged: {
            if (activeFocus) {
                selectAll();
            } else {
                if (text === "")
                    text = "1";
                valueInput.commit();
            }
        }
        Keys.onReturnPressed: valueInput.commit()
        Keys.onEnterPressed: valueInput.commit()
    }
}
