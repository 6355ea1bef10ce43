// Link-level commands: checksum and scrambling vectors, device discovery, the echo test and
// raw commands for firmware work.
#include <QDebug>

#include "Cli.h"
#include "HidLink.h"
#include "LinkCipher.h"

namespace {

int checksum(CliContext& ctx) {
    const auto bytes = parseHexBytes(ctx.args);
    if (!bytes || bytes->empty() || bytes->size() > 7)
        return ctx.usage(QStringLiteral("checksum takes 1 to 7 hexadecimal bytes (CMD P1..P6)"));
    uint8_t frame[8] = {};
    std::copy(bytes->begin(), bytes->end(), frame);
    const uint8_t cs = frameChecksum(frame);
    ctx.out << formatHex(&cs, 1) << Qt::endl;
    return kExitOk;
}

int scrambleCommand(CliContext& ctx, bool forward) {
    bool missing = false;
    const auto code = takeOption(ctx.args, QStringLiteral("--code"), &missing);
    if (!code || code->size() != 6 || code->toLatin1().size() != 6)
        return ctx.usage(QStringLiteral("--code takes a secrecy code of six characters"));
    const auto bytes = parseHexBytes(ctx.args);
    if (!bytes || bytes->size() != 8)
        return ctx.usage(QStringLiteral("give exactly eight hexadecimal bytes"));
    uint8_t secrecy[8] = {};
    const QByteArray latin = code->toLatin1();
    for (int k = 0; k < 6; ++k)
        secrecy[k + 1] = static_cast<uint8_t>(latin[k]);
    std::vector<uint8_t> frame = *bytes;
    forward ? scrambleFrame(frame.data(), secrecy) : unscrambleFrame(frame.data(), secrecy);
    ctx.out << formatHex(frame) << Qt::endl;
    return kExitOk;
}

int devices(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("devices takes no arguments"));
    HidLink* link = ctx.link();
    if (!link)
        return kExitDevice;
    auto orMissing = [](const QString& path) {
        return path.isEmpty() ? QStringLiteral("missing") : path;
    };
    for (const HidDevice& d : link->deviceSnapshot()) {
        const QString type = d.type == 0   ? QStringLiteral("keyboard")
                             : d.type == 1 ? QStringLiteral("mouse")
                                           : QStringLiteral("type%1").arg(d.type);
        ctx.out << d.index << "  " << d.name << "  " << type << "  " << orMissing(d.cmdPath) << "  "
                << orMissing(d.eventPath) << Qt::endl;
    }
    return kExitOk;
}

int echo(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("echo takes no arguments"));
    HidLink* link = ctx.link();
    if (!link)
        return kExitDevice;
    const HidLink::EchoResult r = link->runEchoTest();
    ctx.out << "sent " << formatHex(r.sent, 4) << ", received "
            << (r.exchanged ? formatHex(r.received, 4) : QStringLiteral("nothing")) << Qt::endl;
    if (!r.good())
        return ctx.deviceError(QStringLiteral("the device did not echo the four bytes"));
    ctx.out << "link good" << Qt::endl;
    return kExitOk;
}

// CODE [P1..P6]: the command code and up to six parameters from the remaining arguments.
bool takeFrame(CliContext& ctx, uint8_t& code, std::array<uint8_t, 6>& params) {
    const auto bytes = parseHexBytes(ctx.args);
    if (!bytes || bytes->empty() || bytes->size() > 7)
        return false;
    code = (*bytes)[0];
    params.fill(0);
    std::copy(bytes->begin() + 1, bytes->end(), params.begin());
    return true;
}

int send(CliContext& ctx) {
    std::vector<uint8_t> payload;
    const int dataAt = ctx.args.indexOf(QStringLiteral("--data"));
    if (dataAt >= 0) {
        const auto data = parseHexBytes(ctx.args.mid(dataAt + 1));
        if (!data || data->empty() || data->size() > 512)
            return ctx.usage(QStringLiteral("--data takes 1 to 512 hexadecimal bytes"));
        payload = *data;
        ctx.args = ctx.args.mid(0, dataAt);
    }
    const bool settle = ctx.args.removeAll(QStringLiteral("--settle")) > 0;
    uint8_t code = 0;
    std::array<uint8_t, 6> params{};
    if (!takeFrame(ctx, code, params))
        return ctx.usage(QStringLiteral("send takes CODE [P1..P6] [--settle] [--data HEX...]"));
    HidLink* link = ctx.link();
    if (!link)
        return kExitDevice;
    if (!link->rawCommand(code, params, payload, settle))
        return ctx.deviceError(QStringLiteral("command %1 failed").arg(formatHex(&code, 1)));
    ctx.out << "sent " << formatHex(&code, 1) << " " << formatHex(params.data(), 6);
    if (!payload.empty())
        ctx.out << " with " << payload.size() << " payload bytes";
    ctx.out << Qt::endl;
    return kExitOk;
}

int query(CliContext& ctx) {
    bool missing = false;
    const auto lengthText = takeOption(ctx.args, QStringLiteral("--length"), &missing);
    int length = 0;
    if (missing)
        return ctx.usage(QStringLiteral("--length takes a number of bytes"));
    if (lengthText) {
        bool ok = false;
        length = lengthText->toInt(&ok);
        if (!ok || length < 0 || length > 512)
            return ctx.usage(QStringLiteral("--length takes 0 to 512"));
    }
    uint8_t code = 0;
    std::array<uint8_t, 6> params{};
    if (!takeFrame(ctx, code, params))
        return ctx.usage(QStringLiteral("query takes CODE [P1..P6] [--length N]"));
    HidLink* link = ctx.link();
    if (!link)
        return kExitDevice;
    std::array<uint8_t, 8> reply{};
    std::vector<uint8_t> payload;
    if (!link->rawQuery(code, params, length, reply, payload))
        return ctx.deviceError(QStringLiteral("query %1 failed").arg(formatHex(&code, 1)));
    ctx.out << "reply: " << formatHex(reply.data(), reply.size()) << Qt::endl;
    if (length > 0)
        ctx.out << "payload: " << formatHex(payload) << Qt::endl;
    return kExitOk;
}

const CliRegistration regs[] = {
    {"checksum", "checksum HEX...            checksum of a command frame (CMD P1..P6)", checksum},
    {"scramble", "scramble --code CODE HEX8  scramble an 8-byte frame with a secrecy code",
     [](CliContext& c) { return scrambleCommand(c, true); }},
    {"unscramble", "unscramble --code CODE HEX8  undo the scrambling of an 8-byte frame",
     [](CliContext& c) { return scrambleCommand(c, false); }},
    {"devices", "devices                    list the devices of the device table and their paths",
     devices},
    {"echo", "echo                       run the connect check's echo test once", echo},
    {"send", "send CODE [P1..P6] [--settle] [--data HEX...]  send one raw command", send},
    {"query", "query CODE [P1..P6] [--length N]  run one raw read and print reply and payload",
     query},
};

}  // namespace
