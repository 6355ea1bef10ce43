import QtQuick
import ".."

// Placeholder for the key-assignment page (page 0 of the mouse item); the page itself is built in its own
// change. It keeps the interface the mouse item calls.
Item {
    id: page
    width: 759
    height: 396

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    function initUI() {
    }
    function translateStrings(code) {
    }
    // "ALL SAVE" and the page's Apply.
    function pageApply() {
    }
    // "ALL RESET" and the page's Default.
    function pageReset() {
    }
}
