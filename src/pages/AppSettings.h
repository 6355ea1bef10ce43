#pragma once

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

// The window's own settings, as the options panel edits them, and their places in the
// configuration file's positional list. The one definition of that list and of the built-in
// values: a configuration that stores nothing, or a value that does not read, gives these.
struct AppSettings {
    using Rgb = std::array<int, 3>;
    static constexpr int kTextColors = 7;
    using TextColors = std::array<Rgb, kTextColors>;

    // The list's layout version, written into every list saved.
    static constexpr int kVersion = 1;
    static constexpr int kSkinMin = 1;
    static constexpr int kSkinMax = 5;
    // Positions in the language list go up to this (the file keeps the language's code).
    static constexpr int kLanguageMax = 999;
    static constexpr int kBrightnessMax = 7;
    static constexpr TextColors kDefaultTextColors{{{0, 255, 255},
                                                    {255, 200, 150},
                                                    {255, 180, 0},
                                                    {200, 200, 100},
                                                    {200, 170, 255},
                                                    {255, 180, 180},
                                                    {160, 190, 160}}};
    static QString defaultWebAddress();

    int skin = kSkinMin;
    bool soundOn = true;
    bool animationOn = true;
    // A position in the sorted list of installed languages.
    int language = 0;
    bool customBackground = false;
    // The background picture as a URL; without one there is no custom background.
    QString backgroundSource;
    bool largerText = false;
    TextColors textColors = kDefaultTextColors;
    int textColorIndex = 0;
    int brightness = kBrightnessMax;
    QString webAddress = defaultWebAddress();

    // Nothing for an empty list: no configuration is stored. A value that is missing, not a
    // whole number or out of its range reads as the built-in one.
    static std::optional<AppSettings> fromList(const QVariantList& list);
    // The list as the configuration file keeps it, in the current layout version (the
    // version a list was written in changes nothing in how it reads).
    QVariantList toList() const;
};
