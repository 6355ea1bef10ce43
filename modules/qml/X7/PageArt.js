.pragma library

// The pictures the mouse pages use beyond the shell's, by name: the path below a skin's
// folder ("modules/img/skin<N>/") and the size it is drawn at. Frames marked stretchable are
// drawn for a BorderImage with the borders given.
const images = {
    // Sensor page
    sensorBackground: { path: "list_center/fnSensorBackground.png", width: 759, height: 396 },
    // A labelled group: label in the 18-pixel header strip; borders 14, 22, 14, 10.
    sectionFrame: { path: "list_center/sectionFrame.png", width: 340, height: 76 },
    // The DPI pick menu's backdrop (3 columns of 46 x 16 cells, 2 apart); borders 8.
    dpiMenuFrame: { path: "sensor/dpiMenuFrame.png", width: 154, height: 120 },
    dpiOpener_0: { path: "sensor/dpiOpener_0.png", width: 16, height: 17 },
    dpiOpener_1: { path: "sensor/dpiOpener_1.png", width: 16, height: 17 },
    // ColorGroup_8: a stage cell (the 65 x 6 colour bar goes at x 6, centred vertically),
    // idle and current, and the gloss laid over the bar.
    colorCell_0: { path: "sensor/colorCell_0.png", width: 77, height: 19 },
    colorCell_1: { path: "sensor/colorCell_1.png", width: 77, height: 19 },
    colorBarGloss: { path: "sensor/colorBarGloss.png", width: 65, height: 6 },
    // The fixed-palette row: a cell (the 20 x 20 swatch at x 5, y 5), idle and hovered or
    // chosen, and the gloss laid over the swatch.
    paletteCell_0: { path: "sensor/paletteCell_0.png", width: 30, height: 40 },
    paletteCell_1: { path: "sensor/paletteCell_1.png", width: 30, height: 40 },
    paletteSwatchGloss: { path: "sensor/paletteSwatchGloss.png", width: 20, height: 20 },

    // Profile menu's context menu: backdrop for four 45 x 20 entries (at x 5, y 5, 2 apart;
    // borders 8) and an entry, idle and hovered.
    contextMenu: { path: "list_pf/contextMenu.png", width: 55, height: 96 },
    contextItem_0: { path: "list_pf/contextItem_0.png", width: 45, height: 20 },
    contextItem_1: { path: "list_pf/contextItem_1.png", width: 45, height: 20 },

    // Lighting page: the mouse with its light zones dark, and the zones lit (accent colours,
    // and a colour wheel for the cycling effect) to lay over it with an opacity that follows
    // the effect; all three line up with model_X7_Color. The stage goes under the mouse.
    model_X7_ColorBase: { path: "model_ms/model_X7_ColorBase.png", width: 102, height: 191 },
    model_X7_ColorZones: { path: "model_ms/model_X7_ColorZones.png", width: 102, height: 191 },
    model_X7_ColorZonesNeon: { path: "model_ms/model_X7_ColorZonesNeon.png", width: 102,
                               height: 191 },
    modelStage: { path: "model_ms/modelStage.png", width: 180, height: 64 },
    // An effect entry (icon socket 24 x 24 at x 4, label from x 38), idle and current or
    // hovered, and the effects' icons (effectIcons names them).
    effectBtn_0: { path: "color/effectBtn_0.png", width: 190, height: 30 },
    effectBtn_1: { path: "color/effectBtn_1.png", width: 190, height: 30 },
    fxPowerOn_0: { path: "color/fxPowerOn_0.png", width: 24, height: 24 },
    fxPowerOn_1: { path: "color/fxPowerOn_1.png", width: 24, height: 24 },
    fxStatic_0: { path: "color/fxStatic_0.png", width: 24, height: 24 },
    fxStatic_1: { path: "color/fxStatic_1.png", width: 24, height: 24 },
    fxBreathing_0: { path: "color/fxBreathing_0.png", width: 24, height: 24 },
    fxBreathing_1: { path: "color/fxBreathing_1.png", width: 24, height: 24 },
    fxNeon_0: { path: "color/fxNeon_0.png", width: 24, height: 24 },
    fxNeon_1: { path: "color/fxNeon_1.png", width: 24, height: 24 }
};

// The icon of each effect of the lighting page's list, by effect name.
const effectIcons = {
    "power-on": "fxPowerOn",
    "static": "fxStatic",
    "breathing": "fxBreathing",
    "neon": "fxNeon"
};

// An effect's icon name in a state (false idle, true current or hovered).
function effectIcon(iconName, isCurrent) {
    return iconName + (isCurrent ? "_1" : "_0");
}
