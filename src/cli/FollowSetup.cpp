#include "FollowSetup.h"

#include "ApConfig.h"

ProfileSwitching::ProfileSwitching(CliContext& ctx)
    : link(ctx.link()),
      profiles(dataFolders().user, nullptr, dataFolders().factory),
      pointer(makePlatformPointerSettings()) {
    if (!link)
        return;
    pointerOps = std::make_unique<PointerOps>(profiles, *pointer, *link);
    profileSwitch = std::make_unique<ProfileSwitch>(profiles, *link, *pointerOps);
}

QString configWindowTitle() {
    return ApConfig(dataFolders().user, nullptr, dataFolders().factory).windowTitle();
}

bool ProfileSwitching::windowOpen() {
    return WindowPresence(configWindowTitle()).isOpen();
}
