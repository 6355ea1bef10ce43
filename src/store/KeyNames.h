#pragma once

#include <QString>
#include <utility>
#include <vector>

// The key names of macro action lines ("A", "L Ctrl", "KP 7 ", "MS-L", ...) and their one-byte
// codes: USB keyboard usages, 0xF0 ... 0xF4 for the mouse buttons. The names are the scene's
// own strings, spaces included. Built once, read-only afterwards, safe from any thread.
namespace KeyNames {

using Entry = std::pair<QString, unsigned char>;

// Every entry, in code order (132 of them).
const std::vector<Entry>& table();
// The code of an exact name, or 0 when the name is not in the table.
unsigned char codeOf(const QString& name);
// The name of a code, or an empty string when no name has it.
QString nameOf(unsigned char code);

}  // namespace KeyNames
