/*
 * Carries a stored profile's settings from the profile store to the mouse over one HID link,
 * encoding each part with the facts the mouse reports about itself. apply() takes the shared lock
 * file and reads the profile's settings. It checks that the facts the requested parts need are
 * known, lets send() issue the frames in their fixed order, then waits for the link to go idle and
 * counts the writes refused meanwhile. The facts stay cached in facts_ across calls until
 * forgetFacts() clears them, and factError_ keeps why a fact read failed for the messages
 * missingFact() builds. Results come back as a Report: any problem makes an apply fail, while
 * notes are only passed on.
 */
#include "MouseSession.h"

#include <QDebug>
#include <QLockFile>
#include <algorithm>

#include "ApConfig.h"
#include "GunData.h"
#include "HidLink.h"
#include "KeyMatrices.h"
#include "MacroDownloader.h"
#include "MacroLibrary.h"
#include "MouseSettings.h"
#include "PointerOps.h"
#include "PressGun.h"
#include "ProfileStore.h"
#include "ReportRate.h"
#include "X7Log.h"

namespace {
// The facts each part is encoded with.
constexpr unsigned kNeedsSensor = MouseSettings::Dpi | MouseSettings::Stage;
// Colors needs the palette fact, as Dpi and Stage above need the sensor type and the stage count;
// every other part needs no fact.
constexpr unsigned kNeedsIndicator = MouseSettings::Colors;
}  // namespace

// False both when no type was read and when sensor::table has nothing for the type that was read.
bool MouseFacts::knownSensor() const {
    return sensorType && sensor::table(*sensorType);
}

MouseSession::MouseSession(HidLink& link, ProfileStore& profiles, GunData& guns,
                           MacroLibrary& macros, ApConfig& config,
                           std::function<PointerOps&()> pointer, QString sequenceLock)
    : link_(link),
      commands_(link),
      profiles_(profiles),
      guns_(guns),
      macros_(macros),
      config_(config),
      pointer_(std::move(pointer)),
      sequenceLock_(std::move(sequenceLock)) {}

MouseSession::~MouseSession() = default;

// Every program working in the same user folder derives the same path, which is what lets their
// sequences exclude each other.
QString MouseSession::sequenceLockIn(const QString& userFolder) {
    return userFolder + QStringLiteral("/mouse-sequence.lock");
}

const MouseFacts& MouseSession::facts() {
    // The first failure says why: the reads after it may only find the link still held.
    bool failed = false;
    // On success the read's value goes into the fact; on failure the error is kept only if no
    // earlier read in this call failed, so when the options read and then the LED read both fail,
    // factError_ holds the options read's error.
    const auto keep = [&](auto read, auto& fact, auto value) {
        if (read)
            fact = value(*read);
        else if (!failed)
            factError_ = read.error();
        failed = failed || !read;
    };
    // Only a fact still missing is read, so once all three are known a call sends nothing to the
    // mouse.
    if (!facts_.sensorType)
        keep(commands_.readFunctionOptions(), facts_.sensorType,
             [](const mousereport::FunctionOptions& o) { return int(o.sensorType); });
    if (!facts_.palette)
        keep(commands_.readLedInstruct(0), facts_.palette,
             [](const mousereport::LedInstruct& i) { return i.option1 == 0; });
    if (!facts_.stageCount)
        keep(commands_.readDpiStages(), facts_.stageCount,
             [](const mousereport::DpiStages& d) { return sensor::stageCount(d.stageCount); });
    return facts_;
}

Expected<mousereport::FunctionOptions> MouseSession::readFunctionOptions() {
    return commands_.readFunctionOptions();
}

Expected<mousereport::DpiStages> MouseSession::readDpiStages() {
    return commands_.readDpiStages();
}

Expected<uint8_t> MouseSession::readCurrentDpiStage() {
    return commands_.readCurrentDpiStage();
}

Expected<uint8_t> MouseSession::readReportRate() {
    return commands_.readReportRate();
}

Expected<mousereport::Lighting> MouseSession::readLighting() {
    return commands_.readLighting();
}

