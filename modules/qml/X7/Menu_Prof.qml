pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "ProfileMenu.js" as ProfileMenu
import "PageArt.js" as PageArt

// The profile menu: P01..P10 and, on a right click (or the Menu key, Shift+F10), a context
// menu of LOAD, SAVE, RESET and CANCEL for that profile.
Item {
    id: menuProf
    property int currentIndex: 0
    // The profile the open context menu acts on, -1 while it is closed.
    property int menuProfile: -1
    // Opened from the keyboard: closing it gives the focus back to the profile.
    property bool menuFromKeyboard: false
    readonly property bool menuOpen: contextMenu.visible
    readonly property bool animating: fadeIn.running || fadeOut.running
    // A left click on a profile other than the current one; the owner switches the mouse.
    signal profileSelected(int index)
    // A context-menu entry: action is one of ProfileMenu's load, save, reset, cancel.
    signal contextAction(string action, int index)

    width: container.implicitWidth > 0 ? container.implicitWidth : 95
    height: container.implicitHeight > 0 ? container.implicitHeight : 420

    function select(index) {
        if (!ProfileMenu.switchesProfile(index, currentIndex))
            return;
        Backend.playSound(4);
        currentIndex = index;
        profileSelected(index);
    }
    // Opens the context menu for a profile at (x, y) of this item, kept inside it.
    function openMenu(index, x, y, withKeyboard) {
        buildMenu();
        menuProfile = index;
        contextMenu.x = Math.max(0, Math.min(x, width - contextMenu.width));
        contextMenu.y = Math.max(0, Math.min(y, height - contextMenu.height));
        fadeOut.stop();
        contextMenu.visible = true;
        fadeIn.restart();
        menuFromKeyboard = withKeyboard;
        // Escape closes it however it was opened.
        if (withKeyboard)
            (entries.entryAt(0) as Item).forceActiveFocus();
        else
            contextMenu.forceActiveFocus();
    }
    // The context menu's entries, their pictures and the measuring of their labels are made
    // the first time it opens.
    function buildMenu() {
        contextMenu.built = true;
    }
    function closeMenu() {
        if (!contextMenu.visible)
            return;
        fadeIn.stop();
        fadeOut.restart();
        const button = buttons.children[menuProfile] as Item;
        if (contextMenu.activeFocusInside()) {
            if (button && menuFromKeyboard)
                button.forceActiveFocus();
            else
                contextMenu.focus = false;
        }
    }
    function runAction(action) {
        const index = menuProfile;
        Backend.playSound(4);
        closeMenu();
        contextAction(action, index);
    }
    // The labels follow Skin by binding; kept for the owner's translateStrings.
    function translateStrings(code) {
    }

    Image {
        id: container
        source: Skin.sourceListPfContainer
    }
    // A press anywhere outside the open context menu closes it.
    OutsideClick {
        // Not while it fades out: the next press already goes where it lands.
        active: contextMenu.visible && !fadeOut.running
        insideItems: [contextMenu]
        onPressedOutside: menuProf.closeMenu()
    }
    component ProfileButton: Item {
        id: profileButton
        required property int index
        readonly property bool hot: area.containsMouse
        objectName: "profileButton" + index
        x: ProfileMenu.buttonX
        y: ProfileMenu.buttonYOf(index)
        width: ProfileMenu.buttonWidth
        height: ProfileMenu.buttonHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label.text

        Image {
            anchors.fill: parent
            source: profileButton.hot || menuProf.currentIndex === profileButton.index
                    ? Skin.sourceProfileFW_1 : Skin.sourceProfileFW_0
        }
        SkinLabel {
            id: label
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            sizeStep: 1
            font.bold: true
            color: menuProf.currentIndex === profileButton.index || profileButton.hot
                   ? Skin.color : Skin.colorEnable
            text: ProfileMenu.profileLabel(profileButton.index)
        }
        // The keyboard focus, drawn apart from hover and from the current profile.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            visible: profileButton.activeFocus
            color: "transparent"
            border.color: Skin.color
            border.width: 2
            radius: 4
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton) {
                    const p = mapToItem(menuProf, mouse.x, mouse.y);
                    menuProf.openMenu(profileButton.index, p.x, p.y, false);
                } else {
                    menuProf.closeMenu();
                    menuProf.select(profileButton.index);
                }
            }
        }
        Keys.onSpacePressed: menuProf.select(index)
        Keys.onReturnPressed: menuProf.select(index)
        Keys.onEnterPressed: menuProf.select(index)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Menu
                    || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                menuProf.openMenu(index, x + width / 2, y + height / 2, true);
                event.accepted = true;
            }
        }
    }

    // P01..P10, written out rather than repeated from a model: ten fixed buttons do not need the
    // item-model machinery in memory at start. buttons.children[i] is profile i's button.
    Item {
        id: buttons
        anchors.fill: parent
        ProfileButton { index: 0 }
        ProfileButton { index: 1 }
        ProfileButton { index: 2 }
        ProfileButton { index: 3 }
        ProfileButton { index: 4 }
        ProfileButton { index: 5 }
        ProfileButton { index: 6 }
        ProfileButton { index: 7 }
        ProfileButton { index: 8 }
        ProfileButton { index: 9 }
    }

    Item {
        id: contextMenu
        objectName: "profileContextMenu"
        z: 10
        visible: false
        opacity: 0
        width: frame.width
        height: frame.height
        // Set by buildMenu().
        property bool built: false
        // Entries are 45 wide; a language whose label would not fit even shrunk widens them.
        readonly property real entryWidth: !built ? ProfileMenu.entryWidth
                                                  : Math.max(ProfileMenu.entryWidth,
                                                             Math.ceil(Math.max(m0.advanceWidth,
                                                                                m1.advanceWidth,
                                                                                m2.advanceWidth,
                                                                                m3.advanceWidth)) + 6)
        component EntryMetrics: TextMetrics {
            required property int stringIndex
            font.family: Skin.fontFamily
            font.pixelSize: Skin.textSize - 2
            font.bold: true
            text: contextMenu.built ? Skin.text(stringIndex) : ""
        }
        EntryMetrics { id: m0; stringIndex: ProfileMenu.contextEntries[0].stringIndex }
        EntryMetrics { id: m1; stringIndex: ProfileMenu.contextEntries[1].stringIndex }
        EntryMetrics { id: m2; stringIndex: ProfileMenu.contextEntries[2].stringIndex }
        EntryMetrics { id: m3; stringIndex: ProfileMenu.contextEntries[3].stringIndex }
        Keys.onEscapePressed: menuProf.closeMenu()
        function activeFocusInside() {
            if (contextMenu.activeFocus)
                return true;
            for (let i = 0; i < entries.children.length; ++i) {
                if ((entries.entryAt(i) as Item).activeFocus)
                    return true;
            }
            return false;
        }
        BorderImage {
            id: frame
            width: contextMenu.entryWidth + PageArt.images.contextMenu.width - ProfileMenu.entryWidth
            height: PageArt.images.contextMenu.height
            border { left: 8; right: 8; top: 8; bottom: 8 }
            source: contextMenu.built ? Skin.path(PageArt.images.contextMenu.path) : ""
        }
        // Swallows clicks between the entries so they do not close the menu.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }
        component MenuEntry: Item {
            id: entry
            required property int index
            required property var modelData
            readonly property bool hot: entryArea.containsMouse || activeFocus
            objectName: "profileMenu_" + modelData.action
            x: 5
            y: 5 + index * (ProfileMenu.entryHeight + 2)
            width: contextMenu.entryWidth
            height: ProfileMenu.entryHeight
            Accessible.role: Accessible.MenuItem
            Accessible.name: entryLabel.text
            BorderImage {
                anchors.fill: parent
                border { left: 6; right: 6; top: 6; bottom: 6 }
                source: !contextMenu.built ? ""
                        : Skin.path(entry.hot ? PageArt.images.contextItem_1.path
                                              : PageArt.images.contextItem_0.path)
            }
            SkinLabel {
                id: entryLabel
                objectName: "profileMenuLabel_" + entry.modelData.action
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 6
                font.bold: true
                color: entry.hot ? Skin.color : Skin.colorEnable
                text: Skin.text(entry.modelData.stringIndex)
            }
            MouseArea {
                id: entryArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: menuProf.runAction(entry.modelData.action)
            }
            Keys.onSpacePressed: menuProf.runAction(modelData.action)
            Keys.onReturnPressed: menuProf.runAction(modelData.action)
            Keys.onEnterPressed: menuProf.runAction(modelData.action)
            Keys.onEscapePressed: menuProf.closeMenu()
            Keys.onUpPressed: (entries.entryAt((index + entries.children.length - 1) % entries.children.length) as Item).forceActiveFocus()
            Keys.onDownPressed: (entries.entryAt((index + 1) % entries.children.length) as Item).forceActiveFocus()
            Keys.onTabPressed: (entries.entryAt((index + 1) % entries.children.length) as Item).forceActiveFocus()
            Keys.onBacktabPressed: (entries.entryAt((index + entries.children.length - 1) % entries.children.length) as Item).forceActiveFocus()
        }
        // LOAD, SAVE, RESET, CANCEL: four fixed entries, written out rather than repeated from
        // a model, with their pictures and labels left empty until the menu first opens.
        Item {
            id: entries
            anchors.fill: parent
            function entryAt(i) {
                return children[i];
            }
            MenuEntry { index: 0; modelData: ProfileMenu.contextEntries[0] }
            MenuEntry { index: 1; modelData: ProfileMenu.contextEntries[1] }
            MenuEntry { index: 2; modelData: ProfileMenu.contextEntries[2] }
            MenuEntry { index: 3; modelData: ProfileMenu.contextEntries[3] }
        }
        NumberAnimation {
            id: fadeIn
            target: contextMenu
            property: "opacity"
            to: 1
            duration: 1.5 * Skin.animationSpeed
            easing.type: Easing.OutExpo
        }
        SequentialAnimation {
            id: fadeOut
            NumberAnimation {
                target: contextMenu
                property: "opacity"
                to: 0
                duration: Skin.animationSpeed
            }
            PropertyAction {
                target: contextMenu
                property: "visible"
                value: false
            }
        }
    }
}
