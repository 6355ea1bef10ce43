.pragma library

// The built-in English string list, addressed by fixed index throughout the scene. Element 0
// is the font family. A language file replaces the whole list; the empty elements are
// labels that only a language file supplies.
function english() {
    const s = new Array(188).fill("");
    const put = (index, texts) => texts.forEach((t, i) => s[index + i] = t);
    put(0, ["Arial", "OPTIONS", "LOOP", "SPEED", "BRIGHTNESS", "DIRECTION", "PAINTING",
            "EFFECTS"]);
    for (let i = 0; i < 5; ++i)
        s[8 + i] = "USER DEFINE " + (i + 1);
    put(13, ["STATIC", "BREATHING", "WAVE", "INDUCTION DARKEN", "MARQUEE", "RIPPLE",
             "INDUCTION BRIGHTEN", "NEON", "MARQUEE COLORFUL", "RAINING", "MARQUEE CIRCLE",
             "SPOTLIGHT", "ROTATION", "SKIN", "SOUND", "ANIMATED", "LANGUAGE", "BACKGROUND",
             "ON", "OFF", "TEXT", "SIZE", "COLOR", "BRIGHTNESS", "NORMAL", "LARGER"]);
    for (let i = 0; i < 5; ++i)
        s[39 + i] = "SKIN " + (i + 1);
    // The two skins shipped, by their look.
    put(39, ["CARBON (DARK)", "ARCTIC (LIGHT)"]);
    put(44, ["MACRO", "ACTION", "KEYBOARD", "MOUSE", "MEDIA", "COMBO KEY", "MACRO", "LEFT",
             "RIGHT", "MIDDLE", "BACKWARD", "FORWARD", "NEXT TRACK", "PREVIOUS TRACK", "STOP",
             "PLAY / PAUSE", "MUTE", "VOLUME UP", "VOLUME DOWN", "MEDIA SELECT", "MAIL",
             "CALCULATOR", "MY COMPUTER", "WWW SEARCH", "WWW HOME", "WWW BACK", "WWW FORWARD",
             "WWW STOP", "WWW REFRESH", "WWW FAVORITES", "KEY", "MACRO", "COLOR", "RESET",
             "CANCEL", "GAMING MODE", "DELETE", "CUT", "PASTE", "COPY", "LOAD", "SAVE",
             "SENSOR", "LED POWER ON", "TWINKLING", "GLIDING", "FINGER MOVING",
             "VERTICAL FLIPPING", "YO-YO", "FIRE KEY", "TRIPLE CLICK", "DPI SWITCH",
             "NORMAL PLAY", "TIMES", "ALWAYS REPEAT", "REPEAT ON PRESSED", "POLLING RATE",
             "CURSOR SPEED", "VERTICAL SCROLL SPEED", "DOUBLE CLICK SPEED", "DPI LEVEL",
             "DPI INDICATOR LED", "DEFAULT", "APPLY", "SCROLL SWAP", "SCROLL UP", "SCROLL DOWN",
             "LED CONTROL", "RENAME", "ALL RESET", "ALL SAVE"]);
    put(119, ["PRESS GUN", "X ADJUST", "Y ADJUST", "TIMES", "SWITCH", "CURSOR RETURN",
              "SYSTEM", "USER"]);
    put(161, ["BACK UP", "RESTORE", "GAME PROFILES", "OPEN WINDOWS", "NAME", "ADD", "REMOVE",
              "FOLLOW", "PROFILE",
              "Under Wayland no program can see which window is in front: following "
              + "applications needs an X11 session.",
              "To follow applications, run x7ctl follow-apps (or install the package, which "
              + "brings its user service).",
              "No application has a profile of its own yet.", "TEXT SIZE", "TEXT COLOR",
              "FIRE【%1】TIMES", "LOADING ......", "Type name", "NOT TAKEN BY THE MOUSE",
              "These settings did not reach the mouse:",
              "The profile keeps them. Check that the mouse is plugged in, then press ALL SAVE "
              + "to send them again.", "OK", "CHOOSE",
              "WAITING FOR THE MOUSE: plug it in, the pages keep your changes",
              "THE MOUSE IS BACK", "SENT TO THE MOUSE", "NOT SENT YET",
              "Put the factory settings on every page of %1? The DPI stages and indicator "
              + "colors go to the mouse at once."]);
    return s;
}
