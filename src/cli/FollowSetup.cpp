#include "FollowSetup.h"

#include "ApConfig.h"
#include "Cli.h"
#include "WindowPresence.h"

QString configWindowTitle() {
    return ApConfig(dataFolders().user, nullptr, dataFolders().factory).windowTitle();
}

bool configWindowOpen() {
    return WindowPresence(configWindowTitle()).isOpen();
}
