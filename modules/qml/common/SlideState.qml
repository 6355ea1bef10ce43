import QtQuick
import ".."

// The open/close state of something that slides in and out (a drop-down's content, the
// settings panel): a request against a running slide finishes that slide first, so nothing is
// left half way and the last request wins. The owner supplies the target, the property that
// slides, its hidden and shown values and the slide time.
QtObject {
    id: slide
    property Item target
    property string targetProperty: "y"
    property real hiddenValue: 0
    property real shownValue: 0
    property int duration: 100
    property int openEasing: Easing.OutQuad
    property int closeEasing: Easing.OutQuad
    // "closed", "opening", "open" or "closing"
    property string phase: "closed"
    readonly property bool isOpen: phase !== "closed"
    signal opened
    signal closed

    function open() {
        if (phase === "opening") {
            finishOpening();
            return;
        }
        if (phase === "open")
            return;
        if (phase === "closing")
            finishClosing();
        phase = "opening";
        target[targetProperty] = hiddenValue;
        opened();
        openAnimation.restart();
    }
    function close() {
        if (phase === "closing") {
            finishClosing();
            return;
        }
        if (phase === "closed")
            return;
        if (phase === "opening")
            finishOpening();
        phase = "closing";
        closeAnimation.restart();
    }
    function toggle() {
        if (phase === "opening" || phase === "open")
            close();
        else
            open();
    }
    function finishOpening() {
        openAnimation.stop();
        target[targetProperty] = shownValue;
        phase = "open";
    }
    function finishClosing() {
        closeAnimation.stop();
        target[targetProperty] = hiddenValue;
        phase = "closed";
        closed();
    }

    property NumberAnimation openAnimation: NumberAnimation {
        target: slide.target
        property: slide.targetProperty
        to: slide.shownValue
        duration: slide.duration
        easing.type: slide.openEasing
        onFinished: if (slide.phase === "opening") slide.finishOpening()
    }
    property NumberAnimation closeAnimation: NumberAnimation {
        target: slide.target
        property: slide.targetProperty
        to: slide.hiddenValue
        duration: slide.duration
        easing.type: slide.closeEasing
        onFinished: if (slide.phase === "closing") slide.finishClosing()
    }
}
