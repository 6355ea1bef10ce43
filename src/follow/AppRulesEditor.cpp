/*
 * Backs the per-game profile panel: refresh() rereads the rules file, lists the applications with
 * windows open and asks systemd about the follow-apps unit, and each edit goes through edit(),
 * which hands the change to AppRules::update and then rereads the file so the properties show what
 * the file now holds. The panel counts profiles 1 to 10 and AppRules counts slots 0 to 9, so
 * values are shifted by one in each direction. Only one systemctl process runs at a time:
 * systemctl_ is set while one runs, and systemctlDeadline_ kills it after kSystemctlMs.
 */
#include "AppRulesEditor.h"

#include <QCoreApplication>

#include "AppRules.h"
#include "FocusWatch.h"
#include "ProfileStore.h"

namespace {
// systemctl answers at once or not at all (no user session bus).
constexpr int kSystemctlMs = 5000;

// The name a rule gives an application: its window class, else its instance, else its
// program's file name (follow-apps matches any of them).
QString ruleName(const AppIdentity& app) {
    // An application with both a class and an instance is named by its class, and one with neither
    // is named by its executable, which may itself be empty.
    if (!app.windowClass.isEmpty())
        return app.windowClass;
    return app.instance.isEmpty() ? app.executable : app.instance;
}
}  // namespace

AppRulesEditor::AppRulesEditor(QString rulesPath, QObject* parent)
    : QObject(parent), path_(std::move(rulesPath)) {
    systemctlDeadline_.setSingleShot(true);
    systemctlDeadline_.setInterval(kSystemctlMs);
    // A killed process still ends in finished(), so the callback hears of the failure.
    connect(&systemctlDeadline_, &QTimer::timeout, this, [this] {
        if (systemctl_)
            systemctl_->kill();
    });
}

AppRulesEditor::~AppRulesEditor() {
    // Disconnecting first keeps the handlers from calling into this object while it is destroyed,
    // and the wait gives the killed process up to a second to end.
    if (systemctl_) {
        systemctl_->disconnect();
        systemctl_->kill();
        systemctl_->waitForFinished(1000);
    }
}

bool AppRulesEditor::waylandSession() const {
    return windowsHiddenFromPrograms();
}

void AppRulesEditor::refresh() {
    // Cleared first, so the panel shows only what this refresh finds.
    setError(QString());
    readRules();
    QStringList names;
    const QString self = QCoreApplication::applicationName();
    for (const AppIdentity& app : openApplications()) {
        const QString name = ruleName(app);
        // The panel never offers itself as an application to follow.
        if (name.isEmpty() || name.compare(self, Qt::CaseInsensitive) == 0 ||
            app.executable == self)
            continue;
        // Two windows named "Firefox" and "firefox" give one entry, spelled as the first one seen.
        bool known = false;
        for (const QString& n : names)
            known = known || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            names << name;
    }
    // Sorting makes the list independent of window order, so the signal fires only when the set of
    // names changed.
    names.sort(Qt::CaseInsensitive);
    if (names != openApps_) {
        openApps_ = names;
        emit openAppsChanged();
    }
    checkService();
}

void AppRulesEditor::readRules() {
    AppRules rules;
    QString error;
    if (!rules.load(path_, &error))
        setError(error);
    QVariantList list;
    for (const AppRules::Rule& r : rules.rules())
        list.append(QVariantMap{{QStringLiteral("app"), r.app},
                                {QStringLiteral("profile"), r.profile + 1}});
    // 0 stands for no default, and slot 2 is shown as profile 3.
    const int def = rules.defaultProfile() ? *rules.defaultProfile() + 1 : 0;
    if (list != rules_ || def != defaultProfile_) {
        rules_ = list;
        defaultProfile_ = def;
        emit rulesChanged();
    }
}

void AppRulesEditor::setError(const QString& error) {
    if (error == error_)
        return;
    error_ = error;
    emit errorChanged();
}

