/*
 * Converts the press-gun model's stored lists into the page's maps and back, through PressGunPort.
 * table() and selection() read a list and parse it, giving [] or null when parsing fails.
 * saveTable() and saveSelection() build a list in file order and pass it through the model's
 * fromList and toList before storing, so stored lists take the model's form. send() first stores
 * the fire key and source with keepChoice() and then sends command(), whose fields are
 * range-checked.
 */
#include "PressGunPage.h"

#include <algorithm>

#include "ListValues.h"
#include "PressGunPort.h"

using listvalues::flag;
using listvalues::numberOr;

namespace {

QVariantMap describe(const pressgun::Gun& g) {
    return {{QStringLiteral("textX"), g.name},
            {QStringLiteral("index"), g.index},
            {QStringLiteral("xOffset"), g.xOffset},
            {QStringLiteral("yOffset"), g.yOffset},
            {QStringLiteral("times"), g.times},
            {QStringLiteral("isEnable"), g.enable ? 1 : 0},
            {QStringLiteral("cursorBack"), g.cursorBack ? 1 : 0}};
}

QVariantList describe(const pressgun::Table& t) {
    QVariantList out;
    for (const pressgun::Gun& g : t)
        out.append(describe(g));
    return out;
}

QVariantMap describe(const pressgun::Selection& s) {
    return {{QStringLiteral("game"), s.game},
            {QStringLiteral("gun"), s.gun},
            {QStringLiteral("fireTime"), s.fireTime},
            {QStringLiteral("firePeriod"), s.firePeriod}};
}

// For example, -3 becomes 0. It is used where any game must give an answer (built-in tables, sent
// offsets), while table() and saveTable() reject an out-of-range game instead.
int gameOf(int game) {
    return std::clamp(game, 0, pressgun::kGames - 1);
}

}  // namespace

PressGunPage::PressGunPage(PressGunPort& port, QObject* parent) : QObject(parent), port_(port) {}

QVariantList PressGunPage::table(int game) {
    // An unknown game gives [], as an unreadable file does.
    if (game < 0 || game >= pressgun::kGames)
        return {};
    const std::optional<pressgun::Table> t = pressgun::tableFromList(port_.storedTable(game));
    return t ? describe(*t) : QVariantList{};
}

QVariantList PressGunPage::builtInTable(int game) const {
    return describe(pressgun::builtInTable(gameOf(game)));
}

void PressGunPage::saveTable(int game, const QVariantList& guns) {
    // Exactly kGuns entries are required; otherwise nothing is stored.
    if (game < 0 || game >= pressgun::kGames || guns.size() != pressgun::kGuns)
        return;
    // What the page hands back reads as a file's list does, so a value it never had a field
    // for keeps its fallback.
    QVariantList list;
    for (const QVariant& v : guns) {
        const QVariantMap g = v.toMap();
        // Seven values per gun in the order describe() uses: name, index, x, y, times, then the
        // two flags as 0 or 1.
        list << g.value(QStringLiteral("textX")).toString() << g.value(QStringLiteral("index"))
             << g.value(QStringLiteral("xOffset")) << g.value(QStringLiteral("yOffset"))
             << g.value(QStringLiteral("times"))
             << (flag(g.value(QStringLiteral("isEnable"))) ? 1 : 0)
             << (flag(g.value(QStringLiteral("cursorBack"))) ? 1 : 0);
    }
    // The round trip through tableFromList and tableToList stores the model's form of the values,
    // not the page's raw ones.
    port_.storeTable(game, pressgun::tableToList(*pressgun::tableFromList(list)));
}

QVariant PressGunPage::selection(int slot) {
    // JavaScript's null, not undefined, for a record that cannot be read.
    const QVariant none = QVariant::fromValue(nullptr);
    if (slot < 0 || slot >= pressgun::kSlots)
        return none;
    const std::optional<pressgun::Selection> s =
        pressgun::selectionFromList(port_.storedSelection(slot));
    return s ? QVariant(describe(*s)) : none;
}

QVariantMap PressGunPage::builtInSelection(int slot) const {
    return describe(pressgun::builtInSelection(slot));
}

void PressGunPage::saveSelection(int slot, const QVariantMap& s) {
    if (slot < 0 || slot >= pressgun::kSlots)
        return;
    // Listed in the order describe() gives them: game, gun, fireTime, firePeriod.
    const QVariantList list{s.value(QStringLiteral("game")), s.value(QStringLiteral("gun")),
                            s.value(QStringLiteral("fireTime")),
                            s.value(QStringLiteral("firePeriod"))};
    port_.storeSelection(slot, pressgun::selectionToList(*pressgun::selectionFromList(list)));
}

int PressGunPage::sentYOffset(int source, int game, int gun, int tableY) const {
    // The source is clamped before the cast, so only 0..kSources-1 becomes a Source; the game is
    // clamped the same way.
    const int s = std::clamp(source, 0, pressgun::kSources - 1);
    return pressgun::sentYOffset(static_cast<pressgun::Source>(s), gameOf(game), gun, tableY);
}

void PressGunPage::send(const QVariantMap& p) {
    // Stored before the command goes out, so the profile names the source the mouse was sent.
    keepChoice(p);
    port_.sendPressGun(command(p));
}

void PressGunPage::keepChoice(const QVariantMap& p) {
    // Maps without "source" store nothing, and only the command is sent.
    if (!p.contains(QStringLiteral("source")))
        return;
    // A missing or out-of-range slot or source is stored as 0.
    port_.storeChoice(numberOr(p.value(QStringLiteral("slot")), 0, 0, pressgun::kSlots - 1),
                      numberOr(p.value(QStringLiteral("source")), 0, 0, pressgun::kSources - 1));
}

pressgun::Command PressGunPage::command(const QVariantMap& p) {
    const auto number = [&p](const char* name, int lo, int hi) {
        // A fallback of 0 for every numeric field, matching the header's rule.
        return numberOr(p.value(QString::fromLatin1(name)), 0, lo, hi);
    };
    pressgun::Command c;
    // The range is -128..255, so -200 gives 0, not -128.
    c.xOffset = number("xOffset", -128, 255);
    c.yOffset = number("yOffset", 0, pressgun::kOffsetMax);
    // Only capped at kTimesMax here; limitedTimes() is not applied.
    c.times = number("times", 0, pressgun::kTimesMax);
    c.enable = flag(p.value(QStringLiteral("enable")));
    c.cursorBack = flag(p.value(QStringLiteral("cursorBack")));
    // The fire key slot, taken from the same map that keepChoice() reads.
    c.slot = number("slot", 0, pressgun::kSlots - 1);
    return c;
}
