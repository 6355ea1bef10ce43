#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <functional>

class DialogService;
class Hid_Thread;
class MacroLibrary;

// Sends a macro of the library to a device slot: reads its lines, encodes them, warns when the
// stream does not fit the device buffer (cutting it at a whole record), and hands the buffer
// to the device link.
class MacroDownloader {
public:
    // `messages` gives the message list of the language loaded last (its entries 0 and 1
    // caption the keyboard's warning).
    MacroDownloader(Hid_Thread* hid, const MacroLibrary& library, DialogService* dialogs,
                    std::function<QStringList()> messages);

    // Mouse: macro id 1 ... 12, a 128-byte buffer whose first two bytes are the repeat count.
    void ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name);
    // Keyboard: macro id as stored by the caller, a 192-byte buffer.
    void ui_11H_SetMacroKey(const QVariant& macroId, const QVariant& name);

    // The buffers those two send, for x7ctl and the tests.
    QByteArray mouseBuffer(const QString& name, bool* cut = nullptr) const;
    QByteArray keyboardBuffer(const QString& name, bool* cut = nullptr) const;

private:
    Hid_Thread* hid_;
    const MacroLibrary& library_;
    DialogService* dialogs_;
    std::function<QStringList()> messages_;
};
