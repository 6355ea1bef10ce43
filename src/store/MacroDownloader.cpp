#include "MacroDownloader.h"

#include "DialogService.h"
#include "Hid_Thread.h"
#include "LanguageCatalog.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"

MacroDownloader::MacroDownloader(Hid_Thread* hid, const MacroLibrary& library,
                                 DialogService* dialogs, std::function<QStringList()> messages)
    : hid_(hid), library_(library), dialogs_(dialogs), messages_(std::move(messages)) {}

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
    const auto buffer =
        MacroEncoder::deviceBuffer(encoded, MacroEncoder::kKeyboardBufferSize, std::nullopt);
    if (cut)
        *cut = buffer.cut;
    return buffer.bytes;
}

void MacroDownloader::ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name) {
    bool cut = false;
    const QByteArray buffer = mouseBuffer(name.toString(), &cut);
    if (cut && dialogs_)
        dialogs_->warning(QStringLiteral("MACRO"),
                          QStringLiteral("Out of memory,\nsome command line has been cut."));
    if (!hid_)
        return;
    QByteArray bytes = buffer;  // the link copies it before the call returns
    hid_->hid_13H_SetMacroKey(static_cast<uchar>(macroId.toInt()),
                              reinterpret_cast<uchar*>(bytes.data()));
}

void MacroDownloader::ui_11H_SetMacroKey(const QVariant& macroId, const QVariant& name) {
    bool cut = false;
    const QByteArray buffer = keyboardBuffer(name.toString(), &cut);
    if (cut && dialogs_) {
        const QStringList messages = messages_ ? messages_() : QStringList();
        dialogs_->warning(
            messageOr(messages, 0, QStringLiteral("MACRO")),
            messageOr(messages, 1,
                      QStringLiteral("Out of memory,\nsome command line has been cut.")));
    }
    if (!hid_)
        return;
    QByteArray bytes = buffer;  // the link copies it before the call returns
    hid_->hid_11H_SetMacroKey(static_cast<uchar>(macroId.toInt()),
                              reinterpret_cast<uchar*>(bytes.data()));
}
