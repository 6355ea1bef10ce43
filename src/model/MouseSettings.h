#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "ButtonAssignment.h"
#include "IndicatorColors.h"
#include "Lighting.h"
#include "SensorDpi.h"

// Everything a profile keeps for the mouse, in the user's units: the report rate in Hz, the DPI
// of each stage, the current stage, the indicator colours, the lighting, what each button does
// and the desktop's pointer settings. It is read from and written to a profile file with the
// keys and values the window's pages use, so either can edit what the other shows.
struct MouseSettings {
    // A key of the profile (and, for what it lacks, the factory file) as the store answers it.
    using Reader = std::function<QVariant(const QString& key)>;
    using Writer = std::function<void(const QString& key, const QVariant& value)>;

    int rateHz = 1000;
    // The stages as stored; nothing when the profile holds no list of eight, and the sensor's
    // own stage defaults are shown and sent.
    std::optional<sensor::Stages> storedDpi;
    int stage = 0;  // 1-based, 0 when the profile never stored one
    colors::StageColors rgb = colors::defaultRgb();
    colors::PaletteIds paletteIds = colors::defaultIds();
    lighting::Setting light;
    buttons::Matrix keys = buttons::builtInDefaults();
    // Slider positions of the desktop's pointer settings; nothing when never stored.
    std::optional<int> cursorSpeed, scrollLines, doubleClickSpeed;

    // The eight stage values the mouse gets: each stored value the sensor can take as it is,
    // any other the nearest one it can.
    sensor::Stages dpiFor(int sensorType) const;
    // The 0-based stage made current on a mouse of `stageCount` stages.
    int stageIndexFor(int sensorType, int stageCount) const;

    static MouseSettings read(const Reader& profile);
    // Why the values a profile stores cannot be taken as they are, or nothing when they can:
    // DPI stages that are not whole numbers up to the largest any sensor takes, every stage
    // off, a stage or rate that is not a number of its range, a button that is not four
    // bytes, no button left with the left click. Keys the profile lacks are not looked at.
    static std::optional<QString> refusal(const Reader& profile);

    // The parts a write touches, so an edit of one setting leaves the others as they are, and
    // the parts a send puts on the mouse. The macros the buttons play and the press gun are
    // kept in files of their own: a write passes over them, a send includes them.
    enum Part : unsigned {
        Rate = 1,
        Dpi = 2,
        Stage = 4,
        Colors = 8,
        Lighting = 16,
        Buttons = 32,
        Pointer = 64,
        Macros = 128,
        PressGun = 256,
        All = 511
    };
    void write(const Writer& profile, unsigned parts = All) const;
};
