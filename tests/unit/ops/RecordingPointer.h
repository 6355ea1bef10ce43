#pragma once

#include <QStringList>

#include "PointerSettings.h"

// A desktop that records what it is asked ("speed 10", "lines 3", "double-click 500",
// "acceleration 1", "read acceleration") and answers every call with `answer`. The calls go to
// `sink` when one is given, so a test can keep reading them after handing the stand-in over.
class RecordingPointer : public PointerSettings {
public:
    explicit RecordingPointer(QStringList* sink = nullptr) : calls(sink ? *sink : own_) {}

    QStringList& calls;
    Result answer = Result::Applied;
    bool accelerationOn = true;

    Result setMouseSpeed(unsigned v) override { return record(QStringLiteral("speed %1").arg(v)); }
    Result setWheelScrollLines(unsigned v) override {
        return record(QStringLiteral("lines %1").arg(v));
    }
    Result setDoubleClickTime(unsigned v) override {
        return record(QStringLiteral("double-click %1").arg(v));
    }
    Result setAcceleration(bool on) override {
        return record(QStringLiteral("acceleration %1").arg(on));
    }
    Result acceleration(bool& on) override {
        calls << QStringLiteral("read acceleration");
        if (answer == Result::Applied)
            on = accelerationOn;
        return answer;
    }

private:
    Result record(const QString& call) {
        calls << call;
        return answer;
    }
    QStringList own_;
};
