#pragma once

#include <QObject>
#include <QVariant>

#include "SensorDpi.h"
#include "SensorPort.h"
#include "StubCall.h"

// The sensor page's object over the stand-in backend: every read and send goes to the function
// of StubView.qml named after the window's slot it used to be, so the tests set the mouse's
// answers and read what the page sent there.
class StubSensorPort final : public SensorPort {
public:
    explicit StubSensorPort(QObject* stub) : stub_(stub) {}

    std::optional<int> sensorType() override { return type_ = call("getSensorType").toInt(); }
    std::optional<bool> indicatorUsesPalette() override {
        return call("chkIsLogoLedWork").toBool();
    }
    std::optional<int> reportedStageCount() override {
        return stageCount_ = number(call("ui_91H_SyncDPI"), 8);
    }
    QVariantList storedDpi() override { return call("ui_91H_GetDPISet").toList(); }
    int storedStage() override { return number(call("ui_8BH_GetCurrentDPIStage"), 0); }
    int storedRateCode() override { return number(call("ui_81H_GetReportRate"), 0); }
    int storedCursorSpeed() override { return call("getCursorSpeed").toInt(); }
    int storedScrollLines() override { return call("getVerticalScrollLines").toInt(); }
    int storedDoubleClickSpeed() override { return call("getDoubleClickSpeed").toInt(); }
    QVariantList storedStageColors(int type) override {
        return call("ui_90H_GetLED8StageColor", {type}).toList();
    }
    QVariantList factoryList() override { return call("loadDefaultProfile", {3}).toList(); }
    // Recorded with the stage count and codes the mouse session would send for them.
    void sendDpiSet(const QVariantList& dpi) override {
        sensor::Stages stages{};
        for (int i = 0; i < sensor::kStages && i < dpi.size(); ++i)
            stages[i] = dpi[i].toInt();
        QVariantList codes;
        for (uint8_t code : sensor::codes(type_, stages))
            codes << int(code);
        call("ui_11H_SetDPISet", {stageCount_, codes, dpi});
    }
    void sendStageColors(int type, const QVariantList& values) override {
        call("ui_10H_SetLED8StageColor", {type, values});
    }
    void sendRateCode(int code) override { call("ui_01H_SetReportRate", {code}); }
    void sendCursorSpeed(int position) override { call("setCursorSpeed", {position}); }
    void sendScrollLines(int position) override { call("setVerticalScrollLines", {position}); }
    void sendDoubleClickSpeed(int position) override { call("setDoubleClickSpeed", {position}); }
    void sendCurrentStage(int stage) override { call("ui_0BH_SetCurrentDPIStage", {stage}); }
    void storePage(int rateCode, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                   int stage) override {
        call("storeSensorPage", {rateCode, cursorSpeed, scrollLines, doubleClickSpeed, stage});
    }

private:
    static int number(const QVariant& v, int fallback) {
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n : fallback;
    }
    QVariant call(const char* function, const QVariantList& args = {}) {
        return stubCall(stub_, function, args);
    }

    QObject* stub_;
    // What the mouse said when the page last asked, as the session keeps it.
    int type_ = 0;
    int stageCount_ = 8;
};