Expected<mousereport::KeyMatrix> MouseSession::readKeyMatrix() {
    return commands_.readKeyMatrix();
}

Expected<mousereport::Macro> MouseSession::readMacro(int slot) {
    return commands_.readMacro(static_cast<uint8_t>(slot));
}

// All three facts become unknown, so the next facts() call reads each again; factError_ keeps its
// last value until a read fails.
void MouseSession::forgetFacts() {
    facts_ = {};
}

std::optional<QString> MouseSession::missingFact(unsigned parts) {
    // A request needing no fact returns at once without touching the mouse; otherwise facts() may
    // first read whatever is still missing.
    if (!(parts & (kNeedsSensor | kNeedsIndicator)))
        return std::nullopt;
    const MouseFacts& f = facts();
    const auto missing = [this](const char* what) {
        return QStringLiteral("the mouse did not say %1 (%2)")
            .arg(QLatin1String(what), readErrorText(factError_));
    };
    // Checked in this order, so the message names only the first fact missing, with the error
    // facts() kept.
    if ((parts & kNeedsSensor) && !f.sensorType)
        return missing("which sensor it has");
    if ((parts & kNeedsSensor) && !f.stageCount)
        return missing("how many DPI stages it has");
    if ((parts & kNeedsIndicator) && !f.palette)
        return missing("which colours its DPI indicator takes");
    return std::nullopt;
}

void MouseSession::sendMacros(const MouseSettings& s, Report& report) {
    // The distinct macro slots the buttons play, in the order of the first button playing each.
    QList<int> played;
    for (const buttons::KeyCode& code : s.keys) {
        const buttons::Assignment a = buttons::decode(code);
        if (a.kind == buttons::Kind::Macro && !played.contains(a.macroSlot))
            played << a.macroSlot;
    }
    for (int slot : played) {
        // Key codes count macro slots from 1 and the library from 0: slot 3 asks for macroAt(2).
        const QString name = macros_.macroAt(slot - 1);
        if (name.isEmpty()) {
            // The library no longer knows what the button plays: leave the slot as it is.
            report.problems << QStringLiteral("macro slot %1").arg(slot);
            continue;
        }
        const QByteArray wanted = MacroDownloader(macros_).mouseBuffer(name);
        // A failed read-back counts as different and the macro is sent; only a byte-for-byte match
        // with the downloader's buffer skips it.
        const Expected<mousereport::Macro> held = commands_.readMacro(static_cast<uint8_t>(slot));
        if (held &&
            QByteArray(reinterpret_cast<const char*>(held->data()), int(held->size())) == wanted)
            continue;
        // The result is not looked at here; a refused write shows in the link's write-failure
        // count that apply() compares.
        sendMacro(slot, name);
    }
}

bool MouseSession::sendMacro(int slot, const QString& name, bool* cut) {
    const QByteArray bytes = MacroDownloader(macros_).mouseBuffer(name, cut);
    // At most kMacroBytes are copied: a shorter buffer leaves the rest of the frame zero, and a
    // longer one is cut to that length.
    mousereport::Macro macro{};
    std::copy_n(bytes.constData(), std::min<int>(bytes.size(), mousereport::kMacroBytes),
                macro.begin());
    return commands_.setMacro(static_cast<uint8_t>(slot), macro);
}

void MouseSession::sendMatrices(const MouseSettings& s) {
    // One trigger per gun slot from that slot's gun record, combined with the buttons' key codes
    // into numbered matrices, each sent as its own command.
    std::array<keymatrix::GunTrigger, keymatrix::kGunSlots> triggers;
    for (int slot = 0; slot < keymatrix::kGunSlots; ++slot)
        triggers[slot] = keymatrix::triggerFromRecord(guns_.getSelGundata(slot));
    for (const auto& m : keymatrix::buildMatrices(keymatrix::fromKeys(s.keys), triggers))
        commands_.setKeyMatrix(m.number, m.bytes);
}

MouseSession::Report MouseSession::sendPressGun(const PressGunParams& params) {
    Report report;
    sendPressGun(params, report);
    return report;
}

