#pragma once

#include <QString>
#include <QVariant>

// Every key a profile (modules/setting/p1.bin ... p10.bin, pD.bin) holds, with the value a
// reader takes when the key is missing. A key is spelled here and nowhere else.
namespace ProfileKeys {

struct Key {
    const char* name;    // "group/key" as QSettings takes it
    int missing;         // what a page's getter answers when the profile lacks it
    int factoryMissing;  // what the page defaults answer when pD.bin lacks it
    QString path() const { return QString::fromLatin1(name); }
};

// Mouse: the sensor page.
inline constexpr Key kReportRate{"sensor/reportRate_X7", 0, 2};
inline constexpr Key kCursorSpeed{"sensor/cursorSpeed_X7", 0, 5};
inline constexpr Key kScrollLines{"sensor/verticalScrollLines_X7", 0, 2};
inline constexpr Key kDoubleClickSpeed{"sensor/doubleClickSpeed_X7", 0, 5};
inline constexpr Key kDpiStage{"sensor/stage_X7", 0, 2};
inline constexpr Key kDpiValues{"sensor/dpi_X7", 0, 0};  // a list: missing reads as empty
// Mouse: the lighting page and the buttons.
inline constexpr Key kLedEffect{"color_X7/ledEffect", 0, 0};        // a list
inline constexpr Key kScrollSwap{"keydefine_X7/scrollswap", 0, 0};  // a flag, missing false
// Keyboard.
inline constexpr Key kKeyboardLedType{"color/ledType", 0, 0};  // a list

// The mouse's colour lists by type (0 indicator stages, 1 and 2 the sensor page's).
QString mouseColor(int type);
// The definition of mouse button 0 ... 15 and of keyboard key 0 ... 125.
QString mouseButton(int button);
QString keyboardKey(int key);
QString keyboardColor(int index);
QString userPicture(int index);

}  // namespace ProfileKeys
