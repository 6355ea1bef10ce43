#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "FileOps.h"

// A settings file the program keeps for a long time (a profile, the configuration), with the
// calls of QSettings the stores use. The file is read into a private copy; changes are kept in
// memory and written back (FileOps::updateIni) merged into the file as it is on disk at that
// moment, so a change another process saved meanwhile is kept. Changes are written at the next
// turn of the event loop of the thread that made them, at sync(), and at the end.
class SettingsFile {
public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QString fileName() const { return path_; }
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    QStringList allKeys() const;
    bool contains(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    // The key and every key below it.
    void remove(const QString& key);

    // Writes what changed here, then takes in what others wrote. False, with `error` set, when
    // the file could not be written: the changes stay pending for the next try.
    bool sync(QString* error = nullptr);
    // Forgets what changed here and reads the file again.
    void reload();
    // Why the file could not be read when it was last read (it then reads as empty): not a
    // regular file, unreadable, not a settings file. Empty when it was read.
    QString readError() const { return readError_; }

    // Told when a write nobody waits for (at the event loop's turn) fails, with the reason;
    // the changes stay pending for the next try.
    std::function<void(const QString& error)> onFailedSave;

private:
    void takeIn(const QByteArray& content);
    bool changedOnDisk() const;
    void syncSoon();

    QString path_;
    FileOps::IniCopy copy_;
    // In the order they were made; no value is a removal.
    QList<QPair<QString, std::optional<QVariant>>> pending_;
    QString readError_;
    qint64 size_ = -1;
    qint64 time_ = -1;
    bool syncQueued_ = false;
    // Outlives a sync queued on the event loop only while this object lives.
    std::shared_ptr<SettingsFile*> self_;
};
