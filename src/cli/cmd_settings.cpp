// The mouse's settings in the user's units: DPI stages, report rate, lighting and what each
// button does. A get reads the mouse; a set edits a profile (the one the mouse holds unless
// --profile says otherwise) as the window's pages do, and when the mouse holds that profile it
// sends the change and reads it back, so the exit status says whether the mouse kept it. The
// raw key matrix and option bytes stay for firmware work.
#include <QDebug>
#include <algorithm>

#include "Cli.h"
#include "CliSession.h"
#include "HidLink.h"
#include "KeyMatrices.h"
#include "MouseCommands.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#include "ReportRate.h"

namespace {

// The time, in milliseconds, that the writes of a set may take to drain before the read-back.
constexpr int kWriteTimeoutMs = 5000;

// Used when a read fails with nothing sent, and when the writes failed as well.
int noAnswer(CliContext& ctx) {
    return ctx.deviceError(QStringLiteral("no answer from the device"));
}

// A set whose read-back failed: unless its writes failed too, they may well have taken effect.
int notReadBack(CliContext& ctx, bool writesFailed) {
    // If the writes failed, a failed read-back adds nothing: the device is simply not answering.
    if (writesFailed)
        return noAnswer(ctx);
    return ctx.deviceError(
        QStringLiteral("the value was sent, but the device's answer could not be read back"));
}

// Splits "get" / "set ..." off the arguments; empty when neither.
QString takeVerb(CliContext& ctx) {
    // No argument leaves the verb empty, which every caller treats as a usage error.
    if (ctx.args.isEmpty())
        return {};
    const QString verb = ctx.args.takeFirst();
    // The first argument is removed from ctx.args even when it is neither get nor set.
    return verb == QLatin1String("get") || verb == QLatin1String("set") ? verb : QString();
}

// Joins numbers with ", " for error messages, as in "125, 250, 500, 1000".
QString joined(const std::vector<int>& values) {
    QStringList words;
    for (int v : values)
        words << QString::number(v);
    return words.join(QStringLiteral(", "));
}

// One setting command: the session, the profile a set edits, and whether the mouse holds it.
struct Edit {
    // A get reads the mouse and tells it in the terms of the profile it holds.
    explicit Edit(CliContext& c) : ctx(c), s(c), profile(s.config.appliedProfile().value_or(0)) {}

    // Takes --profile out of the arguments; false after a usage message.
    bool chooseProfile() {
        // missing means --profile was given without a number.
        bool missing = false;
        const std::optional<QString> option =
            takeOption(ctx.args, QStringLiteral("--profile"), &missing);
        if (missing) {
            ctx.usage(QStringLiteral("--profile takes a profile number from 1 to 10"));
            return false;
        }
        // editedProfile picks the profile from the option. On nullopt, the caller returns
        // kExitUsage without printing anything more here.
        const std::optional<int> p = s.editedProfile(option);
        if (!p)
            return false;
        profile = *p;
        // Decides the path after a store: either send to the mouse and read back, or report
        // through storedOnly.
        toMouse = s.mouseHolds(profile);
        return true;
    }
    MouseSettings settings() {
        // Reads afresh from the profile store on each call, so it reflects any edit already
        // written through store.
        return MouseSettings::read(
            [this](const QString& key) { return s.profiles.valueOf(profile, key); });
    }
    // False, after saying why, when the profile cannot be read (what was read of it are the
    // factory values) or the change cannot be saved: then nothing goes to the mouse, which
    // would otherwise hold what no profile says.
    bool store(const MouseSettings& m, unsigned parts) {
        QString error;
        // Checked first, so factory values read in place of an unreadable profile are never
        // written back as if they were its own.
        if (!s.profiles.readable(profile, &error)) {
            ctx.deviceError(error + QStringLiteral("; nothing was changed"));
            return false;
        }
        // Only the keys for the given parts are written; the rest of the profile stays as it was.
        m.write([this](const QString& key,
                       const QVariant& value) { s.profiles.setValueOf(profile, key, value); },
                parts);
        if (s.profiles.sync(&error))
            return true;
        // After a failed save, the profile's settings are reloaded before the error is reported,
        // and the mouse is left untouched.
        s.profiles.settings(profile)->reload();
        ctx.deviceError(error + QStringLiteral("; nothing was sent to the mouse"));
        return false;
    }
    // After a set that did not go to the mouse.
    int storedOnly() {
        // With no applied profile, the held number reads as profile 1 because of value_or(0).
        // Example output: "stored in profile 3; the mouse holds profile 1 (x7ctl profile switch 3
        // puts it on the mouse)".
        const QString held = s.config.mouseHoldsNoProfile()
                                 ? QStringLiteral("the mouse holds no whole profile")
                                 : QStringLiteral("the mouse holds profile %1")
                                       .arg(s.config.appliedProfile().value_or(0) + 1);
        ctx.out << QStringLiteral(
                       "stored in profile %1; %2 (x7ctl profile switch %1 puts it on the mouse)")
                       .arg(profile + 1)
                       .arg(held)
                << Qt::endl;
        // Success: the set reached the profile, only not the mouse.
        return kExitOk;
    }
    // Sends `parts` of `m` through the session; false after saying what stopped it.
    bool send(const MouseSettings& m, unsigned parts) {
        HidLink& link = s.session().link();
        // The failure count is taken as the send starts; writesFailed compares against it after
        // the read-back.
        failuresBefore = link.writeFailures();
        const MouseSession::Report report = s.session().send(m, parts);
        // Notes go to standard error as advice. Only problems make the send fail, joined into one
        // message.
        for (const QString& note : report.notes)
            ctx.err << "x7ctl: " << note << Qt::endl;
        if (!report.ok()) {
            ctx.deviceError(report.problems.join(QStringLiteral(", ")));
            return false;
        }
        return true;
    }
    // Whether the mouse has dealt with every write sent (taken or not: the read-back says).
    bool finished() { return s.session().link().waitIdle(kWriteTimeoutMs); }
    // True when any write failed since failuresBefore was taken, whether in send or by
    // buttonCommand.
    bool writesFailed() { return s.session().link().writeFailures() != failuresBefore; }
    MouseSession& mouse() { return s.session(); }

