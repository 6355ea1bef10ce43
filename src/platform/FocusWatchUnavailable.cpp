// Where no focus watch is built (Windows for now): the watch says so when started. Qt code,
// so it stays out of win32/, which holds plain C++ against windows.h.
#include "FocusWatch.h"

namespace {
class UnavailableFocusWatch final : public FocusWatch {
public:
    using FocusWatch::FocusWatch;
    bool start(QString* whyNot) override {
        if (whyNot)
            *whyNot = QStringLiteral("following applications is not available on Windows yet");
        return false;
    }
};
}  // namespace

std::unique_ptr<FocusWatch> createFocusWatch(QObject* parent) {
    return std::make_unique<UnavailableFocusWatch>(parent);
}

QList<AppIdentity> openApplications() {
    return {};
}

bool windowsHiddenFromPrograms() {
    return false;
}
