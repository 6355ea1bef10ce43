#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "SettingsFile.h"

class DialogService;

// The application configuration, modules/setting/apConfig.bin, with its factory copy
// apConfigD.bin beside it. The global settings page keeps a positional list in it; the same
// file names the window and the device-table rows and holds the rows' secrecy codes, which the
// window's LinkOwner answers from productNames() and secrecyCodeText().
class ApConfig {
public:
    // `modulesDir` is the folder that holds setting/, img/, ... (modules/ beside the program).
    // `factoryDir`, when given, holds what is only read (apConfigD.bin, i18n/, img/) and
    // `modulesDir` then only the user's apConfig.bin.
    explicit ApConfig(const QString& modulesDir, DialogService* dialogs = nullptr,
                      const QString& factoryDir = QString());
    ~ApConfig();
    ApConfig(const ApConfig&) = delete;
    ApConfig& operator=(const ApConfig&) = delete;

    // The positional list of the global settings page. Its language entry is a position in
    // the sorted list of installed languages; the file keeps the language itself (its code),
    // so installing another language does not move the choice.
    QVariantList loadApConfig() const;
    // `shownLanguage` is the code of the language on screen (empty: the built-in English).
    void saveApConfig(const QVariantList& apConfigs, const QString& shownLanguage = QString());
    // The stored language code; empty in files written before the code was kept.
    QString languageCode() const;
    QVariantList loadDeviceApConfig() const;
    // Replaces the configuration by the factory copy. When the factory copy cannot be read
    // the configuration is kept, the user is warned, and false is returned.
    bool resetApconfig(QString* error = nullptr);
    bool getIsSkinShow() const;
    // Asks for a PNG picture; `messages` is the message list of the language loaded last.
    QString getCustomFilePath(const QStringList& messages);

    QString windowTitle() const;
    // The window's name as a configuration file holds it. The open window is found by it
    // (its copy-data channel is named after it), so no file may change it behind the window.
    static QString windowTitleIn(const QSettings& file);
    QStringList productNames() const;
    // The secrecy code text of a device-table row, or a null string when none is configured.
    QString secrecyCodeText(int row) const;

    // The profile (0 ... 9) last applied to the mouse by ALL SAVE, x7ctl or follow-apps; the
    // mouse keeps no profiles of its own, so only the computer knows which one it holds.
    // Nothing when none was ever applied.
    std::optional<int> appliedProfile() const;
    void setAppliedProfile(int profile);
    // A whole profile was cut short on its way: the mouse holds parts of two, none of the
    // profiles. appliedProfile() then answers nothing, and this says why.
    void setMouseHoldsNoProfile();
    bool mouseHoldsNoProfile() const;

    QString filePath() const;
    QString factoryPath() const;
    // Writes pending changes to disk now. False, with `error` naming the file and why, when
    // they could not be (they stay pending).
    bool sync(QString* error = nullptr);
    // Forgets changes not written yet and reads the file again.
    void reload();
    // Told when a change could not be saved: a write made at the event loop's turn, by
    // sync() or by setAppliedProfile().
    void setOnFailedSave(std::function<void(const QString& error)> tell);

private:
    QString modulesDir_;
    QString factoryDir_;
    DialogService* dialogs_;
    std::unique_ptr<SettingsFile> settings_;
};
