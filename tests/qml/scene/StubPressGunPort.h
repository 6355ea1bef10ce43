#pragma once

#include <QObject>
#include <QVariant>

#include "PressGunPort.h"
#include "StubCall.h"

// The press-gun page's object over the stand-in backend: the gun files are the stand-in's
// getGundata / getSelGundata answers, and what the page keeps and sends arrives at the
// functions named after the window's old slots.
class StubPressGunPort final : public PressGunPort {
public:
    explicit StubPressGunPort(QObject* stub) : stub_(stub) {}

    QVariantList storedTable(int game) override {
        return stubCall(stub_, "getGundata", {game}).toList();
    }
    void storeTable(int game, const QVariantList& list) override {
        stubCall(stub_, "saveGundata", {game, QVariant(list)});
    }
    QVariantList storedSelection(int slot) override {
        return stubCall(stub_, "getSelGundata", {slot}).toList();
    }
    void storeSelection(int slot, const QVariantList& list) override {
        stubCall(stub_, "saveSelGundata", {slot, QVariant(list)});
    }
    void sendPressGun(const pressgun::Command& c) override {
        stubCall(stub_, "x7_0CH_SetPressGun",
                 {c.xOffset, c.yOffset, c.times, c.enable ? 1 : 0, c.cursorBack ? 1 : 0, c.slot});
    }
    void storeChoice(int slot, int source) override {
        stubCall(stub_, "savePressGunChoice", {slot, source});
    }

private:
    QObject* stub_;
};
