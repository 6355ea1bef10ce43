pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The global settings page: skin, sound, animation, language, background picture, text size,
// text colour and brightness. It shows what the options' object (Backend.appSettings()) read
// and previews every choice on Skin at once; Apply hands the choices back to be kept, Escape
// puts back what was shown when the panel opened.
//
// The configuration lives in this item from the start; its controls are made once the pointer
// or the focus reaches the options button (prebuild(), a slice of each frame) or, at the latest,
// when the panel opens (build()), and then show it: start-up neither builds nor lays out (in
// every script of the language list) what nobody sees yet, a window nobody opens the panel in
// never holds them, and the first opening does not hold the window up while they are made.
Item {
    id: page
    width: 340
    height: 440

    // The options' object, looked up by initUI() (the backend is published after the scene is
    // made); null without a backend, and the panel then keeps nothing.
    property var settings: null
    // Seven [r, g, b] to choose the text colour from (white until initUI()).
    property var colors: Array.from({ length: 7 }, () => [255, 255, 255])
    property int colorIndex: 0
    property int brightnessPosition: 7
    property bool soundOn: true
    property bool animationOn: true
    property bool textLarger: false
    property int language: 0
    property string webAddress: ""
    property var languageCodes: []
    // The languages' own names, in the order of languageCodes.
    property var languageNames: []
    property bool isSkinShow: false
    // The configuration as it was when the panel opened (see cancel()).
    property var shownConfig: null

    // The entry the language list shows, -1 for none.
    property int languageShown: -1
    // The controls, null until built (see build()).
    property Item controls: null
    // The controls while they are being made in the background (see prebuild()), and their
    // type while it loads.
    property var incubator: null
    property Component loadingControls: null
    readonly property bool building: incubator !== null || loadingControls !== null
    // The per-game profiles panel, built the first time it opens; shown instead of the
    // controls while rulesShown.
    property Item rulesPanel: null
    property bool rulesShown: false

    readonly property var paletteColor: colors[colorIndex]
    // The controls take the state above again; the value fields let go of the keyboard.
    signal controlsOutdated
    signal focusDropped
    signal closeRequested
    signal skinSwitched
    signal languageSwitched(string code)
    // A restore replaced the user's files: everything shown is to be read again.
    signal filesRestored

    // ---- configuration ------------------------------------------------------------------

    function currentConfig() {
        return {
            skin: Skin.skinNo, soundOn: soundOn,
            animationOn: animationOn, language: language, customBackground: Skin.customBackground,
            backgroundSource: Skin.customBackgroundSource, largerText: textLarger,
            textColors: colors.map(c => c.slice()), textColorIndex: colorIndex,
            brightness: brightnessPosition, webAddress: webAddress
        };
    }

    function restoreDefaults() {
        const d = settings ? settings.builtIn : null;
        if (d === null)
            return;
        Skin.skinNo = d.skin;
        soundOn = d.soundOn;
        setAnimation(d.animationOn);
        language = d.language;
        Skin.customBackground = d.customBackground;
        Skin.customBackgroundSource = d.backgroundSource;
        setTextLarger(d.largerText);
        colors = Array.from(d.textColors, c => Array.from(c));
        colorIndex = d.textColorIndex;
        brightnessPosition = d.brightness;
        webAddress = d.webAddress;
        updateTextColor();
    }

    // Builds the controls, once: the panel is about to show. What prebuild() has not made yet
    // is made now.
    function build() {
        loadingControls = null;
        if (controls !== null)
            return;
        if (incubator !== null) {
            incubator.forceCompletion();
            takeIncubated();
            if (controls !== null)
                return;
        }
        controls = Qt.createComponent("GlobalsettingControls.qml").createObject(page, {
            page: page
        });
    }
    // Starts making the controls in the background, a slice of each frame, so that the first
    // opening finds them made.
    function prebuild() {
        if (controls !== null || incubator !== null)
            return;
        const component = Qt.createComponent("GlobalsettingControls.qml", Component.Asynchronous);
        const incubate = () => {
            if (component.status === Component.Loading)
                return;
            loadingControls = null;
            if (component.status !== Component.Ready || controls !== null || incubator !== null)
                return;
            incubator = component.incubateObject(page, { page: page }, Qt.Asynchronous);
            if (incubator.status === Component.Ready)
                takeIncubated();
            else
                incubator.onStatusChanged = status => {
                    if (status === Component.Ready)
                        page.takeIncubated();
                };
        };
        if (component.status === Component.Loading) {
            loadingControls = component;
            component.statusChanged.connect(incubate);
        } else {
            incubate();
        }
    }
    function takeIncubated() {
        if (incubator === null || incubator.status !== Component.Ready)
            return;
        if (controls === null)
            controls = incubator.object;
        incubator = null;
    }

    function initUI() {
        settings = Backend.appSettings();
        restoreDefaults();
        const stored = settings !== null && settings.refresh();
        fillLanguages();
        if (stored)
            applyConfig(settings);
        isSkinShow = Backend.skinChoiceOffered();
    }

    // `cfg`: the options' object, or a configuration currentConfig() made.
    function applyConfig(cfg) {
        Skin.skinNo = cfg.skin;
        skinSwitched();

        soundOn = cfg.soundOn;
        Backend.setSoundOn(soundOn);

        setAnimation(cfg.animationOn);

        if (languageCodes.length > 0) {
            const lang = Math.min(cfg.language, languageCodes.length - 1);
            switchLanguage(lang);
        }

        Skin.customBackgroundSource = cfg.backgroundSource;
        Skin.customBackground = cfg.customBackground;
        setTextLarger(cfg.largerText);

        colors = Array.from(cfg.textColors, c => Array.from(c));
        colorIndex = cfg.textColorIndex;
        brightnessPosition = cfg.brightness;
        webAddress = cfg.webAddress;
        updateTextColor();
    }

    function apply() {
        dropFocus();
        if (settings)
            settings.save(currentConfig());
        shownConfig = null;
        closeRequested();
    }

    function reset() {
        dropFocus();
        chooseSound(false);
        if (settings)
            settings.reset();
        initUI();
        Backend.playSound(0);
    }

    // Called as the panel opens: remember what to go back to on Escape.
    function remember() {
        shownConfig = currentConfig();
    }
    // Closing without Apply: what the panel previewed goes back to what it showed on opening.
    function cancel() {
        dropFocus();
        rulesShown = false;
        if (shownConfig) {
            const before = shownConfig;
            shownConfig = null;
            applyConfig(before);
        }
        closeRequested();
    }

    // ---- languages ----------------------------------------------------------------------

    function fillLanguages() {
        const langs = Backend.languages();
        languageCodes = langs.map(l => l.code);
        languageNames = langs.map(l => l.name);
        languageShown = -1;
        controlsOutdated();
    }

    function switchLanguage(index) {
        if (index < 0 || index >= languageCodes.length)
            return;
        language = index;
        languageShown = index;
        const code = languageCodes[index];
        Skin.setStrings(Backend.languageStrings(code));
        languageSwitched(code);
    }

    // The lists' texts follow Skin.strings in the controls (GlobalsettingControls).
    function translateStrings() {
    }

    // ---- controls -----------------------------------------------------------------------

    function chooseSound(on) {
        soundOn = on;
        controlsOutdated();
        Backend.setSoundOn(on);
        if (on)
            Backend.playSound(0);
        else
            Backend.stopSounds();
    }

    function setAnimation(on) {
        animationOn = on;
        Skin.animationSpeed = on ? 800 : 10;
        controlsOutdated();
    }

    function setTextLarger(larger) {
        textLarger = larger;
        Skin.textSize = larger ? 12 : 11;
    }

    function toggleBackground() {
        if (Skin.customBackground) {
            Skin.customBackground = false;
            Skin.customBackgroundSource = "";
            return;
        }
        const url = Backend.chooseBackground();
        if (url !== "") {
            Skin.customBackgroundSource = url;
            Skin.customBackground = true;
        }
    }

    function chooseColor(index) {
        colorIndex = Math.max(0, Math.min(6, index));
        updateTextColor();
    }

    function setPaletteColor(r, g, b) {
        const next = colors.slice();
        next[colorIndex] = [ColorMath.clampByte(r), ColorMath.clampByte(g),
                            ColorMath.clampByte(b)];
        colors = next;
        updateTextColor();
    }

    function setChannel(channel, value) {
        const c = paletteColor.slice();
        c[channel] = Number(value);
        setPaletteColor(c[0], c[1], c[2]);
    }

    function updateTextColor() {
        const c = colors[colorIndex];
        Skin.color = ColorMath.textColor(c[0], c[1], c[2], brightnessPosition);
        controlsOutdated();
    }

    // ---- all of the user's files --------------------------------------------------------

    function backUp() {
        dropFocus();
        Backend.backUpFiles();
    }
    function restore() {
        dropFocus();
        if (!Backend.restoreFiles())
            return;
        shownConfig = null;
        filesRestored();
    }

    function showRules() {
        dropFocus();
        if (rulesPanel === null)
            rulesPanel = Qt.createComponent("AppRulesControls.qml").createObject(page, {
                page: page
            });
        rulesShown = true;
        rulesPanel.open();
    }
    function hideRules() {
        rulesShown = false;
        page.forceActiveFocus();
    }

    function dropFocus() {
        focusDropped();
    }

    Keys.onEscapePressed: rulesShown ? hideRules() : cancel()
}
