/*
 * Holds an in-memory INI copy of one file plus an ordered log of pending sets and removes. Edits
 * change the copy at once and reach disk later: syncSoon queues one zero-delay timer per burst on
 * the application thread, and sync() replays the log onto the file's current contents inside
 * FileOps::updateFile, so keys written there by others are kept. After each read or write, takeIn
 * records the file's size and modification time; sync() uses them to reload when the file changed
 * and nothing is pending.
 */
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include "X7Log.h"

SettingsFile::SettingsFile(const QString& path)
    : path_(path), self_(std::make_shared<SettingsFile*>(this)) {
    reload();
}

SettingsFile::~SettingsFile() {
    QString error;
    // Pending edits are written on destruction; a failure here is only logged and onFailedSave is
    // not called.
    if (!pending_.isEmpty() && !sync(&error))
        qCWarning(lcStore).noquote() << "changes not saved:" << error;
}

QVariant SettingsFile::value(const QString& key, const QVariant& defaultValue) const {
    return copy_.settings().value(key, defaultValue);
}

bool SettingsFile::contains(const QString& key) const {
    return copy_.settings().contains(key);
}

QStringList SettingsFile::allKeys() const {
    return copy_.settings().allKeys();
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
    copy_.settings().setValue(key, value);
    // The log keeps every edit in order, duplicates included; replaying it in order lets the last
    // edit of a key win.
    pending_.append({key, value});
    syncSoon();
}

void SettingsFile::remove(const QString& key) {
    copy_.settings().remove(key);
    pending_.append({key, std::nullopt});
    syncSoon();
}

void SettingsFile::syncSoon() {
    // Like QSettings: a burst of values (a page's Apply) is written once.
    QCoreApplication* app = QCoreApplication::instance();
    // Off the application thread, or with no application, nothing is queued and edits wait for an
    // explicit sync().
    if (syncQueued_ || !app || QThread::currentThread() != app->thread())
        return;
    syncQueued_ = true;
    QTimer::singleShot(0, app, [weak = std::weak_ptr<SettingsFile*>(self_)] {
        const auto self = weak.lock();
        if (!self)
            return;
        (*self)->syncQueued_ = false;
        QString error;
        if (!(*self)->pending_.isEmpty() && !(*self)->sync(&error)) {
            qCWarning(lcStore).noquote() << error;
            if ((*self)->onFailedSave)
                (*self)->onFailedSave(error);
        }
    });
}

bool SettingsFile::sync(QString* error) {
    if (pending_.isEmpty()) {
        // With nothing pending, a file someone else changed on disk is read again; an unchanged
        // file is left alone.
        if (changedOnDisk())
            reload();
        return true;
    }
    QByteArray written;
    const bool ok = FileOps::updateFile(
        path_,
        [this, &written](QByteArray& content, QString* why) {
            // A file that is not ours to parse is left as it is, not rewritten from the
            // little QSettings made of it.
            FileOps::IniCopy merged;
            // Empty content starts a new file. Non-empty content that is not INI aborts the
            // update.
            if ((!content.isEmpty() && !FileOps::looksLikeIni(content, why)) ||
                !merged.load(content, why))
                return false;
            // A nullopt value marks a remove.
            for (const auto& [key, value] : pending_) {
                if (value)
                    merged.settings().setValue(key, *value);
                else
                    merged.settings().remove(key);
            }
            if (!merged.content(content, why))
                return false;
            written = content;
            return true;
        },
        error);
    if (!ok)
        return false;
    // The log is dropped only after a successful write; on failure it stays for the next attempt.
    pending_.clear();
    // The copy is rebuilt from the merged bytes, so it now also holds keys others wrote to the
    // file.
    takeIn(written);
    return true;
}

void SettingsFile::reload() {
    pending_.clear();
    QByteArray content;
    QString error;
    // An unreadable file reads as empty. readError_ is set after takeIn because takeIn clears it.
    if (!FileOps::readData(path_, content, &error)) {
        qCWarning(lcStore).noquote() << error;
        takeIn({});
        readError_ = error;
        return;
    }
    takeIn(content);
}

void SettingsFile::takeIn(const QByteArray& content) {
    const QFileInfo info(path_);
    size_ = info.exists() ? info.size() : -1;
    time_ = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
    readError_.clear();
    QString error;
    // A NUL byte marks binary data, so the copy is emptied instead of parsed.
    if (content.contains('\0')) {
        error = QStringLiteral("the file holds binary data, not settings");
        copy_.load({}, nullptr);
    } else if (copy_.load(content, &error) && copy_.settings().status() != QSettings::NoError) {
        error = QStringLiteral("the file is not a settings file");
        copy_.load({}, nullptr);
    }
    if (!error.isEmpty()) {
        qCWarning(lcStore).noquote() << path_ << error;
        readError_ = error;
    }
}

// A missing file counts as -1, so a file appearing or disappearing also counts as a change.
bool SettingsFile::changedOnDisk() const {
    const QFileInfo info(path_);
    return (info.exists() ? info.size() : -1) != size_ ||
           (info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1) != time_;
}
