#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>

#include "SettingsFile.h"

class DialogService;

// The ten profiles, modules/setting/p1.bin ... p10.bin, the index of the current one (not
// persisted, 0 at start) and the factory defaults in pD.bin. The device operations keep
// their settings in the current profile through value() / setValue(). A key a profile has not
// stored reads as the factory profile's, so a profile never written is the factory profile;
// writes go to the profile alone.
class ProfileStore {
public:
    static constexpr int kProfileCount = 10;

    // `factoryDir`, when given, holds pD.bin; the profiles stay in `modulesDir`.
    explicit ProfileStore(const QString& modulesDir, DialogService* dialogs = nullptr,
                          const QString& factoryDir = QString());
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    int currentProfile() const { return current_; }
    // Ignored (with a debug line) outside 0 ... 9.
    void setCurrentProfile(int profile);

    // A key of the current profile (the factory profile's when it has none); lists come back
    // as lists of strings.
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    // The same for any profile slot 0 ... 9.
    QVariant valueOf(int profile, const QString& key,
                     const QVariant& defaultValue = QVariant()) const;
    void setValueOf(int profile, const QString& key, const QVariant& value);
    // The settings of a slot.
    SettingsFile* settings(int profile) const;

    QString profilePath(int profile) const;
    QString factoryPath() const;

    // The slots the scene calls. Each answers true when the file was written; false when the
    // dialog was cancelled or the work failed, which the user is told through the dialogs.
    bool saveProfile(int profile);
    bool loadProfile(int profile);
    bool resetProfile(int profile);
    QVariantList loadDefaultProfile(uchar uiPageId) const;

    // The same without dialogs, for x7ctl. `error` says why when false. An export holds what
    // the profile reads as, the factory values for the keys it never stored; one with no
    // settings at all (no factory file either) is not written, and a file that holds none is
    // not imported.
    bool exportProfile(int profile, const QString& target, QString* error);
    bool importProfile(int profile, const QString& source, QString* error);

    // Writes pending changes of every slot to disk. False, with `error` naming the profile and
    // why, when one could not be written (its changes stay pending).
    bool sync(QString* error = nullptr);
    // Whether the profile's file could be read when it was last read: a profile whose file is
    // not a settings file, not a regular file or unreadable reads as the factory values, which
    // must not go to the mouse or into an export as if they were the profile. `error` says
    // which file and why.
    bool readable(int profile, QString* error) const;
    // Forgets changes not written yet and reads every slot again (after a restore replaced
    // the files).
    void reload();
    // Told when a change to a profile could not be saved: a write made at the event loop's
    // turn or by sync(). Not for the calls that return their own error.
    void setOnFailedSave(std::function<void(const QString& error)> tell);

private:
    bool validSlot(int profile, QString* error) const;
    // A slot in range and someone to ask for a file: what SAVE and LOAD need before a dialog.
    bool canAskFor(int profile) const;
    bool replaceSlot(int profile, const QString& source, QString* error);
    // A settings file with at least one key: an empty one would wipe the profile it replaces.
    static bool holdsSettings(const QString& source, const QByteArray& content, QString* error);
    void tell(const QString& title, const QString& text) const;

    QString modulesDir_;
    QString factoryDir_;
    DialogService* dialogs_;
    std::array<std::unique_ptr<SettingsFile>, kProfileCount> profiles_;
    std::unique_ptr<SettingsFile> factory_;
    int current_ = 0;
};
