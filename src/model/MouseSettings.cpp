/*
 * Reads a profile into `MouseSettings` and writes it back key by key, through Reader and Writer
 * functions the caller supplies. `read` is lenient: a missing or malformed entry keeps the
 * struct's default, and values are clamped or masked into range. `refusal` is strict about the
 * same keys, and its last step runs `read`, so the left-click check sees the matrix that `read`
 * would yield. `write` touches only the parts its bit mask names. `dpiFor` and `stageIndexFor`
 * turn the stored DPI list and stage into what a given sensor can take.
 */
#include "MouseSettings.h"

#include <algorithm>

#include "IniValues.h"
#include "ProfileKeys.h"
#include "ReportRate.h"

namespace {

// Gives nothing when the value does not convert to an int, for example a missing key or "abc".
std::optional<int> storedInt(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QVariantList listOf(const MouseSettings::Reader& profile, const ProfileKeys::Key& key) {
    return iniListItems(profile(key.path()));
}

// A list item or value that is a whole number from `lo` to `hi`: "250" or "250.0" as a page's
// number may be stored, not "250.5" or "1e308".
std::optional<int> wholeIn(const QVariant& v, int lo, int hi) {
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    // The range is checked before the cast, because casting an out-of-range double such as 1e308
    // to int is undefined behaviour. 250.5 passes the range check but differs from its cast, so it
    // is refused.
    if (!ok || n < lo || n > hi || n != static_cast<int>(n))
        return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

std::optional<QString> MouseSettings::refusal(const Reader& profile) {
    // The Reader answers a null QVariant for an absent key, and only present keys are checked.
    const auto present = [&](const QString& key) { return !profile(key).isNull(); };
    // The stage may be 0..kStages (0 is the never-stored value), and the rate any byte.
    for (const ProfileKeys::Key* key : {&ProfileKeys::kReportRate, &ProfileKeys::kDpiStage})
        if (present(key->path()) &&
            !wholeIn(profile(key->path()), 0,
                     key == &ProfileKeys::kDpiStage ? sensor::kStages : 0xFF))
            return QStringLiteral("%1 is not a number of its range").arg(key->path());
    if (present(ProfileKeys::kDpiValues.path())) {
        const QVariantList dpi = listOf(profile, ProfileKeys::kDpiValues);
        sensor::Stages stages{};
        for (int i = 0; i < sensor::kStages; ++i) {
            // `value(i)` past the end gives an invalid QVariant, whose empty string does not
            // parse, so a list shorter than eight is refused at its first missing stage. Items
            // past the eighth are not looked at.
            const std::optional<int> v = wholeIn(dpi.value(i), 0, sensor::maxDpi());
            if (!v)
                return QStringLiteral("DPI stage %1 is \"%2\", not a whole number from 0 to %3")
                    .arg(i + 1)
                    .arg(dpi.value(i).toString(), QString::number(sensor::maxDpi()));
            stages[i] = *v;
        }
        if (!sensor::anyOn(stages))
            return QStringLiteral("every DPI stage is off");
    }
    for (int b = 0; b < buttons::kButtons; ++b) {
        if (!present(ProfileKeys::mouseButton(b)))
            continue;
        const QVariantList code = iniListItems(profile(ProfileKeys::mouseButton(b)));
        // The entry must have exactly four items, each a whole number from 0 to 255.
        bool bytes = code.size() == 4;
        for (const QVariant& item : code)
            bytes = bytes && wholeIn(item, 0, 0xFF);
        if (!bytes)
            return QStringLiteral("button %1 is not four bytes").arg(b + 1);
    }
    // `read` fills unstored buttons with the built-in defaults, so the check covers the matrix the
    // profile would actually give.
    if (!buttons::hasLeftClick(read(profile).keys))
        return QStringLiteral("no button keeps the left click");
    return std::nullopt;
}

sensor::Stages MouseSettings::dpiFor(int sensorType) const {
    // With no stored list, the stages are the sensor table's defaults, or all zero when the sensor
    // type has no table.
    if (!storedDpi) {
        const sensor::Table* t = sensor::table(sensorType);
        return t ? t->stageDefaults : sensor::Stages{};
    }
    sensor::Stages out{};
    for (int i = 0; i < sensor::kStages; ++i)
        out[i] = sensor::settable(sensorType, (*storedDpi)[i]);
    return out;
}

int MouseSettings::stageIndexFor(int sensorType, int stageCount) const {
    return sensor::currentStageIndex(stage, dpiFor(sensorType), sensor::stageCount(stageCount));
}

MouseSettings MouseSettings::read(const Reader& profile) {
    MouseSettings s;
    // A profile that never stored a rate shows (and sends) what a byte of 0 shows.
    s.rateHz = rate::hzFor(static_cast<uint8_t>(storedInt(profile(ProfileKeys::kReportRate.path()))
                                                    .value_or(ProfileKeys::kReportRate.missing)));
    s.cursorSpeed = storedInt(profile(ProfileKeys::kCursorSpeed.path()));
    s.scrollLines = storedInt(profile(ProfileKeys::kScrollLines.path()));
    s.doubleClickSpeed = storedInt(profile(ProfileKeys::kDoubleClickSpeed.path()));
    // An absent stage reads as 0, and any stored one is masked to a byte.
    s.stage = storedInt(profile(ProfileKeys::kDpiStage.path())).value_or(0) & 0xFF;

    const QVariantList dpi = listOf(profile, ProfileKeys::kDpiValues);
    // A list of fewer than eight leaves `storedDpi` empty, so the sensor defaults apply. Each
    // value is clamped to 0..maxDpi and rounded: -5 gives 0, and 800.6 gives 801.
    if (dpi.size() >= sensor::kStages) {
        sensor::Stages stages{};
        for (int i = 0; i < sensor::kStages; ++i)
            stages[i] = qRound(std::clamp(dpi[i].toDouble(), 0.0, double(sensor::maxDpi())));
        s.storedDpi = stages;
    }
    // Each colour list replaces the defaults only when it is complete.
    if (auto rgb =
            colors::rgbFromStored(iniListItems(profile(ProfileKeys::mouseColor(colors::kTypeRgb)))))
        s.rgb = *rgb;
    if (auto ids = colors::idsFromStored(
            iniListItems(profile(ProfileKeys::mouseColor(colors::kTypePalette)))))
        s.paletteIds = *ids;
    if (auto light = lighting::fromStored(listOf(profile, ProfileKeys::kLedEffect)))
        s.light = *light;
    for (int b = 0; b < buttons::kButtons; ++b) {
        const QVariantList code = iniListItems(profile(ProfileKeys::mouseButton(b)));
        // An entry without four items keeps the built-in default for that button. Each item is
        // masked to a byte, so 256 becomes 0.
        if (code.size() != 4)
            continue;
        const auto byte = [&](int i) { return static_cast<uint8_t>(code[i].toInt() & 0xFF); };
        s.keys[b] = {byte(0), byte(1), byte(2), byte(3)};
    }
    return s;
}

void MouseSettings::write(const Writer& profile, unsigned parts) const {
    if (parts & Rate)
        profile(ProfileKeys::kReportRate.path(), int(rate::codeFor(rateHz).value_or(0)));
    if (parts & Dpi) {
        QVariantList values;
        // An empty `storedDpi` is written as eight zero stages.
        for (int v : storedDpi.value_or(sensor::Stages{}))
            values << v;
        profile(ProfileKeys::kDpiValues.path(), values);
    }
    if (parts & Stage)
        profile(ProfileKeys::kDpiStage.path(), stage);
    if (parts & Colors) {
        profile(ProfileKeys::mouseColor(colors::kTypeRgb), colors::toStored(rgb));
        profile(ProfileKeys::mouseColor(colors::kTypePalette), colors::toStored(paletteIds));
    }
    if (parts & Lighting)
        profile(ProfileKeys::kLedEffect.path(), lighting::toStored(light));
    // Each button is written as four ints, the shape `read` and `refusal` accept.
    if (parts & Buttons)
        for (int b = 0; b < buttons::kButtons; ++b)
            profile(ProfileKeys::mouseButton(b), QVariantList{int(keys[b].type), int(keys[b].p1),
                                                              int(keys[b].p2), int(keys[b].p3)});
    if (parts & Pointer) {
        // An absent pointer value is not written, so its key keeps whatever it held.
        if (cursorSpeed)
            profile(ProfileKeys::kCursorSpeed.path(), *cursorSpeed);
        if (scrollLines)
            profile(ProfileKeys::kScrollLines.path(), *scrollLines);
        if (doubleClickSpeed)
            profile(ProfileKeys::kDoubleClickSpeed.path(), *doubleClickSpeed);
    }
}
