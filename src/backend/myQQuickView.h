#pragma once

#include <QQuickWidget>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "Sounds.h"

class ApConfig;
class DialogService;
class GunData;
class Hid_Thread;
class KeyDefinitions;
class LanguageCatalog;
class MacroDownloader;
class MacroLibrary;
class ProfileStore;

// The backend object the scene knows as ui_View: the Qt Quick widget that shows the scene
// and the slots the scene calls. Each slot only converts its arguments and hands the work to
// the object that owns it: the sounds, the stores of the data files, the device link.
class myQQuickView : public QQuickWidget {
    Q_OBJECT
public:
    // `dialogs` and `hid` outlive the view; `modulesDir` holds setting/, macro/, i18n/, ...
    myQQuickView(DialogService& dialogs, Hid_Thread* hid, const QString& modulesDir,
                 QWidget* parent = nullptr);
    ~myQQuickView() override;

    Hid_Thread* hid = nullptr;

    // Reports of the key capture, queued into the scene.
    void detectKeyboard(bool isDown, uchar usbCode);
    void detectMouse(bool isDown, uchar ravnCode, uint x, uint y);

    // Calls a function of the scene's root item with QVariant arguments; a missing function
    // or a scene that failed to load is ignored.
    void callScene(const char* function, Qt::ConnectionType type, const QVariantList& args = {});

    // Replaces the sound players (tests); the default plays through QtMultimedia.
    void setSoundPlayers(Sounds::PlayerFactory factory);

    Sounds& sounds() { return *sounds_; }
    DialogService& dialogs() { return dialogs_; }
    ApConfig& apConfig() { return *apConfig_; }
    ProfileStore& profiles() { return *profiles_; }
    LanguageCatalog& languages() { return *languages_; }
    MacroLibrary& macros() { return *macros_; }
    GunData& gunData() { return *gunData_; }

public slots:
    // Start-up and synchronisation.
    void initUI();
    void runUI();
    void syncFW();

    // Sounds.
    void setEnableAudio(bool isEnable);
    void playMedia_Index(uchar index);
    void playMedia_Background();
    void clearAllMedia();

    // Application configuration.
    void saveApConfig(QVariantList apConfigs);
    QVariantList loadApConfig();
    QVariantList loadDeviceApConfig();
    void resetApconfig();
    bool getIsSkinShow();
    QString getCustomFilePath();

    // Profiles.
    QVariantList loadDefaultProfile(uchar uiPageId);
    void loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);

    // Macro library.
    QVariant loadMacroIniFromFile();
    void saveMacroIniToFile(QVariant name);
    bool renameMacroIniFile(QVariant oldName, QVariant newName);
    QVariant createMacroIni();
    QVariant deleteMacroIni(QVariant name);
    QStringList getMacroIniNames();
    QVariant saveMacroIni(QVariant name, QStringList macros);
    QStringList loadMacroIni(QVariant name);
    QVariantList loadMacroIniConfig(QVariant name);
    void setMacroIniConfig(QVariant name, QVariantList config);

    // Macro encoding and download.
    QList<uchar> macroIncode(QStringList macros);
    void ui_13H_SetMacroKey(QVariant macroId, QVariant name);
    void ui_11H_SetMacroKey(QVariant macroId, QVariant name);

    // Languages.
    QVariantMap chkLanguages();
    QStringList getGlobalStrings(QString langCode);
    QStringList getProductLayoutStrings_X7(QString langCode);

    // Key definitions.
    QVariantList getKeydefine(QVariant matrixId);

    // Recoil data.
    void saveGundata(QVariant gameNo, QVariantList gunData);
    void saveSelGundata(QVariant selGun, QVariantList gunData);
    QVariantList getGundata(QVariant gameNo);
    QVariantList getSelGundata(QVariant selGun);

private:
    int currentDevice() const;

    DialogService& dialogs_;
    QString modulesDir_;
    std::unique_ptr<Sounds> sounds_;
    std::unique_ptr<ApConfig> apConfig_;
    std::unique_ptr<ProfileStore> profiles_;
    std::unique_ptr<LanguageCatalog> languages_;
    std::unique_ptr<MacroLibrary> macros_;
    std::unique_ptr<MacroDownloader> downloader_;
    std::unique_ptr<KeyDefinitions> keyDefinitions_;
    std::unique_ptr<GunData> gunData_;
};
