#pragma once

#include <QByteArray>
#include <QString>

class MacroLibrary;

// The bytes a macro of the library takes in a device's macro memory: its lines encoded, cut at
// a whole record where the stream does not fit. Sending them is the device session's.
class MacroDownloader {
public:
    explicit MacroDownloader(const MacroLibrary& library) : library_(library) {}

    // Mouse: a 128-byte buffer whose first two bytes are the repeat count.
    QByteArray mouseBuffer(const QString& name, bool* cut = nullptr) const;
    // Keyboard: a 192-byte buffer.
    QByteArray keyboardBuffer(const QString& name, bool* cut = nullptr) const;

private:
    const MacroLibrary& library_;
};
