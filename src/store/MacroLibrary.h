#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "FileOps.h"

class DialogService;

// The macro library: one INI file per macro, modules/macro/<name>.bin, with section config
// (index, total, repeat, did) and section macro (the action lines). Every call opens the file
// for its own duration. A name that could lead outside the folder is refused and touches
// nothing.
class MacroLibrary {
public:
    // The current device (0 keyboard, 1 mouse) at the moment of a call.
    using CurrentDevice = std::function<int()>;
    // Called by saveMacroIni for a macro assigned to a device slot: (device, macro id, name),
    // macro id as the download of that device takes it.
    using Download = std::function<void(int device, int macroId, const QString& name)>;

    // A damaged or hostile count must not make us read millions of lines; the device buffers
    // hold fewer than a hundred records. A macro keeps at most this many lines.
    static constexpr int kMaxLines = 65536;

    MacroLibrary(const QString& modulesDir, DialogService* dialogs, CurrentDevice currentDevice);
    void setDownload(Download download) { download_ = std::move(download); }

    QStringList getMacroIniNames() const;
    QVariant createMacroIni();
    QVariant deleteMacroIni(const QVariant& name);
    // True when renamed; false for a refused name, a missing macro or an existing target.
    bool renameMacroIniFile(const QVariant& oldName, const QVariant& newName);
    QStringList loadMacroIni(const QVariant& name) const;
    QVariant saveMacroIni(const QVariant& name, const QStringList& macros);
    QVariantList loadMacroIniConfig(const QVariant& name) const;
    void setMacroIniConfig(const QVariant& name, const QVariantList& config);
    QVariant loadMacroIniFromFile();
    void saveMacroIniToFile(const QVariant& name);

    // The same imports and exports without dialogs, for x7ctl. `error` says why when they fail.
    QString importMacro(const QString& source, QString* error);
    bool exportMacro(const QString& name, const QString& target, QString* error);

    // Puts `name` on slot `index` (0-based) of the device in use with its repeat count, as
    // setMacroIniConfig does. A slot plays one macro: any other macro that held `index` on
    // that device gives it up, so macroAt() names this one. False, with `error` set, when a
    // file could not be written.
    bool placeOnSlot(const QString& name, int index, int repeat, QString* error);
    // The config section as stored, whatever the current device.
    struct Config {
        int index = -1;
        int repeat = 1;
        int did = -1;
    };
    Config configOf(const QString& name) const;
    // The macro placed on device slot `index` (0-based, as config/index keeps it); empty when
    // no macro of the library is.
    QString macroAt(int index) const;
    // config/repeat of a macro (1 when it is missing), for the downloads.
    quint16 repeatOf(const QString& name) const;
    bool exists(const QString& name) const;
    // modules/macro/<name>.bin, or an empty string for a refused name.
    QString pathOf(const QString& name) const;
    // A macro name must stay a plain file name inside the library folder, one the list shows
    // as it is, and one every file made beside it (lock, temporary file, a restore's staged
    // copy) can be named after: no separator, no control or formatting character, no leading
    // dot, at most kMaxNameBytes bytes in UTF-8. `why` says which rule a refused name breaks.
    static constexpr int kMaxNameBytes = 200;
    static bool isValidName(const QString& name, QString* why = nullptr);
    // Why the last write failed, when it did.
    QString lastError() const { return lastError_; }
    QString folder() const;

private:
    QString modulesDir_;
    DialogService* dialogs_;
    CurrentDevice currentDevice_;
    Download download_;
    QString lastError_;
    mutable QSet<QString> unlistedTold_;  // files the list skipped, said once each

    // Changes the file as it is now, under its lock. False, with lastError_ set and the user
    // told, when it cannot be written.
    bool update(const QString& path, const std::function<bool(QSettings&, QString*)>& edit);
    bool failed(const QString& error);
    // Sends a macro to slot `index` (config/index) of the device in use, when it has that slot.
    void downloadTo(int index, const QString& name);
};
