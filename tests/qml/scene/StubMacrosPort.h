#pragma once

#include <QObject>
#include <QVariant>

#include "MacrosPort.h"
#include "StubCall.h"

// The macro object over the stand-in backend: the library's answers come from the stand-in's
// functions named after the window's old slots, and what the pages keep, send or ask for
// arrives there.
class StubMacrosPort final : public MacrosPort {
public:
    explicit StubMacrosPort(QObject* stub) : stub_(stub) {}

    QStringList fileNames() override { return call("getMacroIniNames").toStringList(); }
    QStringList lines(const QString& name) override {
        return call("loadMacroIni", {name}).toStringList();
    }
    bool saveLines(const QString& name, const QStringList& lines) override {
        return call("saveMacroIni", {name, lines}).toBool();
    }
    QVariantList config(const QString& name) override {
        return call("loadMacroIniConfig", {name}).toList();
    }
    void setConfig(const QString& name, const QVariantList& config) override {
        call("setMacroIniConfig", {name, QVariant(config)});
    }
    void download(int slot, const QString& name) override {
        call("ui_13H_SetMacroKey", {slot, name});
    }
    QString create() override { return call("createMacroIni").toString(); }
    bool remove(const QString& name) override { return call("deleteMacroIni", {name}).toBool(); }
    bool rename(const QString& oldName, const QString& newName) override {
        return call("renameMacroIniFile", {oldName, newName}).toBool();
    }
    QString importFile() override { return call("loadMacroIniFromFile").toString(); }
    void exportFile(const QString& name) override { call("saveMacroIniToFile", {name}); }

private:
    QVariant call(const char* function, const QVariantList& args = {}) {
        return stubCall(stub_, function, args);
    }

    QObject* stub_;
};
