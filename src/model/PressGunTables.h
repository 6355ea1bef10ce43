#pragma once

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "GunData.h"

// The press-gun page's recoil tables and fire-key records in the page's terms, their built-in
// values and the rules of their fields: the one copy the page, ALL SAVE and x7ctl share.
namespace pressgun {

constexpr int kGames = 3;
constexpr int kGuns = GunData::kGuns;
// The fire keys (gun slots) a record is kept for.
constexpr int kSlots = 3;

// Where the vertical offset sent for a gun comes from: one of two preset sets, or the table.
enum class Source { Preset1 = 0, Preset2 = 1, User = 2 };
constexpr int kSources = 3;

constexpr int kOffsetMax = 127;
constexpr int kTimesMax = 127;
constexpr int kFireTimeMin = 0;
constexpr int kFireTimeMax = 255;
constexpr int kFirePeriodMin = 10;
constexpr int kFirePeriodMax = 100;

// One gun of a game's table.
struct Gun {
    QString name;
    // The gun's picture.
    int index = 0;
    int xOffset = 0;
    int yOffset = 0;
    // Steps of the offset per shot.
    int times = 1;
    bool enable = true;
    bool cursorBack = true;
};
using Table = std::array<Gun, kGuns>;

// What the press-gun command carries for a fire key: the gun's offsets and steps as sent.
struct Command {
    int xOffset = 0;
    int yOffset = 0;
    int times = 0;
    bool enable = false;
    bool cursorBack = false;
    int slot = 0;
};

// The gun a fire key uses and its timing.
struct Selection {
    int game = 0;
    int gun = 0;
    int fireTime = 0;
    int firePeriod = kFirePeriodMin;
};

// The twelve guns a game has before its file is read, and keeps when the file cannot be read.
Table builtInTable(int game);
// The record a fire key has when its record cannot be read: the gun of its own number in the
// first game, as the delivered file has it.
Selection builtInSelection(int slot);

// A game's table from its file's list; nothing when the list is too short to hold twelve guns.
// A value that does not read gives the field's fallback.
std::optional<Table> tableFromList(const QVariantList& list);
QVariantList tableToList(const Table& table);
// A fire key's record; nothing when the list is too short.
std::optional<Selection> selectionFromList(const QVariantList& list);
QVariantList selectionToList(const Selection& selection);

// The vertical offset sent for `gun` of `game`: the preset's for a preset source, else the
// table's (`tableY`).
int sentYOffset(Source source, int game, int gun, int tableY);
// The most steps that keep steps × y within the offset range while the cursor returns; a y of
// 0 moves nothing, so it limits nothing.
int timesLimit(int yOffset);
// Steps after the cursor-return rule: limited only while the cursor returns.
int limitedTimes(int times, int yOffset, bool cursorBack);

}  // namespace pressgun
