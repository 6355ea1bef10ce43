#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <memory>

// The window's panel of per-game profiles: the rules of follow-apps in the user's terms, the
// applications with windows open now to pick from, and follow-apps itself switched on or off
// through its systemd user unit. Every edit is a locked read-modify-write of the rules file,
// as `x7ctl apps` makes it, so edits made meanwhile elsewhere are kept.
class AppRulesEditor : public QObject {
    Q_OBJECT
    // [{ app, profile }] in the file's order, profile 1 ... 10.
    Q_PROPERTY(QVariantList rules READ rules NOTIFY rulesChanged)
    // 1 ... 10, or 0 when other applications leave the mouse as it is.
    Q_PROPERTY(int defaultProfile READ defaultProfile NOTIFY rulesChanged)
    // The names of the applications with windows open now, as a rule names them.
    Q_PROPERTY(QStringList openApps READ openApps NOTIFY openAppsChanged)
    // Why the last change could not be made, or "".
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Following cannot work in this session (Wayland): no program sees the window in front.
    Q_PROPERTY(bool waylandSession READ waylandSession CONSTANT)
    // follow-apps as a systemd user unit: found (else the panel says how to start it), running,
    // and a question to systemd under way (the switch waits for it).
    Q_PROPERTY(bool serviceFound READ serviceFound NOTIFY followStateChanged)
    Q_PROPERTY(bool following READ following NOTIFY followStateChanged)
    Q_PROPERTY(bool followBusy READ followBusy NOTIFY followStateChanged)

public:
    enum FollowState {
        FollowChecking,   // asking systemd
        FollowNoService,  // no user unit: the panel says how to start it
        FollowOff,
        FollowOn,
    };

    static inline const QString kUnit = QStringLiteral("x7-follow-apps.service");

    explicit AppRulesEditor(QString rulesPath, QObject* parent = nullptr);
    ~AppRulesEditor() override;

    QVariantList rules() const { return rules_; }
    int defaultProfile() const { return defaultProfile_; }
    QStringList openApps() const { return openApps_; }
    QString error() const { return error_; }
    bool waylandSession() const;
    FollowState followState() const { return followState_; }
    bool serviceFound() const { return followState_ != FollowNoService; }
    bool following() const { return followState_ == FollowOn; }
    bool followBusy() const { return followState_ == FollowChecking; }

    // Reads the rules, the open applications and the unit's state again.
    Q_INVOKABLE void refresh();
    // Adds the rule, or gives an existing one (in any case) this profile. False, with error
    // set, for a name no rule can have or a file that cannot be written.
    Q_INVOKABLE bool setRule(const QString& app, int profile);
    Q_INVOKABLE bool removeRule(const QString& app);
    // 0 clears the default.
    Q_INVOKABLE bool setDefaultProfile(int profile);
    Q_INVOKABLE void setFollowing(bool on);

signals:
    void rulesChanged();
    void openAppsChanged();
    void errorChanged();
    void followStateChanged();

private:
    bool edit(const std::function<bool(class AppRules&, QString*)>& change);
    void readRules();
    void setError(const QString& error);
    void runSystemctl(const QStringList& args, std::function<void(bool ok, QByteArray out)> then);
    void checkService();

    QString path_;
    QVariantList rules_;
    int defaultProfile_ = 0;
    QStringList openApps_;
    QString error_;
    FollowState followState_ = FollowChecking;
    std::unique_ptr<QProcess> systemctl_;
    QTimer systemctlDeadline_;
};
