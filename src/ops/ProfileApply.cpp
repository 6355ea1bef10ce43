/*
 * Puts a whole stored profile on the mouse through Hid_Thread's commands in one fixed order. It
 * sends the macros the mouse lacks, the key matrices, the lighting, the DPI stages and their
 * colours, the report rate, the desktop pointer settings and the current stage, then the key
 * matrices again and the press gun. The mouse's facts come from the caller's Options or are asked
 * through MouseOps before any frame goes out, and without them nothing is sent. Afterwards it
 * waits for the link to go idle, counts the writes refused since the start, and records the
 * profile as applied only when no problem was found.
 */
#include "ProfileApply.h"

#include <QStringList>

#include "ApConfig.h"
#include "GunData.h"
#include "Hid_Thread.h"
#include "KeyMatrices.h"
#include "MacroDownloader.h"
#include "MacroLibrary.h"
#include "MouseOps.h"
#include "MouseSettings.h"
#include "PointerOps.h"
#include "ProfileStore.h"
#include "ReportRate.h"

namespace {
// The size of the macro read-back, compared byte for byte with the downloader's buffer.
constexpr int kMacroBytes = 128;
}

ProfileApply::ProfileApply(ProfileStore& profiles, GunData& guns, MacroLibrary& macros,
                           MacroDownloader& downloader, Hid_Thread& hid,
                           std::function<PointerOps&()> pointer, ApConfig& config)
    : profiles_(profiles),
      guns_(guns),
      macros_(macros),
      downloader_(downloader),
      hid_(hid),
      pointer_(std::move(pointer)),
      config_(config) {}

std::optional<MouseFacts> ProfileApply::askFacts() {
    MouseOps ops(profiles_, guns_, hid_);
    MouseFacts f;
    f.sensorType = ops.sensorType();
    // lastReadOk is checked after the sensor read and again after the DPI read; either failing
    // means no facts and so no send.
    if (!hid_.lastReadOk())
        return std::nullopt;
    f.palette = ops.indicatorTakesPaletteIds();
    f.stageCount = sensor::stageCount(ops.syncDPI());
    if (!hid_.lastReadOk())
        return std::nullopt;
    return f;
}

std::optional<int> ProfileApply::appliedProfile() const {
    return config_.appliedProfile();
}

// notHeld must not be null; the only caller passes its problem list.
void ProfileApply::sendMacros(const MouseSettings& s, QStringList* notHeld) {
    QList<int> played;
    for (const buttons::KeyCode& code : s.keys) {
        const buttons::Assignment a = buttons::decode(code);
        if (a.kind == buttons::Kind::Macro && !played.contains(a.macroSlot))
            played << a.macroSlot;
    }
    // Returns before any read when no button plays a macro.
    if (played.isEmpty())
        return;
    for (int slot : played) {
        // Key codes count slots from 1 and the library from 0.
        const QString name = macros_.macroAt(slot - 1);
        if (name.isEmpty()) {
            // The library no longer knows what the button plays: leave the slot as it is.
            *notHeld << QStringLiteral("macro slot %1").arg(slot);
            continue;
        }
        const QByteArray wanted = downloader_.mouseBuffer(name);
        // Zero-filled; a failed read counts as a mismatch and the macro is sent, and a match needs
        // the wanted buffer to be exactly 128 bytes.
        uchar held[kMacroBytes] = {};
        hid_.hid_93H_GetMacroKey(static_cast<uchar>(slot), held);
        if (hid_.lastReadOk() &&
            QByteArray(reinterpret_cast<const char*>(held), kMacroBytes) == wanted)
            continue;
        downloader_.ui_13H_SetMacroKey(slot, name);
    }
}