bool AppRulesEditor::edit(const std::function<bool(AppRules&, QString*)>& change) {
    QString error;
    const bool ok = AppRules::update(path_, change, &error);
    // The file is reread even after a failure, so the panel matches the file, including edits made
    // elsewhere.
    setError(ok ? QString() : error);
    readRules();
    return ok;
}

bool AppRulesEditor::setRule(const QString& app, int profile) {
    const QString name = app.trimmed();
    if (const QString bad = AppRules::badAppName(name); !bad.isEmpty()) {
        setError(bad);
        return false;
    }
    if (profile < 1 || profile > ProfileStore::kProfileCount) {
        setError(QStringLiteral("profiles are numbered 1 to 10"));
        return false;
    }
    return edit([&](AppRules& rules, QString*) {
        rules.setRule(name, profile - 1);
        return true;
    });
}

bool AppRulesEditor::removeRule(const QString& app) {
    // A rule that is already gone still counts as success.
    return edit([&](AppRules& rules, QString*) {
        rules.removeRule(app);
        return true;
    });
}

bool AppRulesEditor::setDefaultProfile(int profile) {
    // Unlike setRule, 0 is accepted here and clears the default.
    if (profile < 0 || profile > ProfileStore::kProfileCount) {
        setError(QStringLiteral("profiles are numbered 1 to 10"));
        return false;
    }
    return edit([&](AppRules& rules, QString*) {
        if (profile == 0)
            rules.clearDefaultProfile();
        else
            rules.setDefaultProfile(profile - 1);
        return true;
    });
}

void AppRulesEditor::runSystemctl(const QStringList& args,
                                  std::function<void(bool ok, QByteArray out)> then) {
    if (systemctl_)
        return;  // one at a time; the next refresh asks again
    systemctl_ = std::make_unique<QProcess>();
    QProcess* p = systemctl_.get();
    connect(p, &QProcess::finished, this, [this, p, then](int code, QProcess::ExitStatus status) {
        systemctlDeadline_.stop();
        const QByteArray out = p->readAllStandardOutput();
        // The process is inside its own signal, so the event loop frees it later. Clearing
        // systemctl_ before the callback runs lets the callback start another run, as
        // setFollowing's callback does through checkService.
        systemctl_.release()->deleteLater();
        then(status == QProcess::NormalExit && code == 0, out);
    });
    connect(p, &QProcess::errorOccurred, this, [this, p, then](QProcess::ProcessError e) {
        // Only a process that never started gets no finished(), so only that case ends the run
        // here.
        if (e != QProcess::FailedToStart)
            return;  // a crash or a kill also ends in finished()
        systemctlDeadline_.stop();
        systemctl_.release()->deleteLater();
        p->disconnect();
        then(false, {});
    });
    systemctlDeadline_.start();
    p->start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + args);
}

void AppRulesEditor::checkService() {
    runSystemctl(
        {QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState"), kUnit},
        [this](bool ok, const QByteArray& out) {
            FollowState state = FollowNoService;
            // Failure, or a unit that is not loaded, gives FollowNoService. For example,
            // "LoadState=loaded" with "ActiveState=inactive" gives FollowOff.
            if (ok && out.contains("LoadState=loaded"))
                state = out.contains("ActiveState=active") ? FollowOn : FollowOff;
            if (state != followState_) {
                followState_ = state;
                emit followStateChanged();
            }
        });
}

void AppRulesEditor::setFollowing(bool on) {
    // A switch is refused while there is no unit, while an answer is awaited, or while another
    // systemctl runs.
    if (followState_ == FollowNoService || followState_ == FollowChecking || systemctl_)
        return;
    // Busy at once, so the switch waits until the new state has been asked for.
    followState_ = FollowChecking;
    emit followStateChanged();
    runSystemctl(
        {on ? QStringLiteral("enable") : QStringLiteral("disable"), QStringLiteral("--now"), kUnit},
        [this](bool ok, const QByteArray&) {
            if (!ok)
                setError(QStringLiteral("systemctl --user could not switch %1").arg(kUnit));
            // After either outcome the unit's real state replaces FollowChecking.
            checkService();
        });
}
