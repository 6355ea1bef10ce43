/*
 * Builds, reads and writes the press gun data: for each game, a table of `kGuns` guns with seven
 * values each, plus a four-value selection of game, gun and fire timing. The list readers pass
 * every value through `numberOr`, so a bad or out-of-range item falls back to its default; only a
 * list that is too short is refused. `sentYOffset` chooses between the user's table and the two
 * preset sets. `timesLimit` and `limitedTimes` cap the repetitions so that times × yOffset stays
 * within `kOffsetMax` when the cursor is brought back.
 */
#include "PressGunTables.h"

#include <algorithm>

#include "ListValues.h"

namespace pressgun {

namespace {

using listvalues::numberOr;

// The vertical offsets of the preset sets: per gun in the first game, one value in the others.
struct Preset {
    std::array<int, kGuns> game0;
    int others;
};
constexpr std::array<Preset, 2> kPresets{{
    {{27, 8, 12, 11, 10, 12, 12, 12, 25, 40, 5, 5}, 5},
    {{27, 10, 14, 13, 12, 14, 14, 14, 25, 40, 5, 5}, 5},
}};

// The first game's guns by name, as delivered; the other games' guns have none.
constexpr std::array<const char*, kGuns> kGame0Names{
    "VECTOR", "MICRO", "TMX", "UNP9", "AKM", "M16A4", "Mini14", "SCAR-L", "", "", "", ""};

// The places of a gun's values in the list.
enum GunPlace { kName, kIndex, kX, kY, kTimes, kEnable, kCursorBack };
static_assert(kCursorBack + 1 == GunData::kGunValues);

Gun gunAt(const QVariantList& l, int at) {
    Gun g;
    const QVariant name = l.value(at + kName);
    // A missing or null name reads as an empty string.
    g.name = name.isValid() && !name.isNull() ? name.toString() : QString();
    g.index = numberOr(l.value(at + kIndex), 0, 0, 255);
    // The x offset accepts -128..255, unlike the other byte values; anything outside falls back to
    // 0.
    g.xOffset = numberOr(l.value(at + kX), 0, -128, 255);
    g.yOffset = numberOr(l.value(at + kY), 0, 0, kOffsetMax);
    // Times defaults to 1. Enable and cursor back default to on when missing or not 0 or 1.
    g.times = numberOr(l.value(at + kTimes), 1, 0, kTimesMax);
    g.enable = numberOr(l.value(at + kEnable), 1, 0, 1) == 1;
    g.cursorBack = numberOr(l.value(at + kCursorBack), 1, 0, 1) == 1;
    return g;
}

}  // namespace

Table builtInTable(int game) {
    Table t;
    for (int i = 0; i < kGuns; ++i) {
        Gun& g = t[static_cast<size_t>(i)];
        g.name = game == 0 ? QString::fromLatin1(kGame0Names[static_cast<size_t>(i)]) : QString();
        // Guns 0, 1 and 2 get their own index and every later gun gets 3; the y offsets are 5, 6,
        // then 7 for the rest.
        g.index = std::min(i, 3);
        g.yOffset = i < 2 ? 5 + i : 7;
    }
    return t;
}

Selection builtInSelection(int slot) {
    Selection s;
    s.gun = std::clamp(slot, 0, kGuns - 1);
    return s;
}

std::optional<Table> tableFromList(const QVariantList& l) {
    // Needs kGuns × kGunValues items; any extra items are ignored.
    if (l.size() < kGuns * GunData::kGunValues)
        return std::nullopt;
    Table t;
    for (int i = 0; i < kGuns; ++i)
        t[static_cast<size_t>(i)] = gunAt(l, i * GunData::kGunValues);
    return t;
}

QVariantList tableToList(const Table& table) {
    QVariantList l;
    for (const Gun& g : table)
        l << g.name << g.index << g.xOffset << g.yOffset << g.times << (g.enable ? 1 : 0)
          << (g.cursorBack ? 1 : 0);
    return l;
}

std::optional<Selection> selectionFromList(const QVariantList& l) {
    // The fire period falls back to `kFirePeriodMin` when missing or out of range.
    if (l.size() < 4)
        return std::nullopt;
    Selection s;
    s.game = numberOr(l.value(0), 0, 0, kGames - 1);
    s.gun = numberOr(l.value(1), 0, 0, kGuns - 1);
    s.fireTime = numberOr(l.value(2), 0, 0, 255);
    s.firePeriod = numberOr(l.value(3), kFirePeriodMin, 0, 255);
    return s;
}

QVariantList selectionToList(const Selection& s) {
    return {s.game, s.gun, s.fireTime, s.firePeriod};
}

int sentYOffset(Source source, int game, int gun, int tableY) {
    if (source == Source::User)
        return tableY;
    // A non-User source indexes `kPresets` by its numeric value. Game 0 takes the clamped gun's
    // own offset, and every other game takes the single value 5.
    const Preset& p = kPresets[static_cast<size_t>(source)];
    return game == 0 ? p.game0[static_cast<size_t>(std::clamp(gun, 0, kGuns - 1))] : p.others;
}

int timesLimit(int yOffset) {
    // The integer division floors, so times × yOffset never exceeds `kOffsetMax`. A zero offset
    // leaves only the `kTimesMax` cap.
    return yOffset > 0 ? std::min(kTimesMax, kOffsetMax / yOffset) : kTimesMax;
}

int limitedTimes(int times, int yOffset, bool cursorBack) {
    // Without cursor back, times is left uncapped.
    return cursorBack ? std::min(times, timesLimit(yOffset)) : times;
}

}  // namespace pressgun
