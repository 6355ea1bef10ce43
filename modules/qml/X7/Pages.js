.pragma library

// The mouse item's pages, listed once. A row's place is the page's number: its place in the
// function menu, `main_X7.page(n)`, `curID` and the page's objectName "page<n>".
//   name         what code asks for when it means one page (indexOf)
//   file         the page's QML file beside this one, a PageBase; loaded when first needed
//   label        the function button's text: its number in the string list (Strings.MENU_...)
//   icon         the function button's icon: list_fn/<icon>_0.png idle, _1.png current, drawn
//                by the skin generator for each skin (a generic glyph unless it has one)
//   readsProfile the page shows the current profile: initUI() runs again when the profile
//                switches or is loaded or reset
//   profileMenu  the profile menu takes input while the page shows
var pages = [
    { name: "keys", file: "Page_Keydefine.qml", label: 74 /* MENU_KEY */, icon: "fnKeydefine",
      readsProfile: true, profileMenu: true },
    // Macros are not kept per profile.
    { name: "macros", file: "Page_Macro.qml", label: 75 /* MENU_MACRO */, icon: "fnMacro",
      readsProfile: false, profileMenu: false },
    { name: "lighting", file: "Page_Color.qml", label: 76 /* MENU_COLOR */, icon: "fnColor",
      readsProfile: true, profileMenu: true },
    { name: "sensor", file: "Page_Sensor.qml", label: 86 /* MENU_SENSOR */, icon: "fnSensor",
      readsProfile: true, profileMenu: true },
    { name: "pressGun", file: "Page_pressGun.qml", label: 119 /* MENU_PRESS_GUN */,
      icon: "fnpressGun", readsProfile: false, profileMenu: true }
];

var count = pages.length;

// The number of the page of that name, -1 for none.
function indexOf(name) {
    return pages.findIndex(p => p.name === name);
}