bool ProfileApply::apply(int profile, const Options& options, QString* error) {
    if (profile < 0 || profile >= ProfileStore::kProfileCount) {
        if (error)
            *error =
                QStringLiteral("there is no profile %1 (profiles are 1 to 10)").arg(profile + 1);
        return false;
    }
    profiles_.setCurrentProfile(profile);
    const MouseSettings s = MouseSettings::read(
        [this, profile](const QString& key) { return profiles_.valueOf(profile, key); });
    // Counted before the device watch and the fact reads, so every refused write of this apply
    // counts.
    const int failuresBefore = hid_.writeFailures();
    hid_.watchCurrentDevice();
    // Facts given in options are used as they are, and the mouse is not asked.
    const std::optional<MouseFacts> asked = options.facts ? options.facts : askFacts();
    if (!asked) {
        if (error)
            *error = QStringLiteral("the mouse does not answer; profile %1 was not sent")
                         .arg(profile + 1);
        return false;
    }
    const MouseFacts& facts = *asked;
    QStringList problems;

    // The keys.
    if (options.checkMacros)
        sendMacros(s, &problems);
    std::array<keymatrix::GunTrigger, keymatrix::kGunSlots> triggers;
    keymatrix::Matrix normal{};
    // Called twice, and each call reads the triggers again from the gun records.
    const auto sendMatrices = [&] {
        for (int slot = 0; slot < keymatrix::kGunSlots; ++slot)
            triggers[slot] = keymatrix::triggerFromRecord(guns_.getSelGundata(slot));
        for (int b = 0; b < buttons::kButtons; ++b) {
            // Four bytes per button, the type then its three parameters: button 2 fills bytes 8 to
            // 11.
            normal[4 * b] = s.keys[b].type;
            normal[4 * b + 1] = s.keys[b].p1;
            normal[4 * b + 2] = s.keys[b].p2;
            normal[4 * b + 3] = s.keys[b].p3;
        }
        for (auto& m : keymatrix::buildMatrices(normal, triggers))
            hid_.hid_12H_SetKeyMatrix(m.bytes.data(), m.number);
    };
    sendMatrices();

    // The lighting.
    hid_.hid_0DH_SetRGBLedEffect(static_cast<uchar>(s.light.effect), lighting::option1(s.light),
                                 lighting::kOption2);

    // The sensor: the stages and their colours first, then what the sensor page's Apply sends.
    std::array<uint8_t, sensor::kStages> codes =
        sensor::codes(facts.sensorType, s.dpiFor(facts.sensorType));
    hid_.hid_11H_SetDPISet(static_cast<uchar>(facts.stageCount), codes.data());
    colors::Block colorBlock =
        facts.palette ? colors::paletteBlock(s.paletteIds) : colors::rgbBlock(s.rgb);
    hid_.hid_10H_SetLED8StageColor(facts.palette ? colors::kTypePalette : colors::kTypeRgb,
                                   colorBlock.data());
    hid_.hid_01H_SetReportRate(
        rate::codeFor(s.rateHz).value_or(rate::codeFor(rate::kMissingHz).value()));
    // The pointer settings go to the desktop, between the rate and the current stage.
    pointer_().applyStored();
    // stageIndexFor answers from 0 and the mouse counts stages from 1.
    hid_.hid_0BH_SetCurrentDPIStage(
        static_cast<uchar>(s.stageIndexFor(facts.sensorType, facts.stageCount) + 1));

    // The press gun.
    sendMatrices();
    PressGunOps pressGun(hid_);
    // With no parameters given, fire key 0 with the first preset set is used; a false answer means
    // the options could not be read, which adds a problem.
    if (!pressGun.setPressGun(options.pressGun ? *options.pressGun : pressGunForSlot(guns_, 0)))
        problems << QStringLiteral("the press gun (its options could not be read)");

    const bool idle = hid_.waitIdle(kIdleTimeoutMs);
    const int failed = hid_.writeFailures() - failuresBefore;
    // A timeout leads the error; otherwise the number of refused writes does.
    if (!idle)
        problems.prepend(QStringLiteral("the mouse did not finish in time"));
    else if (failed > 0)
        problems.prepend(QStringLiteral("%1 of its commands").arg(failed));
    if (!problems.isEmpty()) {
        if (error)
            *error = QStringLiteral("profile %1 did not reach the mouse whole: %2")
                         .arg(profile + 1)
                         .arg(problems.join(QStringLiteral(", ")));
        return false;
    }
    // Recorded only when no problem was found.
    config_.setAppliedProfile(profile);
    return true;
}
