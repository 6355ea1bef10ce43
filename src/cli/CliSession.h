#pragma once

#include <memory>
#include <optional>

#include "ApConfig.h"
#include "Cli.h"
#include "GunData.h"
#include "MacroLibrary.h"
#include "PointerOps.h"
#include "PointerSettings.h"
#include "ProfileStore.h"

class MouseSession;

// What a command that edits or applies the mouse's settings needs, built as the window builds
// it: the user's profiles, configuration, gun tables and macros, the desktop's pointer settings
// (made on first use) and the mouse session over the link.
class CliSession {
public:
    explicit CliSession(CliContext& ctx);
    ~CliSession();

    // The link, when an X7 is on the bus; null (the reason printed) when there is none.
    HidLink* mouse();
    // The link whether or not a mouse is on the bus yet (follow-apps waits for one); null,
    // the reason printed, when the bus cannot be set up.
    HidLink* link() { return ctx.link(); }
    // The one road to the mouse; needs link() to be set up.
    MouseSession& session();

    // The profile a set command edits: `--profile N` when given, else the profile the mouse
    // holds (the first one on a computer that never applied one). Nothing, after a usage
    // message, for a bad number.
    std::optional<int> editedProfile(const std::optional<QString>& option);
    // Whether the mouse holds `profile`, so an edit of it goes to the mouse too.
    bool mouseHolds(int profile) const;

    CliContext& ctx;
    ProfileStore profiles;
    ApConfig config;
    GunData guns;
    MacroLibrary macros;

private:
    PointerOps& pointerOps();

    std::unique_ptr<PointerSettings> pointer_;
    std::unique_ptr<PointerOps> pointerOps_;
    std::unique_ptr<MouseSession> session_;
};
