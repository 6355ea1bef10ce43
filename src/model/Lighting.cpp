/*
 * Maps a lighting setting between three forms: the page's slider positions, the single option byte
 * the lighting command carries, and the profile's three-item list. `option1` computes the byte
 * from whichever position the effect uses. `fromDevice` goes back by trying positions until one
 * gives the byte. Effect lookups by name or number walk the static `effects()` table.
 */
#include "Lighting.h"

#include <algorithm>

namespace lighting {

namespace {
// n / d rounded to the nearest integer, for n >= 0.
int roundedQuotient(int n, int d) {
    // Computes floor(n / d + 1/2): 18 / 7 is 2.57, and (36 + 7) / 14 gives 3.
    return (2 * n + d) / (2 * d);
}
}  // namespace

const std::vector<EffectInfo>& effects() {
    static const std::vector<EffectInfo> e{{Effect::PowerOn, "power-on", true, false},
                                           {Effect::Static, "static", true, false},
                                           {Effect::Breathing, "breathing", false, true},
                                           {Effect::Neon, "neon", false, true}};
    return e;
}

const EffectInfo* infoOf(Effect effect) {
    for (const EffectInfo& e : effects())
        if (e.effect == effect)
            return &e;
    return nullptr;
}

std::optional<Effect> effectNamed(const QString& name) {
    for (const EffectInfo& e : effects())
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.effect;
    return std::nullopt;
}

std::optional<Effect> effectOf(int number) {
    for (const EffectInfo& e : effects())
        if (static_cast<int>(e.effect) == number)
            return e.effect;
    return std::nullopt;
}

int clampPosition(int p) {
    return std::clamp(p, 0, kPositionMax);
}

uint8_t option1(const Setting& s) {
    const int b = clampPosition(s.brightness);
    const int v = clampPosition(s.speed);
    switch (s.effect) {
        case Effect::Static:
            // Brightness 3 gives roundedQuotient(27, 7) = 61 / 14 = 4, so the byte is 5.
            return static_cast<uint8_t>(1 + roundedQuotient(b * 9, 7));
        case Effect::Breathing:
            // Speed 0 gives 5 and speed 7 gives 1, so the five bytes spread over eight positions.
            return static_cast<uint8_t>(1 + roundedQuotient((7 - v) * 4, 7));
        case Effect::Neon:
            return static_cast<uint8_t>(1 + roundedQuotient(v * 29, 7));
        case Effect::PowerOn:
            break;
    }
    // Power-on, or any other effect value, sends the clamped brightness position unchanged.
    return static_cast<uint8_t>(b);
}

Setting fromDevice(uint8_t effect, uint8_t option, const Setting& prefer) {
    Setting s = prefer;
    s.effect = effectOf(effect).value_or(Effect::PowerOn);
    const EffectInfo* info = infoOf(s.effect);
    // `effectOf` falls back to PowerOn, so `infoOf` finds an entry. `position` is a reference, so
    // each assignment below changes `s` itself.
    int& position = info->usesSpeed ? s.speed : s.brightness;
    // Several positions give the same byte, so the preferred one is kept when it matches and the
    // slider does not jump.
    if (option1(s) == option)
        return s;
    const int asPreferred = position;
    // Otherwise the lowest matching position wins. For example, breathing byte 3 with speed 0
    // preferred tries 0, 1 and 2, which give 5, 5 and 4, then settles on speed 3.
    for (int p = 0; p <= kPositionMax; ++p) {
        position = p;
        if (option1(s) == option)
            return s;
    }
    // A byte no position gives (another program wrote it): keep what the profile says.
    position = asPreferred;
    return s;
}

std::optional<Setting> fromStored(const QVariantList& stored) {
    if (stored.size() != 3)
        return std::nullopt;
    bool ok = false;
    // The effect item must convert to an int and name one of the known effects; otherwise the
    // whole list is refused.
    const std::optional<Effect> effect = effectOf(stored[0].toInt(&ok));
    if (!ok || !effect)
        return std::nullopt;
    Setting s;
    s.effect = *effect;
    // Brightness and speed are rounded and clamped, never refused.
    s.brightness = clampPosition(qRound(stored[1].toDouble()));
    s.speed = clampPosition(qRound(stored[2].toDouble()));
    return s;
}

QVariantList toStored(const Setting& s) {
    // Positions are clamped, so the list read back by `fromStored` equals what is written.
    return {static_cast<int>(s.effect), clampPosition(s.brightness), clampPosition(s.speed)};
}

}  // namespace lighting
