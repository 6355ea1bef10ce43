/*
 * Reads and writes the window's settings as one positional QVariantList. The Place enum fixes each
 * value's index. fromList reads each place through numberOr, flag or textAt, each with a built-in
 * fallback and a range. toList streams the values in enum order without naming places, so a new
 * place has to go into both functions at the matching position.
 */
#include "AppSettings.h"

#include "ListValues.h"

using listvalues::flag;
using listvalues::numberOr;

namespace {

// Places in the list.
enum Place {
    kVersionAt = 0,
    kSkinAt = 1,
    // The file says "off": 0 (or nothing) is on.
    kSoundOffAt = 2,
    kAnimationOffAt = 3,
    kLanguageAt = 4,
    kCustomBackgroundAt = 5,
    kBackgroundSourceAt = 6,
    kLargerTextAt = 7,
    // Seven colours, three values each.
    kTextColorsAt = 8,
    // With seven colours this is 8 + 3 × 7 = 29, so brightness sits at 30 and the web address at
    // 31, and toList writes 32 values.
    kTextColorIndexAt = kTextColorsAt + 3 * AppSettings::kTextColors,
    kBrightnessAt,
    kWebAddressAt,
};

// A text of the list; nothing when the place holds nothing.
std::optional<QString> textAt(const QVariantList& l, int at) {
    const QVariant v = l.value(at);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

}  // namespace

QString AppSettings::defaultWebAddress() {
    return QStringLiteral("https://example.org/x7");
}

std::optional<AppSettings> AppSettings::fromList(const QVariantList& l) {
    if (l.isEmpty())
        return std::nullopt;
    AppSettings s;
    s.skin = numberOr(l.value(kSkinAt), kSkinMin, kSkinMin, kSkinMax);
    // The flag is inverted: a stored 1 reads as off, and a missing value falls back to 0, which is
    // on.
    s.soundOn = numberOr(l.value(kSoundOffAt), 0, 0, 1) == 0;
    s.animationOn = numberOr(l.value(kAnimationOffAt), 0, 0, 1) == 0;
    s.language = numberOr(l.value(kLanguageAt), 0, 0, kLanguageMax);
    s.backgroundSource = textAt(l, kBackgroundSourceAt).value_or(QString());
    // The source is read first, so a set custom-background flag without a picture reads as no
    // custom background.
    s.customBackground = flag(l.value(kCustomBackgroundAt)) && !s.backgroundSource.isEmpty();
    s.largerText = numberOr(l.value(kLargerTextAt), 0, 0, 1) == 1;
    // Channel c of colour k sits at 8 + 3k + c. For example, the third channel of colour 2 is at 8
    // + 6 + 2 = 16. Each channel falls back to its own built-in value.
    for (int k = 0; k < kTextColors; ++k)
        for (int c = 0; c < 3; ++c)
            s.textColors[k][c] =
                numberOr(l.value(kTextColorsAt + 3 * k + c), kDefaultTextColors[k][c], 0, 255);
    s.textColorIndex = numberOr(l.value(kTextColorIndexAt), 0, 0, kTextColors - 1);
    s.brightness = numberOr(l.value(kBrightnessAt), kBrightnessMax, 0, kBrightnessMax);
    const QString web = textAt(l, kWebAddressAt).value_or(QString());
    // An empty or missing address falls back to the built-in one, so a read address is never
    // empty.
    s.webAddress = web.isEmpty() ? defaultWebAddress() : web;
    return s;
}

QVariantList AppSettings::toList() const {
    QVariantList l;
    // kVersion goes first to fill kVersionAt; fromList never reads that place.
    l << kVersion << skin << (soundOn ? 0 : 1) << (animationOn ? 0 : 1) << language
      << customBackground << backgroundSource << (largerText ? 1 : 0);
    for (const Rgb& rgb : textColors)
        for (int c : rgb)
            l << c;
    l << textColorIndex << brightness << webAddress;
    return l;
}
