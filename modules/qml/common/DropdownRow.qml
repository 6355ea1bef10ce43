import QtQuick
import ".."

// A settings row whose control is a drop-down list. An open list is drawn over the rows below.
SettingRow {
    id: row
    property alias list: dropdown
    property alias model: dropdown.mdItems
    property alias currentIndex: dropdown.currentIndex
    property alias defaultIndex: dropdown.defaultIndex
    // objectName of the list itself, for tests and the scene probe.
    property string listName: ""
    property int restingZ: 1
    signal picked(int index)

    z: dropdown.isSelect ? 10 : restingZ

    DropdownList {
        id: dropdown
        objectName: row.listName
        x: row.controlX
        onListElementClicked: index => row.picked(index)
    }
}
