/*
 * Keeps the sensor page's pointer slider positions in the profile, turns each into the value the
 * desktop takes through PointerSettings, and writes the scroll-swap bit straight into the mouse's
 * function options. Each setter stores the position first and then applies it, so the profile
 * keeps it even when the desktop refuses. applyStored replays only positions that were stored.
 * Every desktop result passes through report(), which logs each failure but an unsupported setting
 * only once per setting for the life of the object.
 */
#include "PointerOps.h"

#include <QDebug>

#include "MouseCommands.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"
#include "X7Log.h"

namespace {
const QString kCursorSpeedKey = ProfileKeys::kCursorSpeed.path();
const QString kScrollLinesKey = ProfileKeys::kScrollLines.path();
const QString kDoubleClickKey = ProfileKeys::kDoubleClickSpeed.path();
const QString kScrollSwapKey = ProfileKeys::kScrollSwap.path();
constexpr uchar kScrollSwapBit = 0x40;  // in option byte 1 of the function options

void debugLine(const QString& line) {
    qCDebug(lcOps).noquote() << line;
}
}  // namespace

PointerOps::PointerOps(ProfileStore& profile, PointerSettings& pointer, HidLink& hid)
    : profile_(profile), pointer_(pointer), hid_(hid) {}

unsigned PointerOps::mouseSpeedFor(unsigned position) {
    // Position 0 gives 1 and every other position doubles: 1 gives 2, 10 gives 20.
    return position == 0 ? 1u : 2u * position;
}

unsigned PointerOps::scrollLinesFor(unsigned position) {
    // Position 0 gives 1 line and 10 gives 11.
    return position + 1u;
}

unsigned PointerOps::doubleClickTimeFor(unsigned position) {
    // Each step takes 70 ms off: position 0 gives 900 ms and 10 gives 200 ms.
    return 900u - 70u * position;
}

void PointerOps::report(Setting setting, PointerSettings::Result result,
                        const QString& failedLine) {
    using R = PointerSettings::Result;
    // A failure logs the caller's line every time; Applied logs nothing.
    if (result == R::Failed) {
        debugLine(failedLine);
    } else if (result == R::Unsupported && !unsupportedReported_[setting]) {
        unsupportedReported_[setting] = true;
        // Indexed by Setting, so the names follow the enum's order.
        static const char* const names[SettingCount] = {"cursor speed", "wheel scroll lines",
                                                        "double-click time", "acceleration"};
        debugLine(QStringLiteral("%1: not supported on this desktop, kept in the profile only")
                      .arg(QLatin1String(names[setting])));
    }
}

// Only the profile changes; the desktop keeps its values until applyStored or a setter runs.
void PointerOps::storePositions(unsigned cursorSpeed, unsigned scrollLines,
                                unsigned doubleClickSpeed) {
    profile_.setValue(kCursorSpeedKey, cursorSpeed);
    profile_.setValue(kScrollLinesKey, scrollLines);
    profile_.setValue(kDoubleClickKey, doubleClickSpeed);
}

void PointerOps::setCursorSpeed(unsigned position) {
    profile_.setValue(kCursorSpeedKey, position);
    report(CursorSpeed, pointer_.setMouseSpeed(mouseSpeedFor(position)),
           QStringLiteral("setCursorSpeed Failed"));
}

void PointerOps::setVerticalScrollLines(unsigned position) {
    profile_.setValue(kScrollLinesKey, position);
    report(ScrollLines, pointer_.setWheelScrollLines(scrollLinesFor(position)),
           QStringLiteral("setVerticalScrollLines Failed"));
}

void PointerOps::setDoubleClickSpeed(unsigned position) {
    profile_.setValue(kDoubleClickKey, position);
    report(DoubleClick, pointer_.setDoubleClickTime(doubleClickTimeFor(position)),
           QStringLiteral("setDoubleClickSpeed Failed"));
}

unsigned PointerOps::cursorSpeed() const {
    // A position never stored answers the key's missing default, so the slider still has a value
    // to show.
    return profile_.value(kCursorSpeedKey, ProfileKeys::kCursorSpeed.missing).toUInt();
}

unsigned PointerOps::verticalScrollLines() const {
    return profile_.value(kScrollLinesKey, ProfileKeys::kScrollLines.missing).toUInt();
}

unsigned PointerOps::doubleClickSpeed() const {
    return profile_.value(kDoubleClickKey, ProfileKeys::kDoubleClickSpeed.missing).toUInt();
}

void PointerOps::applyStored() {
    // No default here: an invalid value means the profile never stored the position, and that
    // setting is left alone.
    const QVariant cursor = profile_.value(kCursorSpeedKey);
    if (cursor.isValid())
        report(CursorSpeed, pointer_.setMouseSpeed(mouseSpeedFor(cursor.toUInt())),
               QStringLiteral("setCursorSpeed Failed"));
    const QVariant lines = profile_.value(kScrollLinesKey);
    if (lines.isValid())
        report(ScrollLines, pointer_.setWheelScrollLines(scrollLinesFor(lines.toUInt())),
               QStringLiteral("setVerticalScrollLines Failed"));
    const QVariant doubleClick = profile_.value(kDoubleClickKey);
    if (doubleClick.isValid())
        report(DoubleClick, pointer_.setDoubleClickTime(doubleClickTimeFor(doubleClick.toUInt())),
               QStringLiteral("setDoubleClickSpeed Failed"));
}

void PointerOps::setAcceleration(bool on) {
    report(Acceleration, pointer_.setAcceleration(on), QStringLiteral("setAcceleration Failed"));
}

bool PointerOps::acceleration() {
    bool on = false;
    const auto result = pointer_.acceleration(on);
    report(Acceleration, result, QStringLiteral("getAcceleration Failed"));
    // True only when the desktop answered and the switch is on; an unsupported or failed read
    // answers false, and acceleration is not kept in the profile.
    return result == PointerSettings::Result::Applied && on;
}

void PointerOps::setScrollPinSwap(bool isSwap) {
    // Stored before the mouse is touched, so the profile keeps the choice even when the reads
    // below fail.
    profile_.setValue(kScrollSwapKey, isSwap);
    MouseCommands mouse(hid_);
    // Writing back needs every byte as the device holds it; without them, send nothing.
    Expected<mousereport::FunctionOptions> options = mouse.readFunctionOptions();
    // The rate is read only after the options read succeeded; otherwise the options error is
    // carried, so the check below fails on the first failure.
    const Expected<uint8_t> rate = options ? mouse.readReportRate() : options.error();
    if (!options || !rate) {
        debugLine(QStringLiteral("cmd Failed 03"));
        return;
    }
    mousereport::FunctionOptions o = *options;
    // The rate byte written is the one the report-rate read answered.
    o.rate = *rate;
    // Only bit 0x40 of option1 changes: 0x05 becomes 0x45 with swap on, and 0x45 becomes 0x05 with
    // it off.
    o.option1 =
        static_cast<uint8_t>(isSwap ? (o.option1 | kScrollSwapBit) : (o.option1 & ~kScrollSwapBit));
    mouse.setFunctionOptions(o);
}

bool PointerOps::scrollPinSwap() const {
    // Answers the profile's stored value, not what the mouse holds; false when it was never
    // stored.
    return profile_.value(kScrollSwapKey, false).toBool();
}