    CliContext& ctx;
    CliSession s;
    // The zero-based profile the command edits. It starts as the applied one, or 0 when none is
    // recorded.
    int profile;
    // Set only by chooseProfile; a get never reads it.
    bool toMouse = false;
    // The link's write-failure count at the point the sends began.
    int failuresBefore = 0;
};

// ---- DPI ---------------------------------------------------------------------------------

struct SensorState {
    // The raw sensor type byte, used to look up the DPI tables.
    int type = 0;
    // Holds 8 until a read fills it.
    int stageCount = 8;
    // Raw stage codes, one per possible stage; only the first stageCount are in use.
    uint8_t codes[sensor::kStages] = {};
};

std::optional<SensorState> readSensor(Edit& e) {
    // The stages are read only when the options read worked. Otherwise the options' error is
    // carried into stages, so one check covers both reads.
    const Expected<mousereport::FunctionOptions> options = e.mouse().readFunctionOptions();
    const Expected<mousereport::DpiStages> stages =
        options ? e.mouse().readDpiStages() : options.error();
    if (!stages)
        return std::nullopt;
    SensorState st;
    st.type = options->sensorType;
    // The raw count byte is turned into a stage count by sensor::stageCount.
    st.stageCount = sensor::stageCount(stages->stageCount);
    std::copy(stages->codes.begin(), stages->codes.end(), st.codes);
    return st;
}

QString stageWord(int type, uint8_t code) {
    // The off bit wins over any DPI the rest of the code would give.
    if (code & sensor::kStageOff)
        return QStringLiteral("off");
    if (const std::optional<int> dpi = sensor::dpiFor(type, code))
        return QString::number(*dpi);
    // A code with no DPI in the sensor's table prints as "?" followed by its hex byte.
    return QStringLiteral("?%1").arg(formatHex(&code, 1));
}

int printDpi(Edit& e) {
    const std::optional<SensorState> st = readSensor(e);
    // The current stage is only asked for when the sensor read worked. So when current holds a
    // value, st does too.
    const Expected<uint8_t> current = st ? e.mouse().readCurrentDpiStage() : ReadError::Failed;
    if (!current)
        return noAnswer(e.ctx);
    const int stage = *current;
    QStringList words;
    for (int i = 0; i < st->stageCount; ++i)
        words << stageWord(st->type, st->codes[i]);
    // Prints two lines: the stage values, then the current stage number as the mouse reports it.
    e.ctx.out << words.join(u' ') << Qt::endl << "stage " << stage << Qt::endl;
    return kExitOk;
}

int dpi(CliContext& ctx) {
    // The session is made before the verb is checked, for both get and set.
    Edit e(ctx);
    const QString verb = takeVerb(ctx);
    if (verb == QLatin1String("get") && ctx.args.isEmpty()) {
        return e.s.mouse() ? printDpi(e) : kExitDevice;
    }
    const QString usage = QStringLiteral(
        "dpi takes get, or set DPI... (1 to 8 stages, off for a stage not used) [--stage N] "
        "[--profile N]");
    // chooseProfile is only called for set. When it fails it has already printed, so only
    // kExitUsage is returned.
    if (verb != QLatin1String("set") || !e.chooseProfile())
        return verb == QLatin1String("set") ? kExitUsage : ctx.usage(usage);
    bool missing = false;
    const std::optional<QString> stageText =
        takeOption(ctx.args, QStringLiteral("--stage"), &missing);
    // Once --stage is taken out, only the stage values remain, and there must be between one and
    // kStages of them.
    if (missing || ctx.args.isEmpty() || ctx.args.size() > sensor::kStages)
        return ctx.usage(usage);
    // Zero-initialised, so any stage not given is off.
    sensor::Stages values{};
    for (int i = 0; i < ctx.args.size(); ++i) {
        // "off" gives 0, and a plain "0" parses to 0 as well, so it also means off.
        bool ok = ctx.args[i] == QLatin1String("off");
        values[i] = ok ? 0 : ctx.args[i].toInt(&ok);
        // The leading-minus check refuses what toInt accepts but a DPI is not, such as "-0".
        if (!ok || values[i] < 0 || ctx.args[i].startsWith(u'-'))
            return ctx.usage(QStringLiteral("dpi set: \"%1\" is not a DPI value").arg(ctx.args[i]));
    }
    if (!sensor::anyOn(values))
        return ctx.usage(QStringLiteral("dpi set: at least one stage must be on"));
    // The mouse is needed even when the edited profile is not on it, because the sensor type
    // decides which DPI values exist.
    if (!e.s.mouse())
        return kExitDevice;
    const std::optional<SensorState> st = readSensor(e);
    if (!st)
        return noAnswer(ctx);
    // Every stage that is on must have a code for this sensor. The message names the sensor, or
    // "unknown" when no table matches, and lists the values it takes.
    for (int v : values)
        if (v > 0 && !sensor::codeFor(st->type, v)) {
            const sensor::Table* t = sensor::table(st->type);
            return ctx.usage(QStringLiteral("dpi set: the mouse's sensor (%1) cannot take %2 DPI; "
                                            "it takes %3")
                                 .arg(QLatin1String(t ? t->name : "unknown"))
                                 .arg(v)
                                 .arg(joined(sensor::values(st->type))));
        }
    MouseSettings m = e.settings();
    // The new values replace the stored stage list whole.
    m.storedDpi = values;
    // parts is what is stored in the profile and sent is what goes to the mouse. The stage bit
    // joins both whenever the current stage changes.
    unsigned parts = MouseSettings::Dpi;
    unsigned sent = MouseSettings::Dpi;
    if (stageText) {
        bool ok = false;
        const int stage = stageText->toInt(&ok);
        // Example: "dpi set 800 1600 --stage 3" is refused, because stage 3 was not given and so
        // is off.
        if (!ok || stage < 1 || stage > st->stageCount || values[stage - 1] == 0)
            return ctx.usage(
                QStringLiteral("--stage takes a stage that is on, 1 to %1").arg(st->stageCount));
        m.stage = stage;
        parts |= MouseSettings::Stage;
        sent |= MouseSettings::Stage;
    } else if (const int kept = m.stageIndexFor(st->type, st->stageCount) + 1; kept != m.stage) {
        // The current stage was turned off (or never stored): the nearest one below that is on
        // becomes current, as the sensor page makes it, rather than leaving a stage that is off.
        m.stage = kept;
        parts |= MouseSettings::Stage;
        sent |= MouseSettings::Stage;
    }
    // Stored before anything is sent, so the mouse never holds a value that no profile records.
    if (!e.store(m, parts))
        return kExitDevice;
    if (!e.toMouse)
        return e.storedOnly();
    if (!e.send(m, sent))
        return kExitDevice;
    if (!e.finished())
        return noAnswer(ctx);
    // Works out the codes the mouse should now hold from the settings for this sensor type, to
    // compare with a fresh read.
    const auto codes = sensor::codes(st->type, m.dpiFor(st->type));
    const std::optional<SensorState> back = readSensor(e);
    if (!back)
        return notReadBack(ctx, e.writesFailed());
    // Only as many codes as sensor::codes returns are compared.
    if (!std::equal(codes.begin(), codes.end(), back->codes))
        return ctx.deviceError(QStringLiteral("the device did not keep the DPI stages"));
    // Prints by reading the mouse again, so the output is what the device holds.
    return printDpi(e);
}

// ---- report rate ---------------------------------------------------------------------------

int printRate(Edit& e, std::optional<uint8_t> expected) {
    // expected is empty for a get, and holds the sent code after a set.
    CliContext& ctx = e.ctx;
    const Expected<uint8_t> read = e.mouse().readReportRate();
    if (!read)
        return expected ? notReadBack(ctx, e.writesFailed()) : noAnswer(ctx);
    const uint8_t value = *read;
    if (expected && value != *expected)
        return ctx.deviceError(QStringLiteral("the device did not keep the rate"));
    // A byte with an exact rate prints in Hz; any other prints as hex.
    if (const std::optional<int> hz = rate::exactHzFor(value))
        ctx.out << *hz << " Hz" << Qt::endl;
    else
        ctx.out << "unknown rate byte " << formatHex(&value, 1) << Qt::endl;
    return kExitOk;
}

int rateCommand(CliContext& ctx) {
    Edit e(ctx);
    const QString verb = takeVerb(ctx);
    if (verb == QLatin1String("get") && ctx.args.isEmpty()) {
        return e.s.mouse() ? printRate(e, std::nullopt) : kExitDevice;
    }
    if (verb != QLatin1String("set"))
        return ctx.usage(QStringLiteral("rate takes get, or set HZ [--profile N]"));
    if (!e.chooseProfile())
        return kExitUsage;
    // The known rates, collected for the error message.
    std::vector<int> rates;
    for (const rate::Entry& r : rate::table())
        rates.push_back(r.hz);
    QString text = ctx.args.size() == 1 ? ctx.args.first() : QString();
    // A unit is accepted: "1000Hz" and "1000 hz" both read as 1000 once "Hz" is removed
    // case-insensitively and the text trimmed.
    text.remove(QStringLiteral("Hz"), Qt::CaseInsensitive);
    bool ok = false;
    const int hz = text.trimmed().toInt(&ok);
    // Only rates the table has a code for are taken. Anything else, including more than one
    // argument, is refused.
    const std::optional<uint8_t> code = ok ? rate::codeFor(hz) : std::nullopt;
    if (!code)
        return ctx.usage(QStringLiteral("rate set: the mouse takes %1 Hz, not %2")
                             .arg(joined(rates), ctx.args.join(u' ')));
    MouseSettings m = e.settings();
    m.rateHz = hz;
    if (!e.store(m, MouseSettings::Rate))
        return kExitDevice;
    if (!e.toMouse)
        return e.storedOnly();
    // Here the mouse is needed only when it holds the profile, since the rate table does not
    // depend on the device.
    if (!e.s.mouse())
        return kExitDevice;
    if (!e.send(m, MouseSettings::Rate))
        return kExitDevice;
    if (!e.finished())
        return noAnswer(ctx);
    // The read-back must equal the code that was sent.
    return printRate(e, code);
}

// ---- lighting ------------------------------------------------------------------------------

QString lightingWords(const lighting::Setting& s) {
    // Renders a setting in the form the lighting set command takes, such as "NAME --brightness 5"
    // for an effect that uses brightness only.
    const lighting::EffectInfo* info = lighting::infoOf(s.effect);
    QString words = QLatin1String(info->name);
    if (info->usesBrightness)
        words += QStringLiteral(" --brightness %1").arg(s.brightness);
    if (info->usesSpeed)
        words += QStringLiteral(" --speed %1").arg(s.speed);
    return words;
}

int printLighting(Edit& e, const std::optional<lighting::Setting>& expected) {
    const Expected<mousereport::Lighting> read = e.mouse().readLighting();
    if (!read)
        return expected ? notReadBack(e.ctx, e.writesFailed()) : noAnswer(e.ctx);
    // Only the effect byte and option1 are compared with what was sent.
    const uint8_t effect = read->effect, option1 = read->option1;
    if (expected &&
        (effect != static_cast<uchar>(expected->effect) || option1 != lighting::option1(*expected)))
        return e.ctx.deviceError(QStringLiteral("the device did not keep the lighting"));
    // The profile's stored lighting is handed to fromDevice along with the two bytes read.
    const MouseSettings m = e.settings();
    e.ctx.out << lightingWords(lighting::fromDevice(effect, option1, m.light)) << Qt::endl;
    return kExitOk;
}

int lightingCommand(CliContext& ctx) {
    Edit e(ctx);
    const QString verb = takeVerb(ctx);
    if (verb == QLatin1String("get") && ctx.args.isEmpty()) {
        return e.s.mouse() ? printLighting(e, std::nullopt) : kExitDevice;
    }
    // Effect names, collected for the usage message.
    QStringList names;
    for (const lighting::EffectInfo& info : lighting::effects())
        names << QLatin1String(info.name);
    const QString usage = QStringLiteral(
                              "lighting takes get, or set EFFECT [--brightness 0-7] [--speed "
                              "0-7] [--profile N]; the effects are %1")
                              .arg(names.join(QStringLiteral(", ")));
    if (verb != QLatin1String("set"))
        return ctx.usage(usage);
    if (!e.chooseProfile())
        return kExitUsage;
    MouseSettings m = e.settings();
    // Each option writes through a pointer into m.light, and an absent option keeps the profile's
    // stored value. Example: "--speed 9" is past kPositionMax and refused, and a bare --speed with
    // no value fails through missing.
    for (const auto& [option, position] :
         {std::pair{QStringLiteral("--brightness"), &m.light.brightness},
          std::pair{QStringLiteral("--speed"), &m.light.speed}}) {
        bool missing = false;
        const std::optional<QString> text = takeOption(ctx.args, option, &missing);
        bool ok = !missing;
        const int p = text ? text->toInt(&ok) : *position;
        if (!ok || p < 0 || p > lighting::kPositionMax)
            return ctx.usage(QStringLiteral("%1 takes a position from 0 to 7").arg(option));
        *position = p;
    }
    // The options are taken first, so exactly the effect name must remain.
    const std::optional<lighting::Effect> effect =
        ctx.args.size() == 1 ? lighting::effectNamed(ctx.args.first()) : std::nullopt;
    if (!effect)
        return ctx.usage(usage);
    m.light.effect = *effect;
    if (!e.store(m, MouseSettings::Lighting))
        return kExitDevice;
    if (!e.toMouse)
        return e.storedOnly();
    if (!e.s.mouse())
        return kExitDevice;
    if (!e.send(m, MouseSettings::Lighting))
        return kExitDevice;
    if (!e.finished())
        return noAnswer(ctx);
    // Reads the lighting back and checks it against the setting just stored.
    return printLighting(e, m.light);
}

// ---- buttons -------------------------------------------------------------------------------

QString buttonLine(MacroLibrary& macros, int button, const buttons::KeyCode& code) {
    // macroSlot is one-based, while the library's macroAt takes a zero-based index.
    const buttons::Assignment a = buttons::decode(code);
    const QString macro =
        a.kind == buttons::Kind::Macro ? macros.macroAt(a.macroSlot - 1) : QString();
    return QStringLiteral("%1: %2").arg(button + 1).arg(buttons::describeLine(a, macro));
}

// Each button has four bytes: button b sits at bytes 4b to 4b+3, so button 3 (index 2) is bytes 8
// to 11.
std::optional<buttons::Matrix> readMatrix(Edit& e) {
    const Expected<mousereport::KeyMatrix> read = e.mouse().readKeyMatrix();
    if (!read)
        return std::nullopt;
    const mousereport::KeyMatrix& bytes = *read;
    buttons::Matrix m;
    for (int b = 0; b < buttons::kButtons; ++b)
        m[b] = {bytes[4 * b], bytes[4 * b + 1], bytes[4 * b + 2], bytes[4 * b + 3]};
    return m;
}

// Turns a one-based button number into an index. On a bad number it prints the usage message and
// returns nullopt.
std::optional<int> buttonNumber(CliContext& ctx, const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > buttons::kButtons) {
        ctx.usage(QStringLiteral("buttons are numbered 1 to 16"));
        return std::nullopt;
    }
    return n - 1;
}

