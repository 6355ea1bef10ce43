#pragma once

#include <memory>

#include "Cli.h"
#include "PointerOps.h"
#include "PointerSettings.h"
#include "ProfileStore.h"
#include "ProfileSwitch.h"
#include "WindowPresence.h"

// What switching profiles from the command line needs, built as the window builds it: the
// profiles beside x7ctl, the desktop's pointer settings and the link. `ok()` is false (the
// reason printed) when the link cannot be set up.
struct ProfileSwitching {
    explicit ProfileSwitching(CliContext& ctx);

    bool ok() const { return link != nullptr; }
    // Whether the configuration window is open right now.
    static bool windowOpen();

    Hid_Thread* link;
    ProfileStore profiles;
    std::unique_ptr<PointerSettings> pointer;
    std::unique_ptr<PointerOps> pointerOps;
    std::unique_ptr<ProfileSwitch> profileSwitch;
};

// The configuration window's title, as its copy-data socket is named.
QString configWindowTitle();
