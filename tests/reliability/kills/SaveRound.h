#pragma once

// What one round of the saver writes, shared with the test that checks the files.
#include <QString>

namespace saveround {
constexpr int kValues = 20;          // values per file, all of one round's version
constexpr int kImportedProfile = 1;  // p2.bin is replaced whole by an import
constexpr int kImportPadding = 1 << 20;
inline const QString kMacro = QStringLiteral("Kill test");
}  // namespace saveround
