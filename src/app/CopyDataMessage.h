#pragma once

#include <QString>
#include <optional>

#include "CopyDataChannel.h"

// The program's one copy-data message: a text to show in a warning box captioned with the
// receiving window's title.
constexpr quint32 kCopyDataTag = 0x250F;

// Sent by a second start of the program to the window that runs: show yourself in front.
// It carries no text, so a window that does not know it shows nothing.
constexpr quint32 kRaiseTag = 0x2510;
CopyDataPacket makeRaisePacket();
bool isRaiseRequest(const CopyDataPacket& packet);

// The packet for `text`: the tag, the UTF-8 bytes followed by a zero byte, and their count
// without the zero.
CopyDataPacket makeCopyDataPacket(const QString& text);

// The text a received packet asks to show, or nothing: the tag must be ours, and the bytes up
// to the first zero (never past the declared count) must be valid UTF-8 exactly `byteCount`
// bytes long.
std::optional<QString> copyDataText(const CopyDataPacket& packet);
