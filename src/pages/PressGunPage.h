#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "PressGunTables.h"

class PressGunPort;

// The press-gun page's tables and fire-key records by name, and the rules of its fields. A gun
// is { textX (its name), index (its picture), xOffset, yOffset, times, isEnable, cursorBack }
// with the flags as 0 or 1, the page's model roles; a fire key's record is { game, gun,
// fireTime, firePeriod }. Where these sit in the gun files, the built-in tables and the preset
// offsets are the model's (pressgun); the scene holds none of them.
class PressGunPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameCount READ gameCount CONSTANT)
    Q_PROPERTY(int gunCount READ gunCount CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
    // The value sources of the vertical offset: the first preset set (the page's start) and the
    // user's own values from the table.
    Q_PROPERTY(int presetSource READ presetSource CONSTANT)
    Q_PROPERTY(int userSource READ userSource CONSTANT)
    Q_PROPERTY(int offsetMax READ offsetMax CONSTANT)
    Q_PROPERTY(int timesMax READ timesMax CONSTANT)
    Q_PROPERTY(int fireTimeMin READ fireTimeMin CONSTANT)
    Q_PROPERTY(int fireTimeMax READ fireTimeMax CONSTANT)
    Q_PROPERTY(int firePeriodMin READ firePeriodMin CONSTANT)
    Q_PROPERTY(int firePeriodMax READ firePeriodMax CONSTANT)

public:
    // `port` outlives the object.
    explicit PressGunPage(PressGunPort& port, QObject* parent = nullptr);

    int gameCount() const { return pressgun::kGames; }
    int gunCount() const { return pressgun::kGuns; }
    int slotCount() const { return pressgun::kSlots; }
    int presetSource() const { return static_cast<int>(pressgun::Source::Preset1); }
    int userSource() const { return static_cast<int>(pressgun::Source::User); }
    int offsetMax() const { return pressgun::kOffsetMax; }
    int timesMax() const { return pressgun::kTimesMax; }
    int fireTimeMin() const { return pressgun::kFireTimeMin; }
    int fireTimeMax() const { return pressgun::kFireTimeMax; }
    int firePeriodMin() const { return pressgun::kFirePeriodMin; }
    int firePeriodMax() const { return pressgun::kFirePeriodMax; }

    // A game's twelve guns as its file holds them; [] when the file cannot be read.
    Q_INVOKABLE QVariantList table(int game);
    // What a game has when its file cannot be read.
    Q_INVOKABLE QVariantList builtInTable(int game) const;
    // Keeps a game's guns; returns once the file is written.
    Q_INVOKABLE void saveTable(int game, const QVariantList& guns);
    // A fire key's record; null when it cannot be read.
    Q_INVOKABLE QVariant selection(int slot);
    Q_INVOKABLE QVariantMap builtInSelection(int slot) const;
    Q_INVOKABLE void saveSelection(int slot, const QVariantMap& selection);

    // The vertical offset sent for `gun` of `game` from `source`, the table's being `tableY`.
    Q_INVOKABLE int sentYOffset(int source, int game, int gun, int tableY) const;
    // The most steps a y offset allows while the cursor returns.
    Q_INVOKABLE int timesLimit(int yOffset) const { return pressgun::timesLimit(yOffset); }
    Q_INVOKABLE int limitedTimes(int times, int yOffset, bool cursorBack) const {
        return pressgun::limitedTimes(times, yOffset, cursorBack);
    }
    // The press-gun command: { xOffset, yOffset, times, enable, cursorBack, slot, source }, the
    // y offset as sentYOffset() gives it from `source`.
    Q_INVOKABLE void send(const QVariantMap& pressGun);
    // The command such a map describes, as Apply and ALL SAVE send it: a value out of its
    // field's range or no number gives 0.
    static pressgun::Command command(const QVariantMap& pressGun);
    // Keeps the fire key and value source (`source`) such a map names, as ALL SAVE and Apply
    // send them.
    Q_INVOKABLE void keepChoice(const QVariantMap& pressGun);

private:
    PressGunPort& port_;
};
