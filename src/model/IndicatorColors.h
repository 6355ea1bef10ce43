#pragma once

#include <QVariantList>
#include <array>
#include <cstdint>
#include <optional>

// The colours of the DPI indicator, one per stage: RGB on most mice, an id of an eight-colour
// palette on mice whose logo light has a fixed palette.
namespace colors {

constexpr int kStages = 8;
// Colour types of the colour command: the lighting page's own stage list, RGB, palette ids.
constexpr uint8_t kTypeLighting = 0;
constexpr uint8_t kTypeRgb = 1;
constexpr uint8_t kTypePalette = 2;
constexpr int kBlockBytes = 24;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
using StageColors = std::array<Rgb, kStages>;
using PaletteIds = std::array<uint8_t, kStages>;
using Block = std::array<uint8_t, kBlockBytes>;

// What the colour group shows before a profile says otherwise.
const StageColors& defaultRgb();
const PaletteIds& defaultIds();
// The fixed palette, by id.
const StageColors& palette();

// The block the colour command carries for values as the profile lists them (24 for RGB, 8
// ids): RGB triples go rotated (R, G, B becomes B, R, G), palette ids packed as nibble pairs
// (stage 2k+1 high, 2k low) into bytes 0..3, of which the command sends only those four.
Block block(uint8_t type, const Block& values);
Block rgbBlock(const StageColors& rgb);
Block paletteBlock(const PaletteIds& ids);
// The inverse, for what the mouse answers.
StageColors rgbFromBlock(const Block& block);
PaletteIds idsFromBlock(const Block& block);

// The profile's lists: 24 values (R, G, B per stage) and 8 ids; nothing unless complete.
std::optional<StageColors> rgbFromStored(const QVariantList& stored);
std::optional<PaletteIds> idsFromStored(const QVariantList& stored);
QVariantList toStored(const StageColors& rgb);
QVariantList toStored(const PaletteIds& ids);

}  // namespace colors
