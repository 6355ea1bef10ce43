#include "SensorPage.h"

#include <QtMath>
#include <algorithm>
#include <optional>

#include "IndicatorColors.h"
#include "ListValues.h"
#include "ReportRate.h"
#include "SensorPort.h"

namespace {

using listvalues::numberOr;
using listvalues::wholeNumber;

// Eight [r, g, b] from 24 values starting at `at`.
QVariantList rgbTriples(const QVariantList& l, int at) {
    QVariantList out;
    for (int stage = 0; stage < colors::kStages; ++stage) {
        QVariantList rgb;
        for (int c = 0; c < 3; ++c)
            rgb << numberOr(l.value(at + 3 * stage + c), 0, 0, 255);
        out.append(QVariant(rgb));
    }
    return out;
}

QVariantList paletteIds(const QVariantList& l, int at) {
    QVariantList out;
    for (int stage = 0; stage < colors::kStages; ++stage)
        out << numberOr(l.value(at + stage), 0, 0, int(colors::palette().size()) - 1);
    return out;
}

QVariantList triples(const colors::StageColors& rgb) {
    QVariantList out;
    for (const colors::Rgb& c : rgb)
        out.append(QVariant(QVariantList{int(c.r), int(c.g), int(c.b)}));
    return out;
}

QVariantList toList(const sensor::Stages& stages) {
    QVariantList out;
    for (int v : stages)
        out << v;
    return out;
}

sensor::Stages toStages(const QVariantList& dpi) {
    sensor::Stages out{};
    for (int i = 0; i < sensor::kStages && i < dpi.size(); ++i)
        out[i] = std::max(0, qRound(dpi[i].toDouble()));
    return out;
}

}  // namespace

SensorPage::SensorPage(SensorPort& port, QObject* parent) : QObject(parent), port_(port) {}

QVariantList SensorPage::indicatorPalette() {
    return triples(colors::palette());
}

QVariantList SensorPage::defaultStageColors() {
    return triples(colors::defaultRgb());
}

QVariantList SensorPage::defaultStageColorIds() {
    QVariantList ids;
    for (const uint8_t id : colors::defaultIds())
        ids << int(id);
    return ids;
}

QVariantList SensorPage::dpiChoices() const {
    if (!sensor::table(sensorType_))
        return {};
    QVariantList out{0};
    for (int v : sensor::values(sensorType_))
        out << v;
    return out;
}

QVariantList SensorPage::rates() const {
    QVariantList out;
    for (const rate::Entry& e : rate::table())
        out << e.hz;
    return out;
}

QVariantList SensorPage::dpi() const {
    return toList(dpi_);
}

sensor::Stages SensorPage::shownStages(const QVariantList& stored) const {
    // Without the sensor's table nothing can be told about the stored values: they stay as
    // they are, so storing the page keeps them.
    if (!sensor::table(sensorType_))
        return toStages(stored);
    if (stored.size() < sensor::kStages) {
        const sensor::Table* t = sensor::table(sensorType_);
        return t ? t->stageDefaults : sensor::Stages{};
    }
    sensor::Stages out{};
    for (int i = 0; i < sensor::kStages; ++i)
        out[i] = sensor::settable(sensorType_, qRound(stored[i].toDouble()));
    return out;
}

void SensorPage::showStages(const sensor::Stages& stages, int storedStage) {
    dpi_ = stages;
    currentStage_ = sensor::table(sensorType_)
                        ? sensor::currentStageIndex(storedStage, dpi_, stageCount_)
                        : std::clamp(storedStage, 1, stageCount_) - 1;
}

void SensorPage::refresh() {
    // A fact the mouse did not give is not filled in: without a sensor type the page offers
    // no DPI values, and the mouse session sends nothing that needs it.
    const std::optional<int> type = port_.sensorType();
    const std::optional<bool> palette = port_.indicatorUsesPalette();
    const std::optional<int> count = port_.reportedStageCount();
    sensorType_ = type.value_or(kUnknownSensor);
    palette_ = palette.value_or(false);
    stageCount_ = sensor::stageCount(count.value_or(sensor::kStages));
    asked_ = type && palette && count;

    rateHz_ = rate::hzFor(static_cast<uint8_t>(port_.storedRateCode() & 0xFF));
    cursorSpeed_ = port_.storedCursorSpeed();
    scrollLines_ = port_.storedScrollLines();
    doubleClickSpeed_ = port_.storedDoubleClickSpeed();
    const int stage = port_.storedStage();
    // A stored value this sensor cannot set shows the value the stage will really get.
    showStages(shownStages(port_.storedDpi()), stage);

    const QVariantList rgb = port_.storedStageColors(colors::kTypeRgb);
    stageColors_ = rgb.size() == 3 * colors::kStages ? QVariant(rgbTriples(rgb, 0)) : QVariant();
    const QVariantList ids = port_.storedStageColors(colors::kTypePalette);
    stageColorIds_ = ids.size() == colors::kStages ? QVariant(paletteIds(ids, 0)) : QVariant();
    emit changed();
}

