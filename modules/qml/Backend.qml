pragma Singleton
import QtQuick

// The scene's one way to the program: the only file that touches the window's objects ui_View
// and ui_Ctl. It turns their fixed-position lists into named objects and back, holds the
// busy state, and says once when an object is missing (a test without the stand-ins) instead
// of every caller checking. docs/scene.md lists what the pages may call.
QtObject {
    id: backend

    // ---- the window's objects ---------------------------------------------------------------
    // They are published after the scene is made, so they are looked up on every call, never
    // kept in a binding. qmllint cannot know context properties: these two lines are the only
    // unqualified names of the scene.
    function view() {
        // qmllint disable unqualified
        return present("ui_View", typeof ui_View !== "undefined" ? ui_View : null);
        // qmllint enable unqualified
    }
    function controller() {
        // qmllint disable unqualified
        return present("ui_Ctl", typeof ui_Ctl !== "undefined" ? ui_Ctl : null);
        // qmllint enable unqualified
    }
    property var missingTold: ({})
    function present(name, object) {
        if (!object && !missingTold[name]) {
            missingTold[name] = true;
            console.warn("scene: no " + name + " published; its calls do nothing");
        }
        return object || null;
    }

    // ---- busy state -------------------------------------------------------------------------
    // True while the UI is protected: the view takes no input and the indicator shows.
    property bool busy: false
    function protect(interval) {
        const ms = interval === undefined || interval === null || isNaN(Number(interval))
                   ? 1000 : Math.max(0, Number(interval));
        busy = true;
        const v = view();
        if (v)
            v.setEnabled(false);
        protectTimer.interval = ms;
        protectTimer.restart();
    }
    property Timer protectTimer: Timer {
        repeat: false
        onTriggered: {
            const v = backend.view();
            if (v)
                v.setEnabled(true);
            backend.busy = false;
        }
    }

    // ---- conversions ------------------------------------------------------------------------
    // Lists from the backend arrive as numbers or strings ("12", "true"): an element that is
    // missing, not a whole number or outside lo..hi gives the fallback.
    function integer(value, fallback, lo, hi) {
        const n = Number(value);
        if (value === undefined || value === null || value === "" || typeof value === "boolean"
                || !isFinite(n) || Math.floor(n) !== n || n < lo || n > hi)
            return fallback;
        return n;
    }
    // A plain array of the list's elements (lists from C++ are only array-like).
    function toArray(list) {
        const out = [];
        const n = list ? list.length || 0 : 0;
        for (let i = 0; i < n; ++i)
            out.push(list[i]);
        return out;
    }

    // ---- window and sounds ------------------------------------------------------------------
    function moveWindow(dx, dy) {
        const c = controller();
        if (!c)
            return;
        c.onXChanged(Math.round(dx));
        c.onYChanged(Math.round(dy));
    }
    function closeWindow() {
        const c = controller();
        if (c)
            c.onMinimize();
    }
    // 0 sound switched on or settings reset, 1 start, 2 menu click, 3 logo, 4 control click.
    function playSound(index) {
        const v = view();
        if (v)
            v.playMedia_Index(index);
    }
    function setSoundOn(on) {
        const v = view();
        if (v)
            v.setEnableAudio(on);
    }
    function stopSounds() {
        const v = view();
        if (v)
            v.clearAllMedia();
    }

    // ---- application configuration ---------------------------------------------------------
    // The options panel's object (ui_View's `appSettings`, an AppSettingsPage): the settings by
    // name, read with refresh(), kept with save(settings), reset(); null without a backend.
    function appSettings() {
        const v = view();
        return v ? v.appSettings : null;
    }
    function skinChoiceOffered() {
        const v = view();
        return v ? Boolean(v.getIsSkinShow()) : false;
    }
    // The picture the user picks for the background, as a URL; "" when cancelled.
    function chooseBackground() {
        const v = view();
        const path = v ? String(v.getCustomFilePath() || "") : "";
        return path === "" ? "" : "file:" + path;
    }

    // ---- languages --------------------------------------------------------------------------
    // [{ name, code }] in the order the configuration's language index counts.
    function languages() {
        const v = view();
        const map = (v ? v.chkLanguages() : null) || {};
        return Object.keys(map).sort().map(name => ({ name: name, code: String(map[name]) }));
    }
    // The language's string list, [] when its file is missing (the backend answers [""]).
    function languageStrings(code) {
        const v = view();
        const l = toArray(v ? v.getGlobalStrings(code) : []).map(s => String(s));
        return l.length > 1 ? l : [];
    }
    // Names of the mouse's 16 button positions, "" for a position this mouse lacks.
    function buttonNames(code) {
        const v = view();
        const l = toArray(v ? v.getProductLayoutStrings_X7(code) : []);
        const out = [];
        for (let i = 0; i < 16; ++i)
            out.push(l[i] !== undefined && l[i] !== null ? String(l[i]) : "");
        return out;
    }

    // ---- profiles ---------------------------------------------------------------------------
    function setCurrentProfile(index) {
        const v = view();
        if (v)
            v.ui_02H_SetCurrentProfile(index);
    }
    function importProfile(index) {
        const v = view();
        if (v)
            v.loadProfile(index);
    }
    function exportProfile(index) {
        const v = view();
        if (v)
            v.saveProfile(index);
    }
    function resetProfile(index) {
        const v = view();
        if (v)
            v.resetProfile(index);
    }

    // ---- ALL SAVE: every page stores what it shows, then the profile goes out whole ---------
    // A change did not reach the mouse; the root's box says so.
    signal notTaken(string setting)
    // `pressGun` as the press-gun object's send() takes it, or null for the press-gun page as
    // it opens. True when the mouse took the whole profile.
    function applyProfile(pressGun) {
        const v = view();
        if (!v)
            return false;
        const ok = Boolean(v.applyProfile(pressGun ? pressGun : {}));
        // The commands that failed name their settings on their own; this covers a profile
        // that could not even start (the mouse did not answer what it was asked first).
        if (!ok)
            backend.notTaken("profile");
        return ok;
    }
    // A page's Apply: `send` sends what the page shows; once the link is idle again and nothing
    // of it failed, sent() tells the user so (a failure says so in the not-taken box instead).
    signal sent
    function sendConfirmed(send) {
        const v = view();
        const mark = v ? v.sendMark() : 0;
        send();
        if (v)
            v.confirmSent(mark);
    }
    // A question with OK and Cancel (Cancel the default); true only for OK.
    function confirm(title, text) {
        const v = view();
        return v ? Boolean(v.ask(String(title), String(text))) : true;
    }
    // Asks the user before the last left button gets another function.
    function confirmLeftButtonChange() {
        const v = view();
        return v ? Boolean(v.getMsgAns_FoolProofing()) : true;
    }

    // ---- sensor -----------------------------------------------------------------------------
    // The sensor page's object (DPI stages, report rate, pointer settings and indicator colours
    // in units; see docs/scene.md), or null without a backend.
    function sensor() {
        const v = view();
        return v ? v.sensor : null;
    }

    // ---- lighting ---------------------------------------------------------------------------
    // The lighting page's object (the effect by name, brightness and speed as slider positions,
    // the lighting's stage colours; see docs/scene.md), or null without a backend.
    function lighting() {
        const v = view();
        return v ? v.lighting : null;
    }
    // The key page's object (ui_View's `buttons`, a ButtonsPage): what each button does, by
    // name, and the key names; null without a backend.
    function buttons() {
        const v = view();
        return v ? v.buttons : null;
    }

    // ---- mouse item: profile menu, sensor and lighting pages -------------------------------
    // The profile the mouse was on when the window opened (0..9), the profile menu's start.
    function currentProfile() {
        const v = view();
        return v ? integer(v.getCurrentProfile(), 0, 0, 9) : 0;
    }

    // ---- press gun --------------------------------------------------------------------------
    // The press-gun page's object (ui_View's `pressGun`, a PressGunPage): the recoil tables,
    // the fire keys' records and the press-gun command; null without a backend.
    function pressGun() {
        const v = view();
        return v ? v.pressGun : null;
    }

    // ---- all of the user's files ------------------------------------------------------------
    // Each asks for a file and says how it went in a message box of its own. restoreFiles()
    // is true when the files were replaced: the scene then reads everything again.
    function backUpFiles() {
        const v = view();
        return v ? v.backUpFiles() : false;
    }
    function restoreFiles() {
        const v = view();
        return v ? v.restoreFiles() : false;
    }

    // The per-game profiles panel's object (rules, open applications, follow-apps on or off;
    // see docs/scene.md), or null where this build does not follow applications.
    function appRules() {
        const v = view();
        return v ? v.appRules : null;
    }

    // A warning box with one OK button, titled by the language's warning title.
    function warn(text) {
        const v = view();
        if (v)
            v.showWarning(String(text));
    }

    // ---- macros -----------------------------------------------------------------------------
    // The macro object (ui_View's `macroPage`, a MacrosPage): macros by name, their actions as
    // { value, command }, their places on the mouse; null without a backend.
    function macros() {
        const v = view();
        return v ? v.macroPage : null;
    }
}
