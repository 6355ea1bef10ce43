#include "MouseSession.h"

#include "Hid_Thread.h"

MouseSession::MouseSession(CliContext& context)
    : ctx(context),
      profiles(dataFolders().user, nullptr, dataFolders().factory),
      config(dataFolders().user, nullptr, dataFolders().factory),
      guns(dataFolders().user),
      macros(dataFolders().user, nullptr, [this] {
          Hid_Thread* l = ctx.link();
          return l ? l->curDevice() : -1;
      }) {
    if (const std::optional<int> applied = config.appliedProfile())
        profiles.setCurrentProfile(*applied);
}

Hid_Thread* MouseSession::mouse() {
    return ctx.mouse();
}

MacroDownloader& MouseSession::downloader() {
    if (!downloader_)
        downloader_ = std::make_unique<MacroDownloader>(link(), macros, nullptr,
                                                        [] { return QStringList(); });
    return *downloader_;
}

PointerOps& MouseSession::pointerOps() {
    if (!pointerOps_) {
        pointer_ = makePlatformPointerSettings();
        pointerOps_ = std::make_unique<PointerOps>(profiles, *pointer_, *link());
    }
    return *pointerOps_;
}

ProfileApply& MouseSession::apply() {
    if (!apply_)
        apply_ = std::make_unique<ProfileApply>(
            profiles, guns, macros, downloader(), *link(),
            [this]() -> PointerOps& { return pointerOps(); }, config);
    return *apply_;
}

std::optional<int> MouseSession::editedProfile(const std::optional<QString>& option) {
    if (!option)
        return config.appliedProfile().value_or(0);
    bool ok = false;
    const int n = option->toInt(&ok);
    if (!ok || n < 1 || n > ProfileStore::kProfileCount) {
        ctx.usage(QStringLiteral("--profile takes a profile number from 1 to 10"));
        return std::nullopt;
    }
    return n - 1;
}

bool MouseSession::mouseHolds(int profile) const {
    return config.appliedProfile().value_or(0) == profile;
}