bool MouseSession::sendPressGun(const PressGunParams& params, Report& report) {
    // The option bytes go back as the mouse holds them, the enable bit aside: without them,
    // nothing is sent rather than guesses.
    const Expected<mousereport::FunctionOptions> options = commands_.readFunctionOptions();
    // The problem added here makes apply() report the profile as not whole.
    if (!options) {
        qCDebug(lcOps).noquote() << QStringLiteral("cmd Failed 0C");
        report.problems << QStringLiteral("the press gun (its options could not be read)");
        return false;
    }
    // pressGunFrames changes only the enable bit of the fourth option byte, so the other option
    // bytes go back as the mouse gave them.
    const PressGunFrames f = pressGunFrames(
        {options->sensorType, options->rate, options->option1, options->option2}, params);
    commands_.setOptionBytes({f.options[0], f.options[1], f.options[2], f.options[3]});
    const auto& v = f.sensitivity;
    commands_.setSensitivity({v[0], v[1], v[2], v[3], v[4]});
    return true;
}

MouseSession::Report MouseSession::send(const MouseSettings& s, unsigned parts) {
    Report report;
    // A part whose fact is missing stays unsent, and says so.
    for (const unsigned needs : {kNeedsSensor, kNeedsIndicator})
        if (const std::optional<QString> missing = missingFact(parts & needs)) {
            // missingFact only sees this group's bits, so a group the caller did not ask for never
            // reads the mouse; a missing fact drops the whole group, so with no sensor type both
            // Dpi and Stage stay unsent.
            report.problems << *missing;
            parts &= ~needs;
        }
    // facts_ directly, not facts(): after the loop every bit still set has the facts it needs, so
    // the dereferences below have values.
    const MouseFacts& f = facts_;

    if (parts & MouseSettings::Macros)
        sendMacros(s, report);
    if (parts & MouseSettings::Buttons)
        sendMatrices(s);
    if (parts & MouseSettings::Lighting)
        commands_.setLighting(
            {static_cast<uint8_t>(s.light.effect), lighting::option1(s.light), lighting::kOption2});
    // Dpi survived the loop, so sensorType is present here and can be shown in the note even
    // though no table knows it.
    if ((parts & MouseSettings::Dpi) && !f.knownSensor()) {
        // Its table would be a guess: every code sent could mean another DPI, or none.
        if (!unknownSensorSaid_)
            report.notes << QStringLiteral(
                                "the DPI stages were not sent: this program does not know the "
                                "mouse's sensor (type %1)")
                                .arg(*f.sensorType);
        // Set on every skip, so later sends in this session add no further note.
        unknownSensorSaid_ = true;
    } else if (parts & MouseSettings::Dpi) {
        // The stage count goes back as the mouse reported it; the codes come from the sensor's
        // table for the profile's DPI values for that sensor.
        commands_.setDpiStages({static_cast<uint8_t>(*f.stageCount),
                                sensor::codes(*f.sensorType, s.dpiFor(*f.sensorType))});
    }
    if (parts & MouseSettings::Colors) {
        // palette is known here because Colors survived the loop.
        const colors::Block block =
            *f.palette ? colors::paletteBlock(s.paletteIds) : colors::rgbBlock(s.rgb);
        commands_.setIndicatorColors(*f.palette ? colors::kTypePalette : colors::kTypeRgb, block);
    }
    // A rate with no code of its own sends the code of rate::kMissingHz instead.
    if (parts & MouseSettings::Rate)
        commands_.setReportRate(
            rate::codeFor(s.rateHz).value_or(rate::codeFor(rate::kMissingHz).value()));
    // These settings go to the desktop, not the mouse, through whatever PointerOps the callable
    // returns at this moment.
    if (parts & MouseSettings::Pointer)
        pointer_().applyStored();
    if (parts & MouseSettings::Stage) {
        // Without the sensor's table no stage can be told off: the stored one goes as it is.
        const int stage = f.knownSensor() ? s.stageIndexFor(*f.sensorType, *f.stageCount) + 1
                                          : std::clamp(s.stage, 1, *f.stageCount);
        // stageIndexFor answers from 0 and the mouse counts from 1, hence the +1; without a table
        // the stored stage is only clamped, so 9 with 6 stages sends 6, and 0 sends 1.
        commands_.setCurrentDpiStage(static_cast<uint8_t>(stage));
    }
    if (parts & MouseSettings::PressGun) {
        // The matrices go again so the gun matrices carry the current gun records' triggers, then
        // the parameters of the gun the press-gun page chose last.
        sendMatrices(s);
        sendPressGun(pressGunForChoice(guns_), report);
    }
    return report;
}

