/*
 * Reads a macro's stored lines from the library and encodes them into the fixed-size buffer a
 * mouse or keyboard takes, reporting through `cut` whether whole records were dropped.
 */
#include "MacroDownloader.h"

#include "MacroEncoder.h"
#include "MacroLibrary.h"

QByteArray MacroDownloader::mouseBuffer(const QString& name, bool* cut) const {
    const auto encoded = MacroEncoder::encode(library_.loadMacroIni(name), MacroEncoder::kMouse);
    const auto buffer = MacroEncoder::deviceBuffer(encoded, MacroEncoder::kMouseBufferSize,
                                                   library_.repeatOf(name));
    if (cut)
        *cut = buffer.cut;
    return buffer.bytes;
}

QByteArray MacroDownloader::keyboardBuffer(const QString& name, bool* cut) const {
    const auto encoded = MacroEncoder::encode(library_.loadMacroIni(name), MacroEncoder::kKeyboard);
    // With no repeat, the keyboard buffer keeps the stream's own 00 01 header.
    const auto buffer =
        MacroEncoder::deviceBuffer(encoded, MacroEncoder::kKeyboardBufferSize, std::nullopt);
    if (cut)
        *cut = buffer.cut;
    return buffer.bytes;
}
