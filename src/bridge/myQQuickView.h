#pragma once

#include <QQuickWidget>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "DataFolders.h"
#include "Sounds.h"

class ApConfig;
class AppSettingsPage;
class AppSettingsPort;
class PressGunPage;
class PressGunPort;
class MacrosPage;
class MacrosPort;
class BackupDialogs;
class DialogService;
class GunData;
class HidLink;
class KeyDefinitions;
class KeyboardOps;
class LanguageCatalog;
class MacroLibrary;
class MouseOps;
class PointerOps;
class MouseSession;
class PointerSettings;
class ProfileStore;
class LightingPage;
class ButtonsPage;
class ButtonsPort;
class LightingPort;
class SensorPage;
class SensorPort;

// The backend object the scene knows as ui_View: the Qt Quick widget that shows the scene
// and the slots the scene calls. Each slot only converts its arguments and hands the work to
// the object that owns it: the sounds, the stores of the data files, the device link.
class QQmlIncubationController;

class myQQuickView : public QQuickWidget {
    Q_OBJECT
    // The per-game profiles panel's object (an AppRulesEditor); null where this build does not
    // follow applications.
    Q_PROPERTY(QObject* appRules READ appRules CONSTANT)
    // The sensor page's object (a SensorPage): DPI stages, report rate, pointer settings and
    // indicator colours in units.
    Q_PROPERTY(QObject* sensor READ sensor CONSTANT)
    // The lighting page's object (a LightingPage): the effect by name, its brightness and speed.
    Q_PROPERTY(QObject* lighting READ lighting CONSTANT)
    // The key page's object (a ButtonsPage): what each button does, by name.
    Q_PROPERTY(QObject* buttons READ buttons CONSTANT)
    // The options panel's object (an AppSettingsPage): skin, sound, language, text colours ...
    Q_PROPERTY(QObject* appSettings READ appSettings CONSTANT)
    // The press-gun page's object (a PressGunPage): the recoil tables and fire-key records.
    Q_PROPERTY(QObject* pressGun READ pressGun CONSTANT)
    // The macro page's object (a MacrosPage): macros by name, their actions and places.
    Q_PROPERTY(QObject* macroPage READ macroPage CONSTANT)
public:
    // `dialogs` and `hid` outlive the view; `folders` hold setting/, macro/, i18n/, ...
    myQQuickView(DialogService& dialogs, HidLink* hid, const DataFolders& folders,
                 QWidget* parent = nullptr);
    ~myQQuickView() override;

    HidLink* hid = nullptr;

    // Reports of the key capture, queued into the scene.
    void detectKeyboard(bool isDown, uchar usbCode);
    void detectMouse(bool isDown, uchar ravnCode, uint x, uint y);

    // Calls a function of the scene's root item with QVariant arguments; a missing function
    // or a scene that failed to load is ignored.
    void callScene(const char* function, Qt::ConnectionType type, const QVariantList& args = {});

    // Replaces the sound players (tests); the default plays through QtMultimedia.
    void setSoundPlayers(Sounds::PlayerFactory factory);
    // Replaces the desktop's pointer settings (tests); the default, the platform's own, is
    // made on first use.
    void setPointerSettings(std::unique_ptr<PointerSettings> pointer);

    Sounds& sounds() { return *sounds_; }
    DialogService& dialogs() { return dialogs_; }
    ApConfig& apConfig() { return *apConfig_; }
    ProfileStore& profiles() { return *profiles_; }
    LanguageCatalog& languages() { return *languages_; }
    MacroLibrary& macros() { return *macros_; }
    GunData& gunData() { return *gunData_; }

    // Makes the profile applied to the mouse last (by ALL SAVE, follow-apps or x7ctl) the
    // current one, so the window opens on it; the first profile when none was ever applied.
    void adoptAppliedProfile();

    QObject* appRules() const { return appRules_.get(); }
    QObject* sensor() const;
    QObject* lighting() const;
    QObject* buttons() const;
    QObject* appSettings() const;
    QObject* pressGun() const;
    QObject* macroPage() const;

signals:
    // A setting did not reach the mouse (a name of commandtable::settingOf); the scene was
    // told with tellNotTaken. Emitted on the GUI thread.
    void settingNotTaken(const QString& setting);
    // Something is about to go to the mouse: a link found lost is checked again first.
    void linkNeeded();
    // A whole profile could not reach the mouse (its commands that failed say so on their own).
    void linkFailed();

public slots:
    // Start-up and synchronisation.
    void initUI();
    void runUI();
    void syncFW();

    // Sounds.
    void setEnableAudio(bool isEnable);
    void playMedia_Index(uchar index);
    void clearAllMedia();

    // Application configuration (its settings: appSettings).
    bool getIsSkinShow();
    QString getCustomFilePath();

