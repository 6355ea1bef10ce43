// x7ctl capture: prints what the global key capture hands the scene, one line per report, so a
// user can see which code a key or a button gives.
#include <QCoreApplication>
#include <QTimer>

#include "Cli.h"
#include "InputHooks.h"

namespace {

// Long enough for any watch, short enough that the milliseconds fit an int.
constexpr int kMaxSeconds = 2000000;

void printKey(uint8_t usage, bool isDown, void* context) {
    QTextStream& out = *static_cast<QTextStream*>(context);
    out << (isDown ? "key down " : "key up ") << formatHex(&usage, 1) << Qt::endl;
}

void printButton(uint8_t button, bool isDown, int x, int y, void* context) {
    QTextStream& out = *static_cast<QTextStream*>(context);
    out << (isDown ? "mouse down " : "mouse up ") << formatHex(&button, 1) << ' ' << x << ' ' << y
        << Qt::endl;
}

int capture(CliContext& ctx) {
    bool missing = false;
    const auto secondsText = takeOption(ctx.args, QStringLiteral("--seconds"), &missing);
    if (missing || !ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("usage: capture [--seconds N]"));
    int seconds = 0;
    if (secondsText) {
        bool ok = false;
        seconds = secondsText->toInt(&ok);
        if (!ok || seconds < 1 || seconds > kMaxSeconds)
            return ctx.usage(
                QStringLiteral("--seconds takes a whole number from 1 to %1").arg(kMaxSeconds));
    }

    x7input::setKeyboardCallback(printKey, &ctx.out);
    x7input::setMouseCallback(printButton, &ctx.out);
    if (!x7input::initHooks(0)) {
        x7input::setKeyboardCallback(nullptr, nullptr);
        x7input::setMouseCallback(nullptr, nullptr);
        return ctx.deviceError(QStringLiteral("cannot capture keys: %1")
                                   .arg(QString::fromStdString(x7input::hookError())));
    }
    if (seconds > 0) {
        QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
        ctx.err << "x7ctl: capturing keys and mouse buttons for " << seconds << " s" << Qt::endl;
    } else {
        ctx.err << "x7ctl: capturing keys and mouse buttons until interrupted (Ctrl+C)" << Qt::endl;
    }
    QCoreApplication::exec();
    x7input::removeHooks();
    x7input::setKeyboardCallback(nullptr, nullptr);
    x7input::setMouseCallback(nullptr, nullptr);
    return kExitOk;
}

const CliRegistration registration(
    "capture", "capture [--seconds N]      print each key and mouse button pressed anywhere",
    capture);

}  // namespace
