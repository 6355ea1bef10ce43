import QtQuick
import ".."

// One choice of a group; the owner sets isSelect, the button only reports the click. The
// radio buttons under one parent are one group: one Tab stop (the chosen one, else the first),
// the arrows choose the next or the previous one.
Item {
    id: radio
    property bool isSelect: false
    property string chkStr: ""
    property int index: 0
    signal clicked(int index)

    implicitWidth: mark.width + (chkStr !== "" ? label.implicitWidth + 6 : 0)
    implicitHeight: Math.max(14, label.implicitHeight)
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: radio.isSelect || (radio.group()[0] === radio
                                         && !radio.group().some(r => r.isSelect))

    function activate() {
        Backend.playSound(4);
        clicked(index);
    }
    // The radio buttons of this one's group, in their order.
    function group() {
        const out = [];
        const siblings = radio.parent ? radio.parent.children : [];
        for (let i = 0; i < siblings.length; ++i) {
            const s = siblings[i];
            if (s.visible && s.enabled && s.isSelect !== undefined && s.chkStr !== undefined
                    && s.group !== undefined)
                out.push(s);
        }
        return out;
    }
    function step(by) {
        const all = group();
        const next = all[(all.indexOf(radio) + by + all.length) % all.length];
        if (!next || next === radio)
            return;
        next.forceActiveFocus();
        next.activate();
    }

    Rectangle {
        id: mark
        width: 14
        height: 14
        radius: 7
        anchors.verticalCenter: parent.verticalCenter
        color: "transparent"
        border.width: 1
        border.color: radio.isSelect || mouseArea.containsMouse ? Skin.color : Skin.colorEnable
        Rectangle {
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 3
            visible: radio.isSelect
            color: Skin.color
        }
    }
    SkinLabel {
        id: label
        anchors.left: mark.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        // Within a width the owner sets, a long word shrinks rather than runs past it.
        width: Math.max(0, radio.width - mark.width - 6)
        fontSizeMode: Text.HorizontalFit
        text: radio.chkStr
        color: radio.isSelect || mouseArea.containsMouse ? Skin.color : Skin.colorEnable
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: radio.activate()
    }
    // The keyboard focus, drawn apart from hover and from the choice.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        visible: radio.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onLeftPressed: step(-1)
    Keys.onUpPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onDownPressed: step(1)
}
