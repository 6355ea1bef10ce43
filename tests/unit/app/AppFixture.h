#pragma once

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CheckTimer.h"
#include "DeviceTable.h"
#include "FakeDialogs.h"

// A clock the test moves by hand, and single-shot timers that run on it.
class ManualClock {
public:
    class Timer final : public CheckTimer {
    public:
        explicit Timer(ManualClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
        void start(int ms) override {
            due_ = clock_.now_ + ms;
            ++starts;
        }
        bool isActive() const override { return due_ >= 0; }
        qint64 due() const { return due_; }
        int starts = 0;

    private:
        friend class ManualClock;
        ManualClock& clock_;
        qint64 due_ = -1;
    };

    qint64 now() const { return now_; }
    // Runs every timer that falls due up to `t`, in order, with the clock at its due time.
    void advanceTo(qint64 t) {
        for (;;) {
            Timer* next = nullptr;
            for (Timer* timer : timers_)
                if (timer->due_ >= 0 && timer->due_ <= t && (!next || timer->due_ < next->due_))
                    next = timer;
            if (!next)
                break;
            now_ = next->due_;
            next->due_ = -1;
            if (next->onTimeout)
                next->onTimeout();
        }
        now_ = t;
    }

private:
    qint64 now_ = 0;
    std::vector<Timer*> timers_;
};

// A modules folder whose application configuration is as shipped: the window title, the
// device names and both secrecy codes. Returns the folder.
inline QString writeConfig(const QTemporaryDir& dir, const QString& mouseCode) {
    QDir(dir.path()).mkpath(QStringLiteral("setting"));
    const QString path = dir.filePath(QStringLiteral("setting/apConfig.bin"));
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("common/name"), QStringLiteral("X7 Gaming Mouse"));
    ini.setValue(QStringLiteral("common/product_name"),
                 QStringList{QStringLiteral("K7"), QStringLiteral("X7")});
    ini.setValue(QStringLiteral("common/sCode0"), kDefaultSecrecyCode);
    ini.setValue(QStringLiteral("common/sCode1"), mouseCode);
    ini.sync();
    return dir.path();
}