bool MouseSession::apply(int profile, unsigned parts, QString* error, QStringList* notes) {
    // Writes the error only when the caller gave a place for it, and always answers false.
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Profiles count from 0 here and from 1 in messages: profile 10 is rejected as "profile 11".
    if (profile < 0 || profile >= ProfileStore::kProfileCount)
        return fail(
            QStringLiteral("there is no profile %1 (profiles are 1 to 10)").arg(profile + 1));
    // One sequence at a time, whichever program sends it: the frames of two would interleave
    // and leave the mouse holding parts of both.
    std::unique_ptr<QLockFile> sequence;
    // The lock lives in the unique_ptr, so it is released when apply returns on any path, after
    // waitIdle when the frames went out.
    if (!sequenceLock_.isEmpty()) {
        sequence = std::make_unique<QLockFile>(sequenceLock_);
        // A lock whose holder died is taken over however young it is.
        sequence->setStaleLockTime(0);
        // Waits up to sequenceWaitMs_, which is kSequenceWaitMs unless setSequenceWait changed it,
        // for another holder to let go.
        if (!sequence->tryLock(sequenceWaitMs_))
            return fail(QStringLiteral("another program kept the mouse busy; profile %1 was not "
                                       "sent")
                            .arg(profile + 1));
    }
    // The current profile is switched before any check or frame, so it stays switched even when
    // nothing is sent.
    profiles_.setCurrentProfile(profile);
    const MouseSettings s = MouseSettings::read(
        [this, profile](const QString& key) { return profiles_.valueOf(profile, key); });
    link_.watchCurrentDevice();
    // A fact missing stops the whole sequence before its first frame: half a profile on the
    // mouse is worse than none.
    if (const std::optional<QString> missing = missingFact(parts))
        return fail(QStringLiteral("%1; profile %2 was not sent").arg(*missing).arg(profile + 1));
    // Snapshots taken now, so only the refused writes and floor growth of this sequence count.
    const int failuresBefore = link_.writeFailures();
    const qint64 floorBefore = link_.protocolFloorUs();
    Report report = send(s, parts);
    // Waits at most kIdleTimeoutMs; a timeout leads the problems, and otherwise the count of
    // refused writes does, as in "2 of its commands".
    const bool idle = link_.waitIdle(kIdleTimeoutMs);
    const int failed = link_.writeFailures() - failuresBefore;
    if (!idle)
        report.problems.prepend(QStringLiteral("the mouse did not finish in time"));
    else if (failed > 0)
        report.problems.prepend(QStringLiteral("%1 of its commands").arg(failed));
    // Notes reach the caller whether or not the profile arrived whole.
    if (notes)
        *notes << report.notes;
    // Frames went out (each one that settles or carries a payload adds to the floor) but not
    // all of them arrived: the mouse now holds parts of two profiles, so no edit may take it
    // for the one it held before.
    if (!report.ok() && parts == MouseSettings::All && link_.protocolFloorUs() != floorBefore)
        config_.setMouseHoldsNoProfile();
    if (!report.ok())
        return fail(QStringLiteral("profile %1 did not reach the mouse whole: %2")
                        .arg(profile + 1)
                        .arg(report.problems.join(QStringLiteral(", "))));
    // Only a whole-profile apply changes which profile the config says the mouse holds.
    if (parts == MouseSettings::All)
        config_.setAppliedProfile(profile);
    return true;
}
