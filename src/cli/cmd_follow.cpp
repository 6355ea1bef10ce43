// follow-apps: keeps the mouse on the profile the rules give the application in front, until
// stopped. Meant to run with the desktop session (data/x7-follow-apps.service).
#include <QCoreApplication>
#include <QFileInfo>

#include "AppRules.h"
#include "Cli.h"
#include "CliSession.h"
#include "DeviceWatch.h"
#include "FocusWatch.h"
#include "FollowApps.h"
#include "FollowSetup.h"
#include "LinkProfileTarget.h"
#include "WindowPresence.h"

namespace {

// The desktop cannot show which window is in front: a restart would not help.
constexpr int kExitNoFocus = 3;

int followApps(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("follow-apps takes no arguments"));
    const std::unique_ptr<FocusWatch> focus = createFocusWatch();
    QString whyNot;
    if (!focus->start(&whyNot)) {
        ctx.err << "x7ctl: follow-apps cannot run here: " << whyNot << Qt::endl;
        return kExitNoFocus;
    }
    CliSession s(ctx);
    HidLink* link = s.link();
    if (!link)
        return kExitDevice;
    LinkProfileTarget mouse(s.session(), s.profiles, s.config);
    WindowPresence window(configWindowTitle());
    FollowApps follow(AppRules::defaultPath(), mouse, window);
    QObject::connect(&follow, &FollowApps::said,
                     [&ctx](const QString& line) { ctx.out << line << Qt::endl; });
    QObject::connect(focus.get(), &FocusWatch::focused, &follow, &FollowApps::focusChanged);
    const std::unique_ptr<DeviceWatch> bus = createDeviceWatch();
    QObject::connect(bus.get(), &DeviceWatch::busChanged, &follow, &FollowApps::busChanged);
    ctx.out << "following the application in front with the rules in " << AppRules::defaultPath()
            << Qt::endl;
    if (const QString caveat = focus->caveat(); !caveat.isEmpty())
        ctx.out << caveat << Qt::endl;
    if (!QFileInfo::exists(AppRules::defaultPath()))
        ctx.out << "there are no rules yet: add one with x7ctl apps add APP N" << Qt::endl;
    return QCoreApplication::exec();
}

const CliRegistration reg("follow-apps",
                          "follow-apps                switch profiles with the application in "
                          "front until stopped (X11; status 3 where it cannot run)",
                          followApps);

}  // namespace