void SensorPage::loadFactory() {
    // Rate code, cursor, scroll, double-click, the eight DPI values, the stage, 24 colour
    // values and 8 palette ids. A factory file without some keys gives a shorter list: the
    // DPI block is missing exactly when what follows the first five values is a whole set of
    // colour blocks, and whatever the list does not hold stays as the page shows it.
    const QVariantList l = port_.factoryList();
    const int n = int(l.size());
    rateHz_ = rate::hzFor(static_cast<uint8_t>(numberOr(l.value(0), 2, 0, 255)));
    cursorSpeed_ = numberOr(l.value(1), 5, 0, 10);
    scrollLines_ = numberOr(l.value(2), 2, 0, 10);
    doubleClickSpeed_ = numberOr(l.value(3), 5, 0, 10);
    const int rest = n - 5;
    const bool onlyColourBlocksFollow = rest == 0 || rest == 8 || rest == 24 || rest == 32;
    int at = 4;
    QVariantList dpi;
    if (n >= 13 && !onlyColourBlocksFollow) {
        dpi = l.mid(4, sensor::kStages);
        at = 12;
    }
    int stage = 1;
    if (n > at)
        stage = numberOr(l.value(at), 1, 0, 8);
    at += 1;
    // The factory list fits one sensor; a stage it sets to a value this sensor has no code for
    // takes the nearest value it has rather than being shown on and sent as off.
    showStages(shownStages(dpi), stage);
    stageColors_ = QVariant();
    stageColorIds_ = QVariant();
    if (n - at == 24 || n - at == 32) {
        stageColors_ = rgbTriples(l, at);
        at += 24;
    }
    if (n - at == 8)
        stageColorIds_ = paletteIds(l, at);
    emit changed();
}

int SensorPage::stageAfter(int index, const QVariantList& dpi) const {
    return sensor::currentStageIndex(index + 1, toStages(dpi), stageCount_);
}

void SensorPage::sendStages(const QVariantList& dpi) {
    dpi_ = toStages(dpi);
    port_.sendDpiSet(toList(dpi_));
    emit changed();
}

void SensorPage::sendIndicatorColors(const QVariantList& rgb, const QVariantList& ids) {
    QVariantList values;
    if (palette_) {
        for (int i = 0; i < colors::kStages; ++i)
            values << ids.value(i).toInt();
        port_.sendStageColors(colors::kTypePalette, values);
        return;
    }
    for (int i = 0; i < colors::kStages; ++i) {
        const QVariantList c = rgb.value(i).toList();
        for (int k = 0; k < 3; ++k)
            values << c.value(k).toInt();
    }
    port_.sendStageColors(colors::kTypeRgb, values);
}

int SensorPage::rateCode(int hz) {
    return rate::codeFor(hz).value_or(rate::codeFor(rate::kMissingHz).value());
}

void SensorPage::apply(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                       int stage) {
    port_.sendRateCode(rateCode(rateHz));
    port_.sendCursorSpeed(cursorSpeed);
    port_.sendScrollLines(scrollLines);
    port_.sendDoubleClickSpeed(doubleClickSpeed);
    port_.sendCurrentStage(stage + 1);
    keep(rateHz, cursorSpeed, scrollLines, doubleClickSpeed, stage);
}

void SensorPage::store(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                       int stage) {
    port_.storePage(rateCode(rateHz), cursorSpeed, scrollLines, doubleClickSpeed, stage + 1);
    keep(rateHz, cursorSpeed, scrollLines, doubleClickSpeed, stage);
}

void SensorPage::keep(int rateHz, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                      int stage) {
    rateHz_ = rate::hzFor(static_cast<uint8_t>(rateCode(rateHz)));
    cursorSpeed_ = cursorSpeed;
    scrollLines_ = scrollLines;
    doubleClickSpeed_ = doubleClickSpeed;
    currentStage_ = stage;
    emit changed();
}