    // Profiles.
    void loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);

    // Languages.
    QVariantMap chkLanguages();
    QStringList getGlobalStrings(QString langCode);
    QStringList getProductLayoutStrings_X7(QString langCode);

    // Mouse device operations.
    bool getMsgAns_FoolProofing();

    // ALL SAVE: each page stores what it shows (the page objects' store() keep what the page's
    // own Apply keeps, and send nothing), then the profile goes to the mouse whole. `pressGun`
    // holds the press-gun page's values as the press-gun slot takes them (xOffset, yOffset, times,
    // enable, cursorBack, slot). True when the mouse took every frame.
    bool applyProfile(QVariantMap pressGun);

    // The options panel's BACK UP and RESTORE (file dialogs and message boxes of their own).
    // restoreFiles() answers true when the files were replaced: the profiles and the
    // configuration are read again and the profile last applied is on its way to the mouse,
    // so the scene reads everything again.
    bool backUpFiles();
    bool restoreFiles();

    // A warning box titled with the language's warning title; the scene supplies the text.
    void showWarning(QString text);
    // A question with OK and Cancel; true only for OK.
    bool ask(QString title, QString text);

    // A page's Apply: the mark taken before it sends, then handed back after. Once the link is
    // idle again, and when nothing sent since the mark failed, the scene's tellSent() runs.
    int sendMark();
    void confirmSent(int mark);

    // The current profile: the one the pages show and edit, 0 ... 9 (the profile menu's
    // current button at start).
    void ui_02H_SetCurrentProfile(int profile);
    int getCurrentProfile();

private:
    int currentDevice() const;
    // The link could not send `command`: names its setting to the scene.
    void writeFailed(int command);
    // A change saved later could not be written: says so, in the user's language.
    void tellFailedSave(const QString& error);
    PointerOps& pointerOps();
    // Runs `write` on the gun files' own thread, one write after the other, and returns when it
    // is done; meanwhile the event loop keeps turning (user input waits), so the window keeps
    // drawing while the press-gun page's Apply saves its files.
    void writeGunFiles(std::function<void()> write);
    // Sends library macro `name` to the mouse's macro slot, saying when it had to be cut.
    void downloadMouseMacro(int slot, const QString& name);
    BackupDialogs& backupDialogs();
    // The current profile to the mouse whole; false with `error` set when it did not arrive.
    bool applyCurrentProfile(const QVariantMap& pressGun, QString* error);

    DialogService& dialogs_;
    DataFolders folders_;
    std::unique_ptr<Sounds> sounds_;
    std::unique_ptr<ApConfig> apConfig_;
    std::unique_ptr<ProfileStore> profiles_;
    std::unique_ptr<LanguageCatalog> languages_;
    std::unique_ptr<MacroLibrary> macros_;
    std::unique_ptr<KeyDefinitions> keyDefinitions_;
    std::unique_ptr<GunData> gunData_;
    std::unique_ptr<MouseSession> session_;
    std::unique_ptr<MouseOps> mouse_;
    std::unique_ptr<KeyboardOps> keyboard_;
    std::unique_ptr<PointerSettings> pointer_;
    std::unique_ptr<PointerOps> pointerOps_;
    std::unique_ptr<BackupDialogs> backupDialogs_;
    std::unique_ptr<QObject> appRules_;
    friend class ViewSensorPort;
    std::unique_ptr<SensorPort> sensorPort_;
    std::unique_ptr<SensorPage> sensor_;
    friend class ViewLightingPort;
    std::unique_ptr<LightingPort> lightingPort_;
    std::unique_ptr<LightingPage> lighting_;
    friend class ViewButtonsPort;
    std::unique_ptr<ButtonsPort> buttonsPort_;
    std::unique_ptr<ButtonsPage> buttons_;
    friend class ViewAppSettingsPort;
    std::unique_ptr<AppSettingsPort> appSettingsPort_;
    std::unique_ptr<AppSettingsPage> appSettings_;
    friend class ViewPressGunPort;
    std::unique_ptr<PressGunPort> pressGunPort_;
    std::unique_ptr<PressGunPage> pressGunPage_;
    friend class ViewMacrosPort;
    std::unique_ptr<MacrosPort> macrosPort_;
    std::unique_ptr<MacrosPage> macroPage_;
    // What the scene makes in the background, a slice between frames (a QQuickWidget has no
    // incubation controller of its own).
    std::unique_ptr<QQmlIncubationController> incubation_;
    bool failedSaveShown_ = false;
    // How long a page's Apply is followed to its end before its done mark is given up.
    static constexpr int kConfirmPollMs = 40;
    static constexpr int kConfirmLimitMs = 8000;
    QThreadPool gunWriter_;
};
