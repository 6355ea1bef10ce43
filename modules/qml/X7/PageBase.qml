import QtQuick
import ".."

// What every mouse page is to the mouse item (Main_X7): it builds the page from its row in
// Pages.js the first time it is needed and calls these, and only these. A page overrides the
// ones it has work for; the rest do nothing.
//
// A page also declares `property var main_X7` (the mouse item, set as it is built; other
// pages through main_X7.page(n)).
Item {
    width: 759
    height: 396

    // Built, after the files were restored, and (for a page whose row says readsProfile) when
    // the current profile switches or is loaded or reset: read what the page shows.
    function initUI() {
    }
    // A language was chosen (its code); texts that follow Skin.strings need nothing here.
    function translateStrings(code) {
    }
    // The page's own Apply, without the busy protection its button adds.
    function pageApply() {
    }
    // ALL SAVE: keep what the page shows in the current profile, sending nothing. Answers what
    // the profile does not hold but ALL SAVE sends with it (the press-gun page: the fire
    // key's press-gun parameters), else nothing.
    function pageStore() {
    }
    // ALL RESET: the factory values on the page; what the page's Default does.
    function pageReset() {
    }
}
