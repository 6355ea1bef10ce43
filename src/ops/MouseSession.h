#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "MouseCommands.h"
#include "MouseSettings.h"
#include "PressGun.h"

class ApConfig;
class GunData;
class HidLink;
class MacroLibrary;
class PointerOps;
class ProfileStore;

// What the mouse says about itself, which decides how a profile's settings are encoded. Each
// fact is there only when the mouse answered for it.
struct MouseFacts {
    std::optional<int> sensorType;  // the DPI table it takes; a type no table knows stays as read
    std::optional<bool> palette;    // the indicator takes palette ids instead of RGB
    std::optional<int> stageCount;  // DPI stages it has, 1..8
    // Whether the program has a DPI table for the sensor.
    bool knownSensor() const;
    bool complete() const { return sensorType && palette && stageCount; }
};

// The one road to the mouse. The window's pages, x7ctl, follow-apps and the tray send through
// it, and only it calls the mouse's commands. It asks the mouse's facts once per connection,
// checking every read, and puts a profile, or parts of one, on the mouse in one frame order:
// the played macros the mouse lacks, the key matrices, the lighting, the DPI stages, the
// indicator colours, the report rate, the desktop's pointer settings, the current stage, then
// the press gun (the key matrices again, so the gun matrices carry the fire keys' timing, and
// the press-gun parameters). Nothing is encoded with a fact the mouse did not give.
class MouseSession {
public:
    // `sequenceLock`: a file every program that sends to this mouse locks for a whole
    // sequence, so two applies never interleave their frames; empty for none.
    MouseSession(HidLink& link, ProfileStore& profiles, GunData& guns, MacroLibrary& macros,
                 ApConfig& config, std::function<PointerOps&()> pointer, QString sequenceLock);
    ~MouseSession();

    // The sequence lock of the programs whose files live in `userFolder`.
    static QString sequenceLockIn(const QString& userFolder);

    HidLink& link() { return link_; }

    // What the mouse holds now, read as each command answers it; x7ctl's gets and read-backs.
    Expected<mousereport::FunctionOptions> readFunctionOptions();
    Expected<mousereport::DpiStages> readDpiStages();
    Expected<uint8_t> readCurrentDpiStage();
    Expected<uint8_t> readReportRate();
    Expected<mousereport::Lighting> readLighting();
    Expected<mousereport::KeyMatrix> readKeyMatrix();
    Expected<mousereport::Macro> readMacro(int slot);

    // What the mouse said of itself on this connection; a fact it did not give is asked again
    // on the next call.
    const MouseFacts& facts();
    // The mouse was plugged in anew (or another one is current): ask again.
    void forgetFacts();
    // Nothing when the facts `parts` need are known; else a message naming the one missing.
    std::optional<QString> missingFact(unsigned parts);

    // What a send or an apply found.
    struct Report {
        QStringList problems;  // what did not reach the mouse, or was not sent for want of a fact
        QStringList notes;     // what was left out on purpose (said once per session)
        bool ok() const { return problems.isEmpty(); }
    };

    // `parts` are MouseSettings::Part bits. Sends `parts` of `settings` in the frame order, without
    // waiting for the transfers (a refused write reaches the owner through the link's writeFailed).
    Report send(const MouseSettings& settings, unsigned parts);

    // Puts `parts` of `profile` (0 ... 9) on the mouse as one sequence and waits for it; once
    // the mouse took the whole profile, remembers it as the profile the mouse holds. When a
    // whole profile was cut short, remembers that the mouse holds none. False, with `error`
    // saying what did not reach the mouse.
    bool apply(int profile, unsigned parts, QString* error, QStringList* notes = nullptr);

    // The press-gun parameters alone (the press-gun page's Apply).
    Report sendPressGun(const PressGunParams& params);

    // Sends library macro `name` to macro slot `slot` (1 ... 12); a name the library lacks
    // sends an empty macro. `cut` says whether it was cut to fit the mouse's memory.
    bool sendMacro(int slot, const QString& name, bool* cut = nullptr);

    // How long the mouse may take for a whole sequence, and how long another program's
    // sequence may keep it.
    static constexpr int kIdleTimeoutMs = 10000;
    static constexpr int kSequenceWaitMs = 20000;
    void setSequenceWait(int ms) { sequenceWaitMs_ = ms; }

private:
    void sendMacros(const MouseSettings& s, Report& report);
    void sendMatrices(const MouseSettings& s);
    bool sendPressGun(const PressGunParams& params, Report& report);

    HidLink& link_;
    MouseCommands commands_;
    ProfileStore& profiles_;
    GunData& guns_;
    MacroLibrary& macros_;
    ApConfig& config_;
    std::function<PointerOps&()> pointer_;
    QString sequenceLock_;
    MouseFacts facts_;
    // Why the last read of a fact failed, for the message that names it.
    ReadError factError_ = ReadError::Failed;
    bool unknownSensorSaid_ = false;
    int sequenceWaitMs_ = kSequenceWaitMs;
};
