/*
 * Keeps the macros as INI files named "<name>.bin" in the macro folder, and creates, lists,
 * renames, deletes, loads, saves, imports and exports them. pathOf builds each file path and gives
 * none for a name isValidName refuses, so such a name acts as a missing macro. Each file holds its
 * action lines under macro/ and, under config/, its slot index, repeat count and the device it was
 * placed for. placeOnSlot clears any other macro on the same slot for the same device. Saving or
 * importing over a placed macro calls the download callback, and failed INI updates go through
 * failed(), which records lastError_.
 */
#include "MacroLibrary.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "DeviceKind.h"
#include "DialogService.h"
#include "FileOps.h"
#include "X7Log.h"

namespace {
// QVariant::toString gives an empty string for an invalid value, and isValidName refuses an empty
// name.
QString nameOf(const QVariant& v) {
    return v.toString();
}

void refuse(const QString& name) {
    qCDebug(lcStore).noquote() << "macro name refused:" << name;
}
}  // namespace

// dialogs may be null and currentDevice may be empty; each use below checks both, and takes −1 as
// the device when there is no callback.
MacroLibrary::MacroLibrary(const QString& modulesDir, DialogService* dialogs,
                           CurrentDevice currentDevice)
    : modulesDir_(modulesDir), dialogs_(dialogs), currentDevice_(std::move(currentDevice)) {}

QString MacroLibrary::folder() const {
    return modulesDir_ + QStringLiteral("/macro");
}

// `why`, when given, receives the first reason found. The checks run in order: empty, leading dot,
// each character, then the UTF-8 byte length, which counts "é" as two bytes.
bool MacroLibrary::isValidName(const QString& name, QString* why) {
    const auto refused = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Only what could reach outside the folder or hide the file: a leading dot makes a hidden
    // file the list skips, and covers "." and ".."; dots further in ("a..b") are harmless.
    if (name.isEmpty())
        return refused(QStringLiteral("a macro needs a name"));
    if (name.startsWith(QLatin1Char('.')))
        return refused(QStringLiteral("a name may not start with a dot"));
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return refused(QStringLiteral("a name may not hold / or \\"));
        // Format characters (U+202E and the other direction marks, zero widths) make a
        // listing show another name than the file has.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return refused(QStringLiteral("a name may not hold a control or invisible "
                                          "formatting character (U+%1)")
                               .arg(QString::number(c.unicode(), 16)
                                        .rightJustified(4, QLatin1Char('0'))
                                        .toUpper()));
#ifdef Q_OS_WIN
        // A drive ("C:x") or an alternate stream of another file ("a:b").
        if (c == QLatin1Char(':'))
            return refused(QStringLiteral("a name may not hold :"));
#endif
    }
    // The file's name, its lock's and the temporary names a save or a restore makes beside
    // it must all fit in a folder entry.
    if (name.toUtf8().size() > kMaxNameBytes)
        return refused(QStringLiteral("a name takes at most %1 bytes (%2 here)")
                           .arg(kMaxNameBytes)
                           .arg(name.toUtf8().size()));
    return true;
}

// Always returns false, so it can end an expression such as "updateIni(...) || failed(error)".
bool MacroLibrary::failed(const QString& error) {
    lastError_ = error;
    qCDebug(lcStore).noquote() << error;
    if (dialogs_)
        dialogs_->warning(QStringLiteral("MACRO"), error);
    return false;
}

bool MacroLibrary::update(const QString& path,
                          const std::function<bool(QSettings&, QString*)>& edit) {
    QString error;
    return FileOps::updateIni(path, edit, &error) || failed(error);
}

// For "Macro. 001" this gives <modulesDir>/macro/Macro. 001.bin; an invalid name gives an empty
// path, which exists() treats as absent.
QString MacroLibrary::pathOf(const QString& name) const {
    if (!isValidName(name))
        return QString();
    return folder() + QLatin1Char('/') + name + QStringLiteral(".bin");
}

