#pragma once

#include <QVariantList>

// What the sensor page's object stands on, in the terms the profile and the device commands
// use: what the mouse says of itself, what the current profile keeps, the factory values, and
// the commands and desktop settings the page sends. The object turns all of it into units.
class SensorPort {
public:
    virtual ~SensorPort() = default;

    // What the mouse says of itself.
    virtual int sensorType() = 0;
    virtual bool indicatorUsesPalette() = 0;
    virtual int reportedStageCount() = 0;
    // Whether the mouse answered the three questions above since this was last asked: an
    // answer it never gave is not a fact to send a profile by.
    virtual bool factsAnswered() { return true; }

    // What the current profile keeps.
    virtual QVariantList storedDpi() = 0;
    virtual int storedStage() = 0;
    virtual int storedRateCode() = 0;
    virtual int storedCursorSpeed() = 0;
    virtual int storedScrollLines() = 0;
    virtual int storedDoubleClickSpeed() = 0;
    // 24 values (R, G, B per stage) for the RGB type, 8 palette ids for the palette type.
    virtual QVariantList storedStageColors(int type) = 0;

    // The factory file's sensor values as the profile layer lists them: rate code, cursor,
    // scroll, double-click, eight DPI values, stage, 24 colour values, 8 palette ids; a file
    // lacking keys gives a shorter list.
    virtual QVariantList factoryList() = 0;

    // Stored in the profile and sent at once.
    virtual void sendDpiSet(int stageCount, const QVariantList& codes, const QVariantList& dpi) = 0;
    virtual void sendStageColors(int type, const QVariantList& values) = 0;
    virtual void sendRateCode(int code) = 0;
    virtual void sendCursorSpeed(int position) = 0;
    virtual void sendScrollLines(int position) = 0;
    virtual void sendDoubleClickSpeed(int position) = 0;
    virtual void sendCurrentStage(int stage) = 0;
    // Stored in the profile only (ALL SAVE then sends the profile whole).
    virtual void storePage(int rateCode, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                           int stage) = 0;
};
