#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

// The lighting effect of the mouse's RGB light: the effect, and the brightness and speed as the
// lighting page's two sliders hold them (positions 0..7). The mouse takes one option byte per
// effect, computed from those positions.
namespace lighting {

enum class Effect : uint8_t { PowerOn = 0, Static = 1, Breathing = 2, Neon = 3 };

constexpr int kPositionMax = 7;
// Option 2 of the lighting command never changes.
constexpr uint8_t kOption2 = 2;

struct Setting {
    Effect effect = Effect::PowerOn;
    int brightness = kPositionMax;  // used by STATIC (and given as it is for the power-on light)
    int speed = 4;                  // used by BREATHING and NEON
    bool operator==(const Setting& o) const {
        return effect == o.effect && brightness == o.brightness && speed == o.speed;
    }
};

// What the page's Default restores.
constexpr Setting kFactory{Effect::Breathing, 7, 7};

struct EffectInfo {
    Effect effect;
    const char* name;  // as x7ctl takes and prints it
    bool usesBrightness;
    bool usesSpeed;
};
const std::vector<EffectInfo>& effects();
const EffectInfo* infoOf(Effect effect);
std::optional<Effect> effectNamed(const QString& name);
std::optional<Effect> effectOf(int number);

// The option byte of the lighting command, each quotient rounded to the nearest integer:
// static 1 + b x 9 / 7 (1..10), breathing 1 + (7 - s) x 4 / 7 (5..1, faster is shorter),
// neon 1 + s x 29 / 7 (1..30); the power-on light takes the brightness position as it is.
uint8_t option1(const Setting& s);

// The positions that give `option1` for an effect, `prefer` first when it is one of them; the
// mouse keeps only the option byte, so several positions can read back alike.
Setting fromDevice(uint8_t effect, uint8_t option1, const Setting& prefer);

// The profile's list [effect, brightness, speed]; nothing when it holds no usable one.
std::optional<Setting> fromStored(const QVariantList& stored);
QVariantList toStored(const Setting& s);

int clampPosition(int p);

}  // namespace lighting