bool MacroLibrary::exists(const QString& name) const {
    const QString path = pathOf(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList MacroLibrary::getMacroIniNames() const {
    QStringList names = QDir(folder()).entryList({QStringLiteral("*.bin")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase);
    // A file the other calls would refuse, or not find under its name less ".bin" ("x.BIN"
    // where case matters), is not shown: choosing it could do nothing.
    names.removeIf([this](const QString& file) {
        const QString name = file.chopped(4);
        if (exists(name))
            return false;
        // unlistedTold_ remembers each skipped file for the object's lifetime, so a later listing
        // does not log it again.
        if (!unlistedTold_.contains(file)) {
            unlistedTold_.insert(file);
            qCInfo(lcStore).noquote()
                << "macro file" << file << "is not listed: its name cannot name a macro";
        }
        return true;
    });
    return names;
}

QVariant MacroLibrary::createMacroIni() {
    QDir().mkpath(folder());
    for (int n = 1;; ++n) {
        // The number is padded to three digits: n = 7 gives "Macro. 007", and n = 1000 gives
        // "Macro. 1000".
        const QString name = QStringLiteral("Macro. %1").arg(n, 3, 10, QLatin1Char('0'));
        if (QFileInfo::exists(pathOf(name)))
            continue;
        // Making the file claims the name: two callers at once never get the same one.
        QFile claim(pathOf(name));
        // NewOnly fails when the file exists. If the file exists now, another caller has just
        // claimed it and the loop tries the next number; otherwise the open failed for another
        // reason and creation stops.
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(pathOf(name)))
                continue;
            failed(QStringLiteral("cannot create the macro %1: %2")
                       .arg(pathOf(name), claim.errorString()));
            return QString();
        }
        claim.close();
        // A new macro starts on no slot (index −1, did −1), with no lines and repeat 1.
        const bool written = update(pathOf(name), [](QSettings& file, QString*) {
            file.setValue(QStringLiteral("config/index"), -1);
            file.setValue(QStringLiteral("config/total"), 0);
            file.setValue(QStringLiteral("config/repeat"), 1);
            file.setValue(QStringLiteral("config/did"), -1);
            return true;
        });
        if (!written) {
            // Removing the claimed file keeps a failed creation from leaving an empty macro
            // behind.
            QFile::remove(pathOf(name));
            return QString();
        }
        return name;
    }
}

QVariant MacroLibrary::deleteMacroIni(const QVariant& name) {
    // A missing macro gives false; an invalid name is also logged as refused.
    if (!exists(nameOf(name))) {
        if (!isValidName(nameOf(name)))
            refuse(nameOf(name));
        return false;
    }
    return QFile::remove(pathOf(nameOf(name)));
}

bool MacroLibrary::renameMacroIniFile(const QVariant& oldName, const QVariant& newName) {
    const QString from = nameOf(oldName), to = nameOf(newName);
    if (!isValidName(from) || !isValidName(to)) {
        refuse(isValidName(from) ? to : from);
        return false;
    }
    // An existing target is never overwritten; the config keys, slot included, move with the file
    // unchanged.
    if (!exists(from) || QFileInfo::exists(pathOf(to)))
        return false;
    return QFile::rename(pathOf(from), pathOf(to));
}

QStringList MacroLibrary::loadMacroIni(const QVariant& name) const {
    QStringList lines;
    if (!exists(nameOf(name)))
        return lines;
    const auto copy = FileOps::readIniOrEmpty(pathOf(nameOf(name)));
    const QSettings& file = copy->settings();
    // total is clamped to 0 ... kMaxLines. A missing macro/i reads as "0", which
    // MacroEncoder::split turns into value "" and command "0", a line that encode ignores.
    const int total = qBound(0, file.value(QStringLiteral("config/total"), 0).toInt(), kMaxLines);
    for (int i = 0; i < total; ++i)
        lines << file.value(QStringLiteral("macro/%1").arg(i), QStringLiteral("0")).toString();
    return lines;
}

QVariant MacroLibrary::saveMacroIni(const QVariant& name, const QStringList& macros) {
    const QString macro = nameOf(name);
    if (!exists(macro))
        return false;
    // What is stored is what loadMacroIni shows: never more lines than it reads back.
    const int count = std::min(static_cast<int>(macros.size()), kMaxLines);
    if (count < macros.size())
        qCWarning(lcStore).noquote() << "macro" << macro << "keeps its first" << kMaxLines << "of"
                                     << macros.size() << "lines";
    int index = -1;
    // The download reads the file again: it finds these lines there.
    const bool written = update(pathOf(macro), [&](QSettings& file, QString*) {
        // Removing the whole group first drops old lines beyond the new count.
        file.remove(QStringLiteral("macro"));
        file.setValue(QStringLiteral("config/total"), count);
        for (int i = 0; i < count; ++i)
            file.setValue(QStringLiteral("macro/%1").arg(i), macros.at(i));
        // Read inside the same edit, so the download uses the slot stored in the file just
        // written.
        index = file.value(QStringLiteral("config/index"), -1).toInt();
        return true;
    });
    if (!written)
        return false;
    // Runs only after a successful write, because the download reads the lines back from the file.
    downloadTo(index, macro);
    return true;
}

void MacroLibrary::downloadTo(int index, const QString& name) {
    const int device = currentDevice_ ? currentDevice_() : -1;
    const DeviceDescriptor* kind = deviceDescriptor(device);
    // Nothing is sent for an unplaced macro (index −1), without a callback, without a descriptor,
    // or for an index past the device's macro slots. Otherwise the callback gets the slot shifted
    // by firstMacroId: index 2 becomes firstMacroId + 2.
    if (index >= 0 && download_ && kind && index < kind->macroSlots)
        download_(device, index + kind->firstMacroId, name);
}

QVariantList MacroLibrary::loadMacroIniConfig(const QVariant& name) const {
    if (!exists(nameOf(name)))
        return {};
    const auto copy = FileOps::readIniOrEmpty(pathOf(nameOf(name)));
    const QSettings& file = copy->settings();
    const int did = file.value(QStringLiteral("config/did"), -1).toInt();
    // Numbers, not the text the file holds: the scene compares them.
    const int repeat = file.value(QStringLiteral("config/repeat"), 1).toInt();
    const int device = currentDevice_ ? currentDevice_() : -1;
    // The slot is reported only for the current device: a macro placed on slot 3 for device 1
    // reads as [−1, repeat] while device 0 is current.
    if (did == device)
        return {file.value(QStringLiteral("config/index"), -1).toInt(), repeat};
    return {-1, repeat};
}

void MacroLibrary::setMacroIniConfig(const QVariant& name, const QVariantList& config) {
    // A list with fewer than two entries is ignored. config[0] is the slot and config[1] the
    // repeat count; any error stays in lastError_.
    if (!exists(nameOf(name)) || config.size() < 2)
        return;
    placeOnSlot(nameOf(name), config.at(0).toInt(), config.at(1).toInt(), nullptr);
}

bool MacroLibrary::placeOnSlot(const QString& name, int index, int repeat, QString* error) {
    // Cleared first, so the final check can tell a failed write, which sets lastError_ through
    // failed(), from a missing macro.
    lastError_.clear();
    const auto fail = [&] {
        if (error)
            *error = lastError_;
        return false;
    };
    const uint device = static_cast<uint>(currentDevice_ ? currentDevice_() : -1);
    const QString deviceText = QString::number(device);
    for (const QString& file : getMacroIniNames()) {
        const QString other = file.chopped(4);
        // A negative index only takes this macro off its slot and clears no other; the macro
        // itself is never cleared in this loop.
        if (index < 0 || other == name)
            continue;
        // Only a macro on the same slot of the same device (or of none named) lets it go.
        const auto copy = FileOps::readIniOrEmpty(pathOf(other));
        const QSettings& held = copy->settings();
        // did is compared as text, and a macro with no did at all counts as placed for the current
        // device.
        const QString did = held.value(QStringLiteral("config/did")).toString();
        // For example, placing A on slot 3 for device 1 clears B on slot 3 with did 1, but keeps C
        // on slot 3 with did 0.
        if (held.value(QStringLiteral("config/index"), -1).toInt() != index ||
            !(did.isEmpty() || did == deviceText))
            continue;
        // A failed clear returns before this macro is placed; clears already written stay in their
        // files.
        if (!update(pathOf(other), [](QSettings& f, QString*) {
                f.setValue(QStringLiteral("config/index"), -1);
                return true;
            }))
            return fail();
    }
    if (!exists(name) || !update(pathOf(name), [&](QSettings& f, QString*) {
            f.setValue(QStringLiteral("config/index"), index);
            f.setValue(QStringLiteral("config/repeat"), repeat);
            f.setValue(QStringLiteral("config/did"), device);
            return true;
        })) {
        if (lastError_.isEmpty())
            lastError_ = QStringLiteral("there is no macro \"%1\"").arg(name);
        return fail();
    }
    return true;
}

MacroLibrary::Config MacroLibrary::configOf(const QString& name) const {
    Config config;
    if (!exists(name))
        return config;
    const auto copy = FileOps::readIniOrEmpty(pathOf(name));
    const QSettings& file = copy->settings();
    // Missing keys read as index −1, repeat 1 and did −1, the same defaults the other readers use.
    config.index = file.value(QStringLiteral("config/index"), -1).toInt();
    config.repeat = file.value(QStringLiteral("config/repeat"), 1).toInt();
    config.did = file.value(QStringLiteral("config/did"), -1).toInt();
    return config;
}

QString MacroLibrary::macroAt(int index) const {
    // Returns the first macro in listing order whose index matches, whatever its did.
    for (const QString& file : getMacroIniNames()) {
        const QString name = file.left(file.size() - 4);
        if (configOf(name).index == index)
            return name;
    }
    return {};
}

quint16 MacroLibrary::repeatOf(const QString& name) const {
    if (!exists(name))
        return 1;
    // toUInt gives 0 for a non-number, and the cast keeps only the low 16 bits, so 65537 becomes
    // 1.
    return static_cast<quint16>(FileOps::readIniOrEmpty(pathOf(name))
                                    ->settings()
                                    .value(QStringLiteral("config/repeat"), 1)
                                    .toUInt());
}

QVariant MacroLibrary::loadMacroIniFromFile() {
    if (!dialogs_)
        return QString();
    const QString source = dialogs_->getOpenFileName(
        QStringLiteral("Open File"), FileOps::desktopFolder(), QStringLiteral("Macro(*.bin)"));
    if (source.isEmpty())
        return QString();
    QString error;
    const QString name = importMacro(source, &error);
    if (name.isEmpty())
        dialogs_->warning(QStringLiteral("MACRO"),
                          QStringLiteral("The macro was not imported: %1").arg(error));
    return name;
}

QString MacroLibrary::importMacro(const QString& source, QString* error) {
    // The macro takes the file's name less its last four characters (".bin").
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = fileName.left(std::max(0, int(fileName.size()) - 4));
    QByteArray content;
    if (!FileOps::readWhole(source, content, error))
        return QString();
    if (QString why; !isValidName(name, &why)) {
        refuse(name);
        if (error)
            *error = name.trimmed().isEmpty()
                         ? QStringLiteral(
                               "the file name \"%1\" leaves no macro name: a macro "
                               "takes the file's name less its last four characters")
                               .arg(fileName)
                         : QStringLiteral("\"%1\" cannot name a macro: %2").arg(name, why);
        return QString();
    }
    // Checked before anything is written, so content that is not INI leaves the library unchanged.
    if (!FileOps::looksLikeIni(content, error))
        return QString();
    QDir().mkpath(folder());
    // The slot it held where it was exported belongs to someone else's buttons here, so it
    // keeps only its repeat count. A macro it replaces may hold a slot here, though, that
    // buttons point at: the new content takes over that slot, or nothing would send it there.
    Config replaced;
    QString why;
    // The callback loads the bytes it is handed as the old copy and keeps its index and did. It
    // then writes the imported content with those two keys overwritten, so the imported file's own
    // slot keys never survive.
    const bool written = FileOps::updateFile(
        pathOf(name),
        [&](QByteArray& file, QString* e) {
            FileOps::IniCopy old;
            old.load(file, nullptr);
            replaced.index = old.settings().value(QStringLiteral("config/index"), -1).toInt();
            replaced.did = old.settings().value(QStringLiteral("config/did"), -1).toInt();
            FileOps::IniCopy imported;
            if (!imported.load(content, e))
                return false;
            imported.settings().setValue(QStringLiteral("config/index"), replaced.index);
            imported.settings().setValue(QStringLiteral("config/did"), replaced.did);
            return imported.content(file, e);
        },
        &why);
    if (!written) {
        lastError_ = why;
        if (error)
            *error = why;
        return QString();
    }
    const int device = currentDevice_ ? currentDevice_() : -1;
    // The new content is sent only when the replaced macro held a slot for the current device.
    if (replaced.index >= 0 && replaced.did == device)
        downloadTo(replaced.index, name);
    return name;
}

void MacroLibrary::saveMacroIniToFile(const QVariant& name) {
    // Returns without a message when the macro is missing or there is no dialog service; a
    // cancelled dialog also does nothing.
    if (!exists(nameOf(name)) || !dialogs_)
        return;
    const QString target = dialogs_->getSaveFileName(
        QStringLiteral("Save File"), FileOps::desktopFolder(), QStringLiteral("Macro(*.bin)"));
    if (target.isEmpty())
        return;
    QString error;
    if (!exportMacro(nameOf(name), target, &error))
        dialogs_->warning(QStringLiteral("MACRO"),
                          QStringLiteral("The macro was not saved: %1").arg(error));
}

bool MacroLibrary::exportMacro(const QString& name, const QString& target, QString* error) {
    if (!exists(name)) {
        if (error)
            *error = QStringLiteral("there is no macro \"%1\"").arg(name);
        return false;
    }
    // The whole file is copied, config keys included; importMacro replaces the slot keys when the
    // file is brought back in.
    return FileOps::copyAtomically(pathOf(name), target, error);
}
