// The macro library and the macro encoding: the same files and bytes the window uses.
#include <QFile>
#include <QTextStream>

#include "Cli.h"
#include "CliSession.h"
#include "DeviceKind.h"
#include "DialogService.h"
#include "FileOps.h"
#include "HidLink.h"
#include "MacroDownloader.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"
#include "MouseCommands.h"
#include "MouseSession.h"

namespace {

// Printed whole after "usage: x7ctl " when macro has no subcommand or a form that matches none
// below. It is also registered as the command's synopsis.
const char* const kSynopsis =
    "macro encode --device mouse|keyboard [--repeat N] [--buffer] FILE|-  encode action lines\n"
    "  macro list | show NAME | new | rename OLD NEW | rm NAME     the macro library\n"
    "  macro save NAME FILE|-                                      replace a macro's action lines\n"
    "  macro import FILE | export NAME FILE                        copy macros in and out\n"
    "  macro download NAME --slot N                                send a macro to mouse slot "
    "1..12";

// Warnings go to standard error; there is nobody to ask.
class StderrDialogs : public DialogService {
public:
    // Keeps a reference to the stream, so the stream must outlive the object. Here the object is a
    // temporary used for one warning.
    explicit StderrDialogs(QTextStream& err) : err_(err) {}
    // An empty path is the answer for both file choosers, so no file is ever picked.
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    // Prints one line, "x7ctl: TITLE: TEXT". Each newline in the text becomes a space, so a
    // warning never spans lines.
    void warning(const QString& title, const QString& text) override {
        err_ << "x7ctl: " << title << ": "
             << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
    }
    // Every question is answered no.
    bool question(const QString&, const QString&) override { return false; }

private:
    QTextStream& err_;
};

// Reads FILE, or standard input for "-", as UTF-8 lines without their line endings, and returns
// false after printing the error. Example: "a\r\nb\r\n" splits into "a", "b" and "". The carriage
// returns are chopped and the empty last item is dropped, leaving two lines. An empty file gives
// no lines.
bool readLines(CliContext& ctx, const QString& path, QStringList& lines) {
    // Bounded like every import: a FIFO, a device or a huge file is refused, not read for ever.
    QByteArray content;
    QString error;
    bool ok = false;
    if (path == QLatin1String("-")) {
        QFile in;
        ok = in.open(stdin, QIODevice::ReadOnly) &&
             FileOps::readStream(in, QStringLiteral("standard input"), content, &error);
        // The message from readStream is kept. The stream's own error is used only when readStream
        // gave none, or when the open failed before it ran.
        if (error.isEmpty() && !ok)
            error = QStringLiteral("cannot read standard input: %1").arg(in.errorString());
    } else {
        ok = FileOps::readWhole(path, content, &error);
    }
    if (!ok) {
        ctx.err << "x7ctl: " << error << Qt::endl;
        return false;
    }
    const QString text = QString::fromUtf8(content);
    lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A final newline leaves one empty item after split. Only that one is removed, so blank lines
    // inside the file stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// Turns action lines into bytes and prints them as hex: the raw stream by default, or the
// fixed-size device buffer with --buffer. Options are taken out of ctx.args first, so exactly one
// file argument must remain.
int encode(CliContext& ctx) {
    bool missing = false;
    const auto device = takeOption(ctx.args, QStringLiteral("--device"), &missing);
    if (!device || (*device != QLatin1String("mouse") && *device != QLatin1String("keyboard")))
        return ctx.usage(QStringLiteral("macro encode needs --device mouse or --device keyboard"));
    const bool mouse = *device == QLatin1String("mouse");
    const auto repeatText = takeOption(ctx.args, QStringLiteral("--repeat"), &missing);
    // Here missing means --repeat was given without a value. A bad --device has already returned
    // above.
    if (missing)
        return ctx.usage(QStringLiteral("--repeat takes a count from 0 to 65535"));
    // Without --repeat a mouse macro runs once.
    quint16 repeat = 1;
    if (repeatText) {
        bool ok = false;
        const uint n = repeatText->toUInt(&ok);
        // The count is checked before the device kind, so a bad value gets the range message even
        // on a keyboard. A count of 0 is accepted.
        if (!ok || n > 0xFFFF)
            return ctx.usage(QStringLiteral("--repeat takes a count from 0 to 65535"));
        if (!mouse)
            return ctx.usage(QStringLiteral("--repeat is for mouse macros only"));
        repeat = static_cast<quint16>(n);
    }
    // removeAll drops every copy, so --buffer may be given more than once.
    const bool buffer = ctx.args.removeAll(QStringLiteral("--buffer")) > 0;
    if (ctx.args.size() != 1)
        return ctx.usage(QStringLiteral("macro encode takes one FILE (- for standard input)"));
    QStringList lines;
    // A file that cannot be read counts as a usage error, not a device error.
    if (!readLines(ctx, ctx.args.first(), lines))
        return kExitUsage;

    const int kind = mouse ? MacroEncoder::kMouse : MacroEncoder::kKeyboard;
    const MacroEncoder::Encoded encoded = MacroEncoder::encode(lines, kind);
    // ignored holds zero-based line indices, printed one-based with the line's text. Encoding
    // still goes on.
    for (int i : encoded.ignored)
        ctx.err << "x7ctl: line " << i + 1 << " ignored: \"" << lines.at(i) << '"' << Qt::endl;
    if (!buffer) {
        // formatHex is given a byte vector here, so the stream is copied into one.
        std::vector<uint8_t> bytes(encoded.stream.begin(), encoded.stream.end());
        ctx.out << formatHex(bytes) << Qt::endl;
        return kExitOk;
    }
    // The buffer size comes from the chosen device kind's descriptor.
    const int size = (mouse ? kMouseDevice : kKeyboardDevice).macroBufferSize;
    // Only mouse macros carry a repeat count; the keyboard buffer is built without one.
    const auto result = MacroEncoder::deviceBuffer(
        encoded, size, mouse ? std::optional<quint16>(repeat) : std::nullopt);
    // cut means the stream did not fit. The output still holds the records that fit whole, and the
    // exit status stays success.
    if (result.cut)
        ctx.err << "x7ctl: the macro takes " << encoded.stream.size() << " bytes; the " << size
                << "-byte buffer keeps the whole records that fit" << Qt::endl;
    ctx.out << formatHex(reinterpret_cast<const uint8_t*>(result.bytes.constData()),
                         static_cast<size_t>(result.bytes.size()))
            << Qt::endl;
    return kExitOk;
}

// Builds one header line for show, such as "# repeat 3, not on a device" when index is below zero.
// A did with no descriptor reads as "no device".
QString describe(const MacroLibrary::Config& c) {
    const DeviceDescriptor* kind = deviceDescriptor(c.did);
    const QString device = kind ? QString::fromLatin1(kind->word) : QStringLiteral("no device");
    const QString slot = c.index < 0 ? QStringLiteral("not on a device")
                                     : QStringLiteral("slot %1 of the %2").arg(c.index).arg(device);
    return QStringLiteral("# repeat %1, %2").arg(c.repeat).arg(slot);
}

int library(CliContext& ctx, const QString& sub) {
    // A fresh library over the user's data folder is built for each command, so nothing is cached
    // between runs.
    MacroLibrary lib(dataFolders().user, nullptr, [] { return -1; });
    const QStringList& a = ctx.args;
    // Checks a NAME argument. An invalid name gets its reason; a valid but absent one gets "there
    // is no macro". Both print the usage message and return false, and callers then return
    // kExitUsage.
    auto known = [&](const QString& name) {
        if (QString why; !MacroLibrary::isValidName(name, &why)) {
            ctx.usage(QStringLiteral("\"%1\" cannot name a macro: %2").arg(name, why));
            return false;
        }
        if (!lib.exists(name)) {
            ctx.usage(QStringLiteral("there is no macro \"%1\"").arg(name));
            return false;
        }
        return true;
    };
    if (sub == QLatin1String("list") && a.isEmpty()) {
        // chopped(4) drops the last four characters of each file name, so the bare macro name is
        // printed.
        for (const QString& file : lib.getMacroIniNames())
            ctx.out << file.chopped(4) << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("show") && a.size() == 1) {
        if (!known(a[0]))
            return kExitUsage;
        // The header line comes first, then the stored lines exactly as loaded.
        ctx.out << describe(lib.configOf(a[0])) << Qt::endl;
        for (const QString& line : lib.loadMacroIni(a[0]))
            ctx.out << line << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("save") && a.size() == 2) {
        if (!known(a[0]))
            return kExitUsage;
        QStringList lines;
        if (!readLines(ctx, a[1], lines))
            return kExitUsage;
        // Refused whole rather than stored in part: show would return fewer lines.
        if (lines.size() > MacroLibrary::kMaxLines)
            return ctx.usage(QStringLiteral("%1 has %2 lines; a macro holds at most %3")
                                 .arg(a[1])
                                 .arg(lines.size())
                                 .arg(MacroLibrary::kMaxLines));
        // saveMacroIni answers with a QVariant. False means the macro was not saved, and lastError
        // says why.
        if (!lib.saveMacroIni(a[0], lines).toBool())
            return ctx.usage(QStringLiteral("cannot save the macro: %1").arg(lib.lastError()));
        return kExitOk;
    }
    if (sub == QLatin1String("new") && a.isEmpty()) {
        // An empty name means no macro was made. The reason from lastError is added after ": "
        // only when there is one.
        const QString name = lib.createMacroIni().toString();
        if (name.isEmpty())
            return ctx.usage(QStringLiteral("cannot create a macro in %1%2")
                                 .arg(lib.folder(), lib.lastError().isEmpty()
                                                        ? QString()
                                                        : QStringLiteral(": ") + lib.lastError()));
        ctx.out << name << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("rename") && a.size() == 2) {
        if (!known(a[0]))
            return kExitUsage;
        // The new name is checked for validity before existence, so a bad name gets its reason
        // rather than a clash message.
        if (QString why; !MacroLibrary::isValidName(a[1], &why))
            return ctx.usage(QStringLiteral("\"%1\" cannot name a macro: %2").arg(a[1], why));
        if (lib.exists(a[1]))
            return ctx.usage(QStringLiteral("a macro \"%1\" exists already").arg(a[1]));
        if (!lib.renameMacroIniFile(a[0], a[1]))
            return ctx.usage(QStringLiteral("rename failed"));
        return kExitOk;
    }
    if (sub == QLatin1String("rm") && a.size() == 1) {
        if (!known(a[0]))
            return kExitUsage;
        return lib.deleteMacroIni(a[0]).toBool() ? kExitOk
                                                 : ctx.usage(QStringLiteral("cannot remove it"));
    }
    // On success the name importMacro returns is printed; an empty name means failure, with error
    // saying why.
    if (sub == QLatin1String("import") && a.size() == 1) {
        QString error;
        const QString name = lib.importMacro(a[0], &error);
        if (name.isEmpty())
            return ctx.usage(error);
        ctx.out << name << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("download")) {
        // Works on a copy, so taking --slot out leaves ctx.args as it was.
        QStringList args = a;
        bool missing = false;
        const auto slotText = takeOption(args, QStringLiteral("--slot"), &missing);
        bool ok = false;
        // Without --slot, or without a number after it, ok stays false and the usage line is
        // printed. The one argument left must be NAME.
        const int slot = slotText ? slotText->toInt(&ok) : 0;
        if (!ok || slot < 1 || slot > kMouseDevice.macroSlots || args.size() != 1)
            return ctx.usage(QStringLiteral("macro download NAME --slot N, with N from 1 to %1")
                                 .arg(kMouseDevice.macroSlots));
        if (!known(args[0]))
            return kExitUsage;
        CliSession s(ctx);
        HidLink* link = s.mouse();
        // A null link means no mouse session could be opened, and the exit is kExitDevice.
        if (!link)
            return kExitDevice;
        // A write never learns whether it arrived: make sure a mouse answers first.
        if (!link->runEchoTest().good())
            return ctx.deviceError(QStringLiteral("no X7 mouse answered"));
        // Write failures are counted from here, so only this macro's own writes decide the result
        // below.
        const int failuresBefore = link->writeFailures();
        bool cut = false;
        s.session().sendMacro(slot, args[0], &cut);
        // When the macro did not fit, the window's message goes to standard error as one line, and
        // the send still goes on.
        if (cut)
            StderrDialogs(ctx.err).warning(
                QStringLiteral("MACRO"),
                QStringLiteral("Out of memory,\nsome command line has been cut."));
        // Both must hold: the link drained within the wait given, and no write failed since the
        // count above.
        if (!link->waitIdle(10000) || link->writeFailures() != failuresBefore)
            return ctx.deviceError(QStringLiteral("the device did not take the macro"));
        // As every set: what the mouse holds now, read back, is what was sent.
        const Expected<mousereport::Macro> back = s.session().readMacro(slot);
        if (!back)
            return ctx.deviceError(
                QStringLiteral("the macro was sent, but the device's answer could not be read "
                               "back"));
        // The mouse's answer is compared with the first kMacroBytes of the buffer rebuilt from the
        // library for the same name. Any difference means the mouse did not keep it.
        if (QByteArray(reinterpret_cast<const char*>(back->data()), int(back->size())) !=
            MacroDownloader(s.macros).mouseBuffer(args[0]).left(mousereport::kMacroBytes))
            return ctx.deviceError(QStringLiteral("the device did not keep the macro"));
        ctx.out << "sent " << args[0] << " to slot " << slot << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("export") && a.size() == 2) {
        if (!known(a[0]))
            return kExitUsage;
        QString error;
        return lib.exportMacro(a[0], a[1], &error) ? kExitOk : ctx.usage(error);
    }
    // Any other subcommand, or a known one with the wrong number of arguments, ends here.
    return ctx.usage(QStringLiteral("usage: x7ctl %1").arg(QString::fromLatin1(kSynopsis)));
}

int macro(CliContext& ctx) {
    if (ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("usage: x7ctl %1").arg(QString::fromLatin1(kSynopsis)));
    // The subcommand is taken off ctx.args, so each handler sees only its own arguments.
    const QString sub = ctx.args.takeFirst();
    // encode works on files alone and never opens the library.
    if (sub == QLatin1String("encode"))
        return encode(ctx);
    return library(ctx, sub);
}

// Hands the name "macro", the synopsis and the handler to CliRegistration when this
// namespace-scope object is initialised.
const CliRegistration reg("macro", kSynopsis, macro);

}  // namespace
