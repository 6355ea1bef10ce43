.pragma library
.import "Pages.js" as Pages

// The profile menu's rules: ten profiles, the context menu's entries, and when the pages must
// read the profile again.

const profileCount = 10;

// Buttons of 49 x 26 stacked from (23, 97) inside the menu's container.
const buttonX = 23;
const buttonY = 97;
const buttonWidth = 49;
const buttonHeight = 26;

// Context menu entries in order, with the string-list index of each label; each 45 x 20.
const load = "load";
const save = "save";
const reset = "reset";
const cancel = "cancel";
const contextEntries = [
    { action: load, stringIndex: 84 },
    { action: save, stringIndex: 85 },
    { action: reset, stringIndex: 77 },
    { action: cancel, stringIndex: 78 }
];
const entryWidth = 45;
const entryHeight = 20;

// "P01" .. "P10".
function profileLabel(index) {
    const n = index + 1;
    return "P" + (n < 10 ? "0" : "") + n;
}

function buttonYOf(index) {
    return buttonY + index * buttonHeight;
}

// A left click switches the profile only when it is not the current one.
function switchesProfile(clicked, current) {
    return clicked >= 0 && clicked < profileCount && clicked !== current;
}

// After a context-menu action on a profile: the pages read the profile again when the action
// replaced the current profile's file (LOAD or RESET of the current one).
function refreshesPages(action, index, current) {
    return (action === load || action === reset) && index === current;
}

// The menu takes no input while the settings panel is open or a page shows whose row says
// so (the macro page: macros are not kept per profile).
function isEnabled(isGlobalSettingSelect, curID) {
    const shown = Pages.pages[curID];
    return !isGlobalSettingSelect && (shown === undefined || shown.profileMenu);
}
