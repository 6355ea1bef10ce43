#pragma once

#include "ApConfig.h"
#include "MacroLibrary.h"
#include "MouseSession.h"
#include "OpsFixture.h"
#include "PointerOps.h"
#include "RecordingPointer.h"

// A simulated mouse behind a mouse session of its own, over files of its own: what the window,
// x7ctl and follow-apps each build.
struct SessionFixture {
    explicit SessionFixture(const QString& factoryDir = QString()) : stores(factoryDir) {}

    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    QTemporaryDir dir;
    ApConfig config{dir.path()};
    MacroLibrary macros{dir.path(), nullptr, [] { return 1; }};
    RecordingPointer desktop;
    PointerOps pointer{profiles, desktop, *link.hid};
    MouseSession session{*link.hid, profiles, stores.guns,
                         macros,    config,   [this]() -> PointerOps& { return pointer; },
                         QString()};

    Bytes reg(const char* key) { return link.dev->reg(key); }
};
