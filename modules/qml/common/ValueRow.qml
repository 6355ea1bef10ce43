import QtQuick
import ".."

// A short label and its number field ("R " [255]), the value rows of the settings pages.
Row {
    id: row
    property string label: ""
    // objectName of the field itself, for tests and the scene probe.
    property string inputName: ""
    property alias input: field
    property alias minValue: field.minValue
    property alias maxValue: field.maxValue
    signal valueChange(string value)

    spacing: 10

    SkinLabel {
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Skin.colorDisable
    }
    ValueInput {
        id: field
        objectName: row.inputName
        onValueChange: value => row.valueChange(value)
    }
}
