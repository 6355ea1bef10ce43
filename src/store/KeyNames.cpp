/*
 * Builds one table of macro key names and their codes on first use, and answers lookups in both
 * directions from it. build() adds the entries block by block in rising code order. Index keeps
 * that vector and fills a hash by name and a 256-slot array by code from it. index() holds a
 * single Index as a function-local static, so the first call of any public function builds the
 * table once.
 */
#include "KeyNames.h"

#include <QHash>

namespace KeyNames {

namespace {

// Each loop maps a run of consecutive codes onto names: the i-th name of a block gets the block's
// first code plus i, so "C" (i = 2) gets 0x04 + 2 = 0x06.
std::vector<Entry> build() {
    std::vector<Entry> t;
    auto add = [&t](const char* utf8, int code) {
        t.emplace_back(QString::fromUtf8(utf8), static_cast<unsigned char>(code));
    };
    for (int i = 0; i < 26; ++i)
        t.emplace_back(QString(QChar('A' + i)), 0x04 + i);
    // Digits 1 to 9 come before 0 in code order: "1" is 0x1E, "9" is 0x26, and "0" follows alone
    // at 0x27.
    for (int i = 1; i <= 9; ++i)
        t.emplace_back(QString::number(i), 0x1E + i - 1);
    add("0", 0x27);
    const char* block28[] = {"Enter", "Esc", "Back", "Tab", "Space",
                             "- _",   "= +", "[ {",  "] }", "\\ |"};
    for (int i = 0; i < 10; ++i)
        add(block28[i], 0x28 + i);
    // 0x32 (the non-US hash key) has no name here.
    const char* block33[] = {"; :", "' \"", "` ~", ", <", ". >", "/ ?", "Caps"};
    for (int i = 0; i < 7; ++i)
        add(block33[i], 0x33 + i);
    for (int i = 1; i <= 12; ++i)
        t.emplace_back(QStringLiteral("F%1").arg(i), 0x3A + i - 1);
    const char* block46[] = {"Prt",  "Scr",  "Pau",    "Ins",    "Hom",     "PgU",    "Del",
                             "End",  "PgD",  "\u25BA", "\u25C4", "\u25BC",  "\u25B2", "Num",
                             "KP /", "KP *", "KP -",   "KP +",   "KP Enter"};
    for (int i = 0; i < 19; ++i)
        add(block46[i], 0x46 + i);
    for (int i = 1; i <= 6; ++i)
        t.emplace_back(QStringLiteral("KP %1").arg(i), 0x59 + i - 1);
    // The trailing space of "KP 7 " is part of the name the scene records.
    const char* block5F[] = {"KP 7 ", "KP 8", "KP 9",  "KP 0", "KP .",
                             "Eur 2", "App",  "Power", "KP ="};
    for (int i = 0; i < 9; ++i)
        add(block5F[i], 0x5F + i);
    for (int i = 13; i <= 24; ++i)
        t.emplace_back(QStringLiteral("F%1").arg(i), 0x68 + i - 13);
    add("Keypad", 0x85);
    // 0x88 is spelled "Intl'2", as the scene spells it.
    const char* block87[] = {"Int'l 1", "Intl'2", "Int'l 2", "Int'l 4", "Int'l 5"};
    for (int i = 0; i < 5; ++i)
        add(block87[i], 0x87 + i);
    add("Lang 1", 0x90);
    add("Lang 2", 0x91);
    const char* modifiers[] = {"L Ctrl", "L Shift", "L Alt", "L Win",
                               "R Ctrl", "R Shift", "R Alt", "R Win"};
    for (int i = 0; i < 8; ++i)
        add(modifiers[i], 0xE0 + i);
    const char* mouse[] = {"MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"};
    for (int i = 0; i < 5; ++i)
        add(mouse[i], 0xF0 + i);
    return t;
}

struct Index {
    std::vector<Entry> entries = build();
    QHash<QString, unsigned char> byName;
    // Indexed directly by the code byte, so every code from 0 to 255 has a slot; a code without an
    // entry keeps an empty string.
    QString byCode[256];
    Index() {
        for (const Entry& e : entries) {
            byName.insert(e.first, e.second);
            byCode[e.second] = e.first;
        }
    }
};

const Index& index() {
    static const Index instance;
    return instance;
}

}  // namespace

const std::vector<Entry>& table() {
    return index().entries;
}

unsigned char codeOf(const QString& name) {
    // No entry has code 0, so the fallback cannot be mistaken for a real key.
    return index().byName.value(name, 0);
}

QString nameOf(unsigned char code) {
    return index().byCode[code];
}

}  // namespace KeyNames