int buttonCommand(CliContext& ctx) {
    Edit e(ctx);
    const QString verb = takeVerb(ctx);
    if (verb == QLatin1String("get") && ctx.args.size() <= 1) {
        std::optional<int> only;
        // A single button number narrows the output to that button; the assignment inside the
        // condition keeps it.
        if (!ctx.args.isEmpty() && !(only = buttonNumber(ctx, ctx.args.first())))
            return kExitUsage;
        if (!e.s.mouse())
            return kExitDevice;
        const std::optional<buttons::Matrix> m = readMatrix(e);
        if (!m)
            return noAnswer(ctx);
        for (int b = 0; b < buttons::kButtons; ++b)
            if (!only || *only == b)
                ctx.out << buttonLine(e.s.macros, b, (*m)[b]) << Qt::endl;
        return kExitOk;
    }
    // A set needs the button number and at least one action word.
    if (verb != QLatin1String("set") || ctx.args.size() < 2)
        return ctx.usage(QStringLiteral(
            "button takes get [N], or set N ACTION... [--profile N]; ACTION is key NAME, combo "
            "MODIFIER... KEY [KEY], media NAME, mouse left|right|middle|back|forward|"
            "triple-click|scroll-up|scroll-down, dpi +|-|switch, macro NAME [--mode "
            "times|repeat|held] [--count N], fire [BUTTON|KEY] [--speed 0-7] [--shots N], gun "
            "loop|two|three, light, off or raw B0 B1 B2 B3"));
    // --profile is taken out first, so it may stand anywhere among the action words.
    if (!e.chooseProfile())
        return kExitUsage;
    const std::optional<int> button = buttonNumber(ctx, ctx.args.takeFirst());
    if (!button)
        return kExitUsage;
    QString why;
    const std::optional<buttons::Parsed> parsed = buttons::parse(ctx.args, &why);
    if (!parsed)
        return ctx.usage(QStringLiteral("button set: ") + why);
    MouseSettings m = e.settings();
    buttons::Assignment a = parsed->assignment;
    // Checked before a macro takes a slot, so a refused set changes nothing.
    buttons::Matrix after = m.keys;
    after[*button] = buttons::encode(a);
    // Refused only when this set removes the last left click. A matrix that already had none may
    // still be edited.
    if (buttons::hasLeftClick(m.keys) && !buttons::hasLeftClick(after))
        return ctx.usage(QStringLiteral("button set: button %1 is the last left click; give "
                                        "another button \"mouse left\" first")
                             .arg(*button + 1));
    if (a.kind == buttons::Kind::Macro) {
        if (!MacroLibrary::isValidName(parsed->macroName) || !e.s.macros.exists(parsed->macroName))
            return ctx.usage(
                QStringLiteral("button set: there is no macro \"%1\"").arg(parsed->macroName));
        // The macro slots are shared by all profiles, so every profile's buttons are gathered. The
        // edited profile contributes its in-memory keys from before this change.
        std::vector<buttons::Matrix> everyProfile;
        for (int p = 0; p < ProfileStore::kProfileCount; ++p)
            everyProfile.push_back(p == e.profile ? m.keys
                                                  : MouseSettings::read([&](const QString& key) {
                                                        return e.s.profiles.valueOf(p, key);
                                                    }).keys);
        const MacroLibrary::Config held = e.s.macros.configOf(parsed->macroName);
        // held.index is the slot the macro sits on, below zero when it is on none. It is passed
        // one-based, so -1 becomes 0.
        const std::optional<int> slot =
            buttons::macroSlotFor(held.index + 1, everyProfile, e.profile, *button);
        if (!slot)
            return ctx.usage(
                QStringLiteral("button set: all twelve macro slots of the mouse are "
                               "in use by other buttons"));
        a.macroSlot = *slot;
        // A --count given on the command line wins; otherwise the count stored with the macro is
        // used.
        const int count = parsed->macroCount >= 0 ? parsed->macroCount : held.repeat;
        // placeOnSlot takes the zero-based slot.
        if (QString error; !e.s.macros.placeOnSlot(parsed->macroName, *slot - 1, count, &error))
            return ctx.deviceError(
                QStringLiteral("the macro could not be put on slot %1: %2").arg(*slot).arg(error));
    }
    m.keys[*button] = buttons::encode(a);
    if (!e.store(m, MouseSettings::Buttons))
        return kExitDevice;
    if (!e.toMouse)
        return e.storedOnly();
    if (!e.s.mouse())
        return kExitDevice;
    // The count is taken before the macro goes out, so failed macro writes count as well.
    e.failuresBefore = e.s.session().link().writeFailures();
    if (a.kind == buttons::Kind::Macro)
        e.s.session().sendMacro(a.macroSlot, parsed->macroName);
    // send() resets failuresBefore to the count at its own start. The earlier value is restored
    // after it, so writesFailed covers the macro writes too.
    const int failuresBefore = e.failuresBefore;
    if (!e.send(m, MouseSettings::Buttons))
        return kExitDevice;
    e.failuresBefore = failuresBefore;
    if (!e.finished())
        return noAnswer(ctx);
    const std::optional<buttons::Matrix> back = readMatrix(e);
    if (!back)
        return notReadBack(ctx, e.writesFailed());
    // The normal matrix as it went: a gun switch's loop byte is set in it too.
    std::array<keymatrix::GunTrigger, keymatrix::kGunSlots> triggers;
    // The normal matrix is rebuilt the way it is sent, so bytes the build adds, such as a gun
    // switch's loop byte, match the read-back.
    const keymatrix::Matrix sent =
        keymatrix::buildMatrices(keymatrix::fromKeys(m.keys), triggers).front().bytes;
    // Every button is compared, not just the one edited.
    for (int b = 0; b < buttons::kButtons; ++b)
        if ((*back)[b] !=
            buttons::KeyCode{sent[4 * b], sent[4 * b + 1], sent[4 * b + 2], sent[4 * b + 3]})
            return ctx.deviceError(QStringLiteral("the device did not keep the buttons"));
    // The line printed is decoded from what the mouse returned.
    ctx.out << buttonLine(e.s.macros, *button, (*back)[*button]) << Qt::endl;
    return kExitOk;
}

