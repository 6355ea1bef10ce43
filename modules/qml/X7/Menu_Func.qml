pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "PageSwitch.js" as PageSwitch
import "Pages.js" as Pages

// The function menu: one button per page of Pages.js, in its order. Clicking the current button hides the page area;
// clicking another shows its page. Tab reaches each button, Space or Enter clicks it.
Item {
    id: menuFunc
    // The current button (the page shown), -1 for none.
    property int currentIndex: PageSwitch.pageNone
    // The button's new current index after a click; the owner shows that page.
    signal selected(int index)

    readonly property int buttonWidth: 150
    readonly property int buttonHeight: 37
    readonly property int buttonGap: 13

    width: buttonWidth
    height: Pages.count * buttonHeight + (Pages.count - 1) * buttonGap

    function click(index) {
        currentIndex = PageSwitch.nextFunctionIndex(currentIndex, index);
        selected(currentIndex);
    }
    // The icons follow Skin by binding; kept for the root's setSkin.
    function setSkin() {
    }
    // The labels follow Skin by binding; kept for the owner's translateStrings.
    function translateStrings(code) {
    }

    component FnButton: Item {
        id: fnButton
        required property int index
        readonly property bool isCurrent: menuFunc.currentIndex === index
        readonly property bool hot: area.containsMouse || activeFocus
        objectName: "fnButton" + index
        width: menuFunc.buttonWidth
        height: menuFunc.buttonHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label.text

        Image {
            anchors.fill: parent
            source: fnButton.hot ? Skin.sourceListFnBtn_1 : Skin.sourceListFnBtn_0
        }
        Image {
            id: icon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: Skin.fnIcon(Pages.pages[fnButton.index].icon, fnButton.isCurrent)
        }
        SkinLabel {
            id: label
            objectName: "fnLabel" + fnButton.index
            x: icon.x + icon.width + 10
            width: fnButton.width - x - 8
            height: fnButton.height - 4
            anchors.verticalCenter: parent.verticalCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            sizeStep: 2
            font.bold: true
            color: fnButton.isCurrent || fnButton.hot ? Skin.color : Skin.colorEnable
            text: Skin.text(Pages.pages[fnButton.index].label)
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: menuFunc.click(fnButton.index)
        }
        Keys.onSpacePressed: menuFunc.click(index)
        Keys.onReturnPressed: menuFunc.click(index)
        Keys.onEnterPressed: menuFunc.click(index)
    }

    // One button per page, made once at start rather than repeated from a model: a fixed list
    // does not need the item-model machinery in memory.
    Component {
        id: fnButtonComponent
        FnButton {}
    }
    Column {
        id: buttons
        spacing: menuFunc.buttonGap
        Component.onCompleted: {
            for (let i = 0; i < Pages.count; ++i)
                fnButtonComponent.createObject(buttons, { index: i });
        }
    }
}
