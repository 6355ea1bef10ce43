/*
 * Holds the command list of each device kind and answers lookups against it. commands() builds
 * each list once: the device's own rows followed by the rows both kinds share. find() scans that
 * list in order, and every other function goes through it, so an unknown code gives 0 from
 * payloadLength, null from settingOf and false from settles. A payload length comes from the row
 * itself, or, for the two variable kinds, from the frame's parameters.
 */
#include "CommandTable.h"

namespace commandtable {

namespace {
// Short alias so the many fixed-length rows stay on one line each.
constexpr Payload F = Payload::Fixed;

// Both devices take these alike.
const std::vector<Command> kShared = {
    {0x01, "set report rate", true, F, 0},        {0x02, "set current profile", false, F, 0},
    {0x04, "set button sensitivity", true, F, 0}, {0x00, "echo", false, F, 0},
    {0x81, "get report rate", false, F, 0},       {0x82, "get current profile", false, F, 0},
    {0x83, "get options", false, F, 0},           {0x84, "get button sensitivity", false, F, 0},
};

// The device's own rows come first and the shared rows are appended after them. Because find()
// returns the first match, an own row would win over a shared row with the same code.
std::vector<Command> withShared(std::vector<Command> own) {
    own.insert(own.end(), kShared.begin(), kShared.end());
    return own;
}
}  // namespace

const std::vector<Command>& commands(DeviceKind kind) {
    // Function-local statics, so each list is built on the first call and initialised only once,
    // even with several threads.
    static const std::vector<Command> mouse = withShared({
        {0x03, "set function option", true, F, 0},
        {0x07, "set LED instruct function", false, F, 0},
        {0x0B, "set current DPI stage", true, F, 0},
        {0x0D, "set RGB LED effect", true, F, 0},
        {0x10, "set indicator colours", true, Payload::FromP2, 24},
        {0x11, "set DPI stages", true, F, 8},
        {0x12, "set key matrix", true, F, 64},
        {0x13, "set macro", true, F, 128},
        {0x87, "get LED instruct function", false, F, 0},
        {0x8B, "get current DPI stage", false, F, 0},
        {0x8D, "get RGB LED effect", false, F, 0},
        {0x90, "get indicator colours", false, Payload::ColorsP1, 24},
        {0x91, "get DPI stages", false, F, 8},
        {0x92, "get key matrix", false, F, 64},
        {0x93, "get macro", false, F, 128},
    });
    static const std::vector<Command> keyboard = withShared({
        {0x03, "set keyboard option", false, F, 0},
        {0x07, "set control indicator light", false, F, 0},
        {0x08, "set LED type", true, F, 0},
        {0x09, "set keyboard mode", true, F, 0},
        {0x0D, "set key matrix", true, F, 512},
        {0x0E, "set keys on or off", true, F, 21},
        {0x11, "set macro", true, F, 192},
        {0x12, "set user picture", true, F, 512},
        {0x13, "set recovery data", false, F, 0},
        {0x14, "set colour", false, F, 0},
        {0x80, "get firmware version", false, F, 0},
        {0x88, "get LED type", false, F, 0},
        {0x89, "get keyboard mode", false, F, 0},
        {0x8D, "get key matrix", false, F, 512},
        {0x8E, "get keys on or off", false, F, 21},
        {0x91, "get macro", false, F, 192},
        {0x92, "get user picture", false, F, 512},
        {0x94, "get colour", false, F, 0},
    });
    // Any kind other than Mouse gets the keyboard list.
    return kind == DeviceKind::Mouse ? mouse : keyboard;
}

const Command* find(DeviceKind kind, uint8_t code) {
    for (const Command& c : commands(kind))
        if (c.code == code)
            return &c;
    return nullptr;
}

int payloadLength(DeviceKind kind, uint8_t code, const Params& params) {
    const Command* c = find(kind, code);
    if (!c)
        return 0;
    // Only the row's payload kind decides how the length is found; the parameters matter only for
    // the two variable kinds.
    switch (c->payload) {
        case Payload::Fixed:
            return c->length;
        case Payload::FromP2:
            // P2 is taken as sent. For example, P2 = 4 gives 4 bytes and P2 = 24 gives 24.
            return params[1];
        case Payload::ColorsP1:
            // P1 = 2 gives 4 bytes; any other P1 gives 24, e.g. P1 = 0 gives 24.
            return params[0] == 2 ? 4 : 24;
    }
    // Reached only by a value outside the three enumerators.
    return 0;
}

const char* settingOf(DeviceKind kind, uint8_t code) {
    struct Row {
        uint8_t code;
        const char* setting;
    };
    // The press-gun switch travels in the option and sensitivity commands.
    static const Row mouse[] = {
        {0x01, "reportRate"}, {0x02, "profile"},  {0x03, "pressGun"}, {0x04, "pressGun"},
        {0x07, "lighting"},   {0x0B, "dpiStage"}, {0x0D, "lighting"}, {0x10, "indicatorColors"},
        {0x11, "dpiStages"},  {0x12, "buttons"},  {0x13, "macro"},
    };
    const Command* c = find(kind, code);
    // Reads (0x80 and up) and the echo (0x00) carry no setting. A code missing from the device's
    // command list gives null before any name is looked up.
    if (!c || code >= 0x80 || code == 0x00)
        return nullptr;
    if (kind != DeviceKind::Mouse)
        return code == 0x01 ? "reportRate" : code == 0x11 ? "macro" : "keyboard";
    // The rows cover every write in the mouse list, so a known mouse write always finds its
    // setting here.
    for (const Row& r : mouse)
        if (r.code == code)
            return r.setting;
    return nullptr;
}

bool settles(DeviceKind kind, uint8_t code) {
    const Command* c = find(kind, code);
    // False for an unknown code, so a caller never waits for a ready report on a command the
    // device does not take.
    return c && c->settle;
}

}  // namespace commandtable
