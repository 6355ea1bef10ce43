.pragma library

// The lighting page's effects and the option byte the mouse takes for each of them.

// Effect numbers as the page lists them and as the profile stores them.
const effectPowerOn = 0;
const effectStatic = 1;
const effectBreathing = 2;
const effectNeon = 3;

// One entry per effect, in list order: the string-list index of its label and the picture
// names of its button icon.
const effects = [
    { effect: effectPowerOn, stringIndex: 87, icon: "fxPowerOn" },
    { effect: effectStatic, stringIndex: 13, icon: "fxStatic" },
    { effect: effectBreathing, stringIndex: 14, icon: "fxBreathing" },
    { effect: effectNeon, stringIndex: 20, icon: "fxNeon" }
];

const positionMax = 7;
const defaultEffect = effectPowerOn;
const defaultSpeed = 4;
const defaultBrightness = 7;

// What the page's Default button restores; nothing reaches the mouse until Apply.
const factory = { effect: effectBreathing, brightness: 7, speed: 7 };

// Option 2 of the lighting command never changes.
const option2 = 2;

function clampPosition(p) {
    const n = Math.round(Number(p));
    return isNaN(n) ? 0 : Math.max(0, Math.min(positionMax, n));
}

function isEffect(effect) {
    const e = Number(effect);
    return Number.isInteger(e) && e >= 0 && e < effects.length;
}

function speedEnabled(effect) {
    return effect === effectBreathing || effect === effectNeon;
}

function brightnessEnabled(effect) {
    return effect === effectStatic;
}

// Option 1 for an effect and the two slider positions (0..7), each quotient rounded:
// static 1..10 from brightness, breathing 5..1 from speed (faster = shorter period), neon
// 1..30 from speed; the power-on light takes the brightness position as it is.
function option1(effect, brightness, speed) {
    const b = clampPosition(brightness);
    const s = clampPosition(speed);
    switch (Number(effect)) {
    case effectStatic:
        return 1 + Math.round(b * 9 / 7);
    case effectBreathing:
        return 1 + Math.round((7 - s) * 4 / 7);
    case effectNeon:
        return 1 + Math.round(s * 29 / 7);
    default:
        return b;
    }
}

// The arguments of `ui_0DH_SetRGBLedEffect` for Apply: effect, option 1, option 2 and the
// configuration list the profile keeps ([effect, brightness, speed]).
function applyArguments(effect, brightness, speed) {
    const b = clampPosition(brightness);
    const s = clampPosition(speed);
    return [effect, option1(effect, b, s), option2, [effect, b, s]];
}

// The page's state from `ui_8DH_GetRGBLedEffect`: {effect, brightness, speed}, or null when
// the profile holds no usable configuration (the page then keeps what it shows).
function fromStored(configs) {
    if (!configs || configs.length !== 3 || !isEffect(configs[0]))
        return null;
    return {
        effect: Number(configs[0]),
        brightness: clampPosition(configs[1]),
        speed: clampPosition(configs[2])
    };
}
