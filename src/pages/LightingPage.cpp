/*
 * Holds the lighting page's current lighting::Setting and converts between it and the page's
 * effect names and slider positions. refresh() reads the profile list through the port, and
 * describe() turns a setting into { effect, brightness, speed }. apply() and store() both check
 * the effect name through settingOf() first. apply() then sends the command and stored list, while
 * store() writes the stored list only, and both finish with keep(), which updates the properties
 * and emits changed.
 */
#include "LightingPage.h"

#include "LightingPort.h"

namespace {

// The map shared by initial() and factory(), with the effect given by its name from the model's
// table.
QVariantMap describe(const lighting::Setting& s) {
    return {{QStringLiteral("effect"), QString::fromLatin1(lighting::infoOf(s.effect)->name)},
            {QStringLiteral("brightness"), s.brightness},
            {QStringLiteral("speed"), s.speed}};
}

}  // namespace

LightingPage::LightingPage(LightingPort& port, QObject* parent) : QObject(parent), port_(port) {}

QVariantList LightingPage::effects() const {
    QVariantList out;
    for (const lighting::EffectInfo& e : lighting::effects()) {
        // The power-on light takes the brightness position as it is, but the page leaves it at
        // what the profile holds: its slider moves only the static light.
        const bool brightness = e.usesBrightness && e.effect != lighting::Effect::PowerOn;
        out.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(e.name)},
                               {QStringLiteral("brightness"), brightness},
                               {QStringLiteral("speed"), e.usesSpeed}});
    }
    return out;
}

QVariantMap LightingPage::initial() const {
    // A default-constructed Setting, so the page's first view is whatever the model's defaults
    // are.
    return describe(lighting::Setting{});
}

QVariantMap LightingPage::factory() const {
    return describe(lighting::kFactory);
}

QString LightingPage::effect() const {
    return QString::fromLatin1(lighting::infoOf(setting_.effect)->name);
}

bool LightingPage::refresh() {
    // Read the way a profile switch reads it, so the page shows what the mouse gets.
    const std::optional<lighting::Setting> stored = lighting::fromStored(port_.storedLighting());
    if (stored)
        setting_ = *stored;
    // Emitted even when nothing usable was read, so the page reloads the properties it already
    // showed.
    emit changed();
    return stored.has_value();
}

std::optional<lighting::Setting> LightingPage::settingOf(const QString& effect, int brightness,
                                                         int speed) {
    const std::optional<lighting::Effect> e = lighting::effectNamed(effect);
    if (!e)
        return std::nullopt;
    // Positions are clamped, so a slider value past the range is pulled back to the range.
    return lighting::Setting{*e, lighting::clampPosition(brightness),
                             lighting::clampPosition(speed)};
}

void LightingPage::apply(const QString& effect, int brightness, int speed) {
    const std::optional<lighting::Setting> s = settingOf(effect, brightness, speed);
    if (!s)
        return;
    // The option byte comes from the setting, the second option is fixed, and the same setting
    // goes along in its stored form, so the profile and the mouse get one value.
    port_.sendLighting(static_cast<int>(s->effect), lighting::option1(*s), lighting::kOption2,
                       lighting::toStored(*s));
    // Kept only after the port call, so the properties show what was sent.
    keep(*s);
}

void LightingPage::store(const QString& effect, int brightness, int speed) {
    const std::optional<lighting::Setting> s = settingOf(effect, brightness, speed);
    if (!s)
        return;
    port_.storeLighting(lighting::toStored(*s));
    keep(*s);
}

void LightingPage::keep(const lighting::Setting& s) {
    setting_ = s;
    emit changed();
}
