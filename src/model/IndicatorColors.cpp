/*
 * Converts the DPI indicator's stage colours between three forms: the profile's stored lists, the
 * in-memory `StageColors` and `PaletteIds` arrays, and the 24-byte block the colour command
 * carries. `rgbBlock` and `paletteBlock` first lay the values out in list order and then hand them
 * to `block`, which rotates RGB triples or packs palette ids. `rgbFromBlock` and `idsFromBlock`
 * undo that layout for what the mouse answers. The stored-list readers refuse a list of the wrong
 * length and clamp each item into its byte range.
 */
#include "IndicatorColors.h"

#include <algorithm>

namespace colors {

namespace {
// Rounds to the nearest integer, then clamps into 0..hi: 300 with hi 255 gives 255, and -2.4 gives
// 0.
uint8_t storedByte(const QVariant& v, int hi) {
    return static_cast<uint8_t>(std::clamp(qRound(v.toDouble()), 0, hi));
}
}  // namespace

const StageColors& defaultRgb() {
    static const StageColors c{{{255, 0, 0},
                                {0, 0, 255},
                                {0, 255, 0},
                                {255, 0, 255},
                                {255, 255, 0},
                                {0, 255, 255},
                                {255, 255, 255},
                                {0, 0, 0}}};
    return c;
}

const PaletteIds& defaultIds() {
    // Stage k shows palette entry k.
    static const PaletteIds ids{0, 1, 2, 3, 4, 5, 6, 7};
    return ids;
}

const StageColors& palette() {
    static const StageColors c{{{255, 0, 0},
                                {0, 255, 0},
                                {0, 0, 255},
                                {255, 0, 255},
                                {0, 255, 255},
                                {255, 255, 0},
                                {255, 255, 255},
                                {255, 127, 0}}};
    return c;
}

Block block(uint8_t type, const Block& values) {
    Block out = values;
    if (type == kTypePalette) {
        // Stage 2k goes in the low nibble and stage 2k+1 in the high one, so ids 1 and 2 make byte
        // 0x21. Bytes 4..23 keep the values as given.
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<uint8_t>((values[2 * k + 1] << 4) | (values[2 * k] & 0x0F));
        return out;
    }
    // Type 0 is not above `kTypeRgb`, so it takes the same rotation as RGB.
    if (type > kTypeRgb)
        return out;  // no layout known for other types: sent as given
    for (int k = 0; k < kStages; ++k) {
        // Each triple R, G, B goes out as B, R, G: 10, 20, 30 becomes 30, 10, 20.
        out[3 * k] = values[3 * k + 2];
        out[3 * k + 1] = values[3 * k];
        out[3 * k + 2] = values[3 * k + 1];
    }
    return out;
}

Block rgbBlock(const StageColors& rgb) {
    Block values{};
    for (int k = 0; k < kStages; ++k) {
        values[3 * k] = rgb[k].r;
        values[3 * k + 1] = rgb[k].g;
        values[3 * k + 2] = rgb[k].b;
    }
    return block(kTypeRgb, values);
}

Block paletteBlock(const PaletteIds& ids) {
    Block values{};
    std::copy(ids.begin(), ids.end(), values.begin());
    return block(kTypePalette, values);
}

StageColors rgbFromBlock(const Block& b) {
    StageColors rgb;
    for (int k = 0; k < kStages; ++k)
        rgb[k] = {b[3 * k + 1], b[3 * k + 2], b[3 * k]};
    return rgb;
}

PaletteIds idsFromBlock(const Block& b) {
    PaletteIds ids;
    for (int k = 0; k < 4; ++k) {
        // The low nibble gives the even stage and the high nibble the odd one, so 0x21 gives ids 1
        // and 2.
        ids[2 * k] = b[k] & 0x0F;
        ids[2 * k + 1] = b[k] >> 4;
    }
    return ids;
}

std::optional<StageColors> rgbFromStored(const QVariantList& stored) {
    if (stored.size() != 3 * kStages)
        return std::nullopt;
    StageColors rgb;
    for (int k = 0; k < kStages; ++k)
        rgb[k] = {storedByte(stored[3 * k], 255), storedByte(stored[3 * k + 1], 255),
                  storedByte(stored[3 * k + 2], 255)};
    return rgb;
}

std::optional<PaletteIds> idsFromStored(const QVariantList& stored) {
    if (stored.size() != kStages)
        return std::nullopt;
    PaletteIds ids;
    for (int k = 0; k < kStages; ++k)
        ids[k] = storedByte(stored[k], kStages - 1);
    return ids;
}

QVariantList toStored(const StageColors& rgb) {
    QVariantList out;
    for (const Rgb& c : rgb)
        out << int(c.r) << int(c.g) << int(c.b);
    return out;
}

QVariantList toStored(const PaletteIds& ids) {
    QVariantList out;
    for (uint8_t id : ids)
        out << int(id);
    return out;
}

}  // namespace colors
