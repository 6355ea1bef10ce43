// Device settings without the window: DPI stages, report rate, the normal key matrix and the
// option bytes, read and written through the same commands the pages use. A set is read back,
// so the exit status says whether the device kept it.
#include <QDebug>
#include <algorithm>
#include <iterator>

#include "Cli.h"
#include "Hid_Thread.h"

namespace {

constexpr int kWriteTimeoutMs = 5000;
constexpr int kDpiCodes = 8;
// The report rates the mouse takes: 1, 2, 4 or 8 ms between reports.
constexpr uint8_t kRates[] = {0x01, 0x02, 0x04, 0x08};

// Splits "get" / "set ..." off the arguments; empty when neither.
QString takeVerb(CliContext& ctx) {
    if (ctx.args.isEmpty())
        return {};
    const QString verb = ctx.args.takeFirst();
    return verb == QLatin1String("get") || verb == QLatin1String("set") ? verb : QString();
}

int noAnswer(CliContext& ctx) {
    return ctx.deviceError(QStringLiteral("no answer from the device"));
}

// A set whose read-back failed: the write itself may well have taken effect.
int notReadBack(CliContext& ctx, Hid_Thread& link) {
    if (!link.lastWriteOk())
        return noAnswer(ctx);
    return ctx.deviceError(
        QStringLiteral("the value was sent, but the device's answer could not be read back"));
}

bool finished(Hid_Thread& link) {
    return link.waitIdle(kWriteTimeoutMs);
}

int printDpi(CliContext& ctx, Hid_Thread& link, const std::vector<uint8_t>* expected) {
    uchar stages = 0;
    uchar codes[kDpiCodes] = {};
    if (!link.hid_91H_GetDPISet(stages, codes))
        return expected ? notReadBack(ctx, link) : noAnswer(ctx);
    if (expected && !std::equal(expected->begin(), expected->end(), codes))
        return ctx.deviceError(QStringLiteral("the device did not keep the DPI codes"));
    std::vector<uint8_t> line{stages};
    line.insert(line.end(), codes, codes + kDpiCodes);
    ctx.out << formatHex(line) << Qt::endl;
    return kExitOk;
}

int dpi(CliContext& ctx) {
    const QString verb = takeVerb(ctx);
    const auto bytes = parseHexBytes(ctx.args);
    const bool getOk = verb == QLatin1String("get") && ctx.args.isEmpty();
    const bool setOk = verb == QLatin1String("set") && bytes && bytes->size() >= 2 &&
                       bytes->size() <= 1 + kDpiCodes;
    if (!getOk && !setOk)
        return ctx.usage(QStringLiteral("dpi takes get, or set STAGES CODE... (1 to 8 codes)"));
    if (setOk && ((*bytes)[0] < 1 || (*bytes)[0] > kDpiCodes))
        return ctx.usage(QStringLiteral("dpi set: the stage count is 1 to %1, not %2")
                             .arg(kDpiCodes)
                             .arg((*bytes)[0]));
    Hid_Thread* link = ctx.mouse();
    if (!link)
        return kExitDevice;
    if (getOk)
        return printDpi(ctx, *link, nullptr);

    std::vector<uint8_t> codes(bytes->begin() + 1, bytes->end());
    codes.resize(kDpiCodes, 0);
    link->hid_11H_SetDPISet((*bytes)[0], codes.data());
    if (!finished(*link))
        return noAnswer(ctx);
    return printDpi(ctx, *link, &codes);
}

int rate(CliContext& ctx) {
    const QString verb = takeVerb(ctx);
    const auto bytes = parseHexBytes(ctx.args);
    const bool getOk = verb == QLatin1String("get") && ctx.args.isEmpty();
    const bool setOk = verb == QLatin1String("set") && bytes && bytes->size() == 1;
    if (!getOk && !setOk)
        return ctx.usage(QStringLiteral("rate takes get, or set N (one byte)"));
    if (setOk &&
        std::find(std::begin(kRates), std::end(kRates), bytes->front()) == std::end(kRates))
        return ctx.usage(QStringLiteral("rate set: the rate is 01, 02, 04 or 08, not %1")
                             .arg(formatHex(&bytes->front(), 1)));
    Hid_Thread* link = ctx.mouse();
    if (!link)
        return kExitDevice;
    if (setOk) {
        link->hid_01H_SetReportRate(bytes->front());
        if (!finished(*link))
            return noAnswer(ctx);
    }
    uchar value = 0;
    link->hid_81H_GetReportRate(value);
    if (!link->lastReadOk())
        return setOk ? notReadBack(ctx, *link) : noAnswer(ctx);
    if (setOk && value != bytes->front())
        return ctx.deviceError(QStringLiteral("the device did not keep the rate"));
    ctx.out << formatHex(&value, 1) << Qt::endl;
    return kExitOk;
}

int keymatrix(CliContext& ctx) {
    if (ctx.args != QStringList{QStringLiteral("get")})
        return ctx.usage(QStringLiteral("keymatrix takes get"));
    Hid_Thread* link = ctx.mouse();
    if (!link)
        return kExitDevice;
    uchar matrix[64] = {};
    link->hid_92H_GetKeyMatrix(matrix);
    if (!link->lastReadOk())
        return noAnswer(ctx);
    ctx.out << formatHex(matrix, sizeof matrix) << Qt::endl;
    return kExitOk;
}

int options(CliContext& ctx) {
    if (ctx.args != QStringList{QStringLiteral("get")})
        return ctx.usage(QStringLiteral("options takes get"));
    Hid_Thread* link = ctx.mouse();
    if (!link)
        return kExitDevice;
    uchar b[4] = {};
    link->hid_83H_GetKeyboardoption(b[0], b[1], b[2], b[3]);
    if (!link->lastReadOk())
        return noAnswer(ctx);
    ctx.out << formatHex(b, sizeof b) << Qt::endl;
    return kExitOk;
}

const CliRegistration regs[] = {
    {"dpi",
     "dpi get | set STAGES CODE...  stage count (get: stages supported) and the eight stage codes",
     dpi},
    {"rate", "rate get | set N           the report rate byte", rate},
    {"keymatrix", "keymatrix get              the normal key matrix: 16 buttons of 4 bytes",
     keymatrix},
    {"options", "options get                the four option bytes", options},
};

}  // namespace