// ---- raw ---------------------------------------------------------------------------------

int keymatrix(CliContext& ctx) {
    // Only the exact form "keymatrix get" is accepted.
    if (ctx.args != QStringList{QStringLiteral("get")})
        return ctx.usage(QStringLiteral("keymatrix takes get"));
    CliSession s(ctx);
    if (!s.mouse())
        return kExitDevice;
    const Expected<mousereport::KeyMatrix> matrix = s.session().readKeyMatrix();
    if (!matrix)
        return noAnswer(ctx);
    // Prints the whole matrix as one hex line, four bytes per button.
    ctx.out << formatHex(matrix->data(), int(matrix->size())) << Qt::endl;
    return kExitOk;
}

int options(CliContext& ctx) {
    if (ctx.args != QStringList{QStringLiteral("get")})
        return ctx.usage(QStringLiteral("options takes get"));
    CliSession s(ctx);
    if (!s.mouse())
        return kExitDevice;
    const Expected<mousereport::FunctionOptions> o = s.session().readFunctionOptions();
    if (!o)
        return noAnswer(ctx);
    // Printed in this fixed order: sensor type, rate, option1, option2.
    const uint8_t b[4] = {o->sensorType, o->rate, o->option1, o->option2};
    ctx.out << formatHex(b, sizeof b) << Qt::endl;
    return kExitOk;
}

// Registers all six commands from one array when it is initialised.
const CliRegistration regs[] = {
    {"dpi",
     "dpi get | set DPI... [--stage N] [--profile N]  the DPI of each stage and the current one",
     dpi},
    {"rate", "rate get | set HZ [--profile N]  the report rate: 125, 250, 500 or 1000 Hz",
     rateCommand},
    {"lighting",
     "lighting get | set EFFECT [--brightness N] [--speed N] [--profile N]  the light effect",
     lightingCommand},
    {"button", "button get [N] | set N ACTION... [--profile N]  what each of the 16 buttons does",
     buttonCommand},
    {"keymatrix", "keymatrix get              the normal key matrix: 16 buttons of 4 bytes",
     keymatrix},
    {"options", "options get                the four option bytes", options},
};

}  // namespace
