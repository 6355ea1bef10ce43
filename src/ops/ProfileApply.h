#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "PressGun.h"

class ApConfig;
class GunData;
class Hid_Thread;
class MacroDownloader;
class MacroLibrary;
class PointerOps;
class ProfileStore;
struct MouseSettings;

// What the mouse says about itself, which decides how a profile's settings are sent.
struct MouseFacts {
    int sensorType = 0;    // 0..3, the DPI tables it takes
    bool palette = false;  // the indicator takes palette ids instead of RGB
    int stageCount = 8;    // DPI stages it has, 1..8
};

// Puts a whole profile on the mouse: the mouse keeps one set of settings, and the ten profiles
// live on the computer. The frames go out as ALL SAVE sends them, page by page: the key
// matrices, the lighting, the sensor (DPI stages, indicator colours, rate, the desktop's
// pointer settings, current stage), then the press gun (the key matrices again, so the gun
// matrices carry the fire keys' timing, and the press-gun parameters). The window's ALL SAVE,
// x7ctl and follow-apps all apply a profile through here.
class ProfileApply {
public:
    ProfileApply(ProfileStore& profiles, GunData& guns, MacroLibrary& macros,
                 MacroDownloader& downloader, Hid_Thread& hid, std::function<PointerOps&()> pointer,
                 ApConfig& config);

    struct Options {
        // What the mouse said when the caller last asked (the window asks once, at start);
        // asked anew when not given.
        std::optional<MouseFacts> facts;
        // The press-gun page's fire key and values as it shows them; without the page, those
        // it shows when it opens.
        std::optional<PressGunParams> pressGun;
        // Ask the mouse for each macro a button plays and send the ones it does not hold.
        // The window sends a macro whenever it is placed or edited, so it need not ask.
        bool checkMacros = true;
    };

    // Makes `profile` (0 ... 9) current, sends it and, once the mouse took every frame,
    // remembers it as the profile the mouse holds. False, with `error` saying what did not
    // reach the mouse, otherwise; nothing is sent when the mouse does not answer at all.
    bool apply(int profile, const Options& options, QString* error);

    // Nothing when the mouse does not answer.
    std::optional<MouseFacts> askFacts();
    // The profile applied last (0 ... 9), as the configuration remembers it.
    std::optional<int> appliedProfile() const;

    // How long the mouse may take for the whole sequence.
    static constexpr int kIdleTimeoutMs = 10000;

private:
    void sendMacros(const MouseSettings& s, QStringList* notHeld);

    ProfileStore& profiles_;
    GunData& guns_;
    MacroLibrary& macros_;
    MacroDownloader& downloader_;
    Hid_Thread& hid_;
    std::function<PointerOps&()> pointer_;
    ApConfig& config_;
};
