#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>

#include "SensorDpi.h"

class SensorPort;

// The sensor page's settings in the user's units: the DPI of each stage and the values this
// sensor takes, the current stage, the report rate in Hz, the desktop's pointer settings as
// slider positions and the indicator colours. The page shows what refresh() or loadFactory()
// put here and hands back what the user chose; the stage and rate codes never reach it.
class SensorPage : public QObject {
    Q_OBJECT
    // What the mouse said when last asked: its sensor (0 ... 3, -1 before it was asked), whether
    // its indicator takes palette ids instead of RGB, and how many DPI stages it has (1 ... 8).
    Q_PROPERTY(int sensorType READ sensorType NOTIFY changed)
    Q_PROPERTY(bool indicatorUsesPalette READ indicatorUsesPalette NOTIFY changed)
    Q_PROPERTY(int stageCount READ stageCount NOTIFY changed)
    // The DPI values a stage can take on this sensor, ascending, after a 0 that turns the stage
    // off; empty for a sensor the program does not know.
    Q_PROPERTY(QVariantList dpiChoices READ dpiChoices NOTIFY changed)
    // The report rates in Hz, slowest first.
    Q_PROPERTY(QVariantList rates READ rates CONSTANT)

    // The eight stages' DPI (0 = off), each one this sensor takes.
    Q_PROPERTY(QVariantList dpi READ dpi NOTIFY changed)
    // The current stage, 0-based: one that is shown and on.
    Q_PROPERTY(int currentStage READ currentStage NOTIFY changed)
    Q_PROPERTY(int rateHz READ rateHz NOTIFY changed)
    // Slider positions 0 ... 10.
    Q_PROPERTY(int cursorSpeed READ cursorSpeed NOTIFY changed)
    Q_PROPERTY(int scrollLines READ scrollLines NOTIFY changed)
    Q_PROPERTY(int doubleClickSpeed READ doubleClickSpeed NOTIFY changed)
    // Eight [r, g, b] and eight palette ids 0 ... 7; null when the source holds none (the page
    // then keeps what it shows).
    Q_PROPERTY(QVariant stageColors READ stageColors NOTIFY changed)
    Q_PROPERTY(QVariant stageColorIds READ stageColorIds NOTIFY changed)
    // The indicator's fixed palette by id (eight [r, g, b]), and what the colour group shows
    // before a profile says otherwise (eight [r, g, b], eight ids).
    Q_PROPERTY(QVariantList indicatorPalette READ indicatorPalette CONSTANT)
    Q_PROPERTY(QVariantList defaultStageColors READ defaultStageColors CONSTANT)
    Q_PROPERTY(QVariantList defaultStageColorIds READ defaultStageColorIds CONSTANT)

public:
    // `port` outlives the object.
    explicit SensorPage(SensorPort& port, QObject* parent = nullptr);

    int sensorType() const { return sensorType_; }
    bool indicatorUsesPalette() const { return palette_; }
    int stageCount() const { return stageCount_; }
    QVariantList dpiChoices() const;
    QVariantList rates() const;
    QVariantList dpi() const;
    int currentStage() const { return currentStage_; }
    int rateHz() const { return rateHz_; }
    int cursorSpeed() const { return cursorSpeed_; }
    int scrollLines() const { return scrollLines_; }
    int doubleClickSpeed() const { return doubleClickSpeed_; }
    QVariant stageColors() const { return stageColors_; }
    QVariant stageColorIds() const { return stageColorIds_; }
    static QVariantList indicatorPalette();
    static QVariantList defaultStageColors();
    static QVariantList defaultStageColorIds();

    // True once refresh() asked the mouse and it answered: the facts above are the mouse's.
    bool asked() const { return asked_; }

    // Asks the mouse what it is and reads the current profile.
    Q_INVOKABLE void refresh();
    // The factory values, for the mouse asked last; nothing is sent.
    Q_INVOKABLE void loadFactory();

    // The stage that is current once the stages hold `dpi`: `index` when it is shown and on,
    // else the nearest one below it that is, else the first one that is.
    Q_INVOKABLE int stageAfter(int index, const QVariantList& dpi) const;

    // Sends the eight stages at once (a value this sensor does not take goes out off).
    Q_INVOKABLE void sendStages(const QVariantList& dpi);
    // Sends the indicator colours at once: the palette ids to a mouse whose indicator takes
    // them, the eight [r, g, b] to any other.
    Q_INVOKABLE void sendIndicatorColors(const QVariantList& rgb, const QVariantList& ids);
    // The page's Apply: the rate, the three pointer settings, then the current stage (0-based).
    Q_INVOKABLE void apply(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                           int stage);
    // What apply() keeps in the profile, without sending it.
    Q_INVOKABLE void store(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                           int stage);

signals:
    void changed();

private:
    // The stages shown for a stored list: the sensor's own defaults unless it holds eight.
    sensor::Stages shownStages(const QVariantList& stored) const;
    void showStages(const sensor::Stages& stages, int storedStage);
    // What apply() and store() leave the properties at.
    void keep(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed, int stage);
    static int rateCode(int hz);

    SensorPort& port_;
    bool asked_ = false;
    int sensorType_ = -1;
    bool palette_ = false;
    int stageCount_ = sensor::kStages;
    sensor::Stages dpi_{};
    int currentStage_ = 1;
    int rateHz_ = 500;
    int cursorSpeed_ = 5;
    int scrollLines_ = 2;
    int doubleClickSpeed_ = 5;
    QVariant stageColors_;
    QVariant stageColorIds_;
};
