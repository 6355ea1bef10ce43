#include "MouseSettings.h"

#include "IniValues.h"
#include "ProfileKeys.h"
#include "ReportRate.h"

namespace {

std::optional<int> storedInt(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QVariantList listOf(const MouseSettings::Reader& profile, const ProfileKeys::Key& key) {
    return iniListItems(profile(key.path()));
}

}  // namespace

sensor::Stages MouseSettings::dpiFor(int sensorType) const {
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
    s.stage = storedInt(profile(ProfileKeys::kDpiStage.path())).value_or(0) & 0xFF;

    const QVariantList dpi = listOf(profile, ProfileKeys::kDpiValues);
    if (dpi.size() >= sensor::kStages) {
        sensor::Stages stages{};
        for (int i = 0; i < sensor::kStages; ++i)
            stages[i] = qRound(dpi[i].toDouble());
        s.storedDpi = stages;
    }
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
    if (parts & Buttons)
        for (int b = 0; b < buttons::kButtons; ++b)
            profile(ProfileKeys::mouseButton(b), QVariantList{int(keys[b].type), int(keys[b].p1),
                                                              int(keys[b].p2), int(keys[b].p3)});
    if (parts & Pointer) {
        if (cursorSpeed)
            profile(ProfileKeys::kCursorSpeed.path(), *cursorSpeed);
        if (scrollLines)
            profile(ProfileKeys::kScrollLines.path(), *scrollLines);
        if (doubleClickSpeed)
            profile(ProfileKeys::kDoubleClickSpeed.path(), *doubleClickSpeed);
    }
}
