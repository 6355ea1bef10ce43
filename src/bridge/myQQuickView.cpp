/*
 * Backs the QML scene: the view owns the data stores, the device session and its operations, the
 * sounds, and one page object per settings page. It exposes these to the scene through slots, and
 * it calls into the scene's root item. Each page object reaches the stores and the mouse through a
 * small port class that holds the view by reference and uses its members. Sends to the device emit
 * linkNeeded first. Writes the device refuses come back later through writeFailed, and confirmSent
 * polls the link to report success. Gun files are written on a one-thread pool while the caller
 * waits in a local event loop.
 */
#include "myQQuickView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QTimer>
#include <utility>

#include "ApConfig.h"
#include "AppSettingsPage.h"
#include "AppSettingsPort.h"
#include "MacrosPage.h"
#include "MacrosPort.h"
#include "PressGunPage.h"
#include "PressGunPort.h"
#ifdef X7_FOLLOW_APPS
#include "AppRulesEditor.h"
#endif
#include "BackupDialogs.h"
#include "ButtonsPage.h"
#include "ButtonsPort.h"
#include "CommandTable.h"
#include "DeviceKind.h"
#include "DialogService.h"
#include "GunData.h"
#include "HidLink.h"
#include "IndicatorColors.h"
#include "KeyDefinitions.h"
#include "KeyboardOps.h"
#include "LanguageCatalog.h"
#include "LightingPage.h"
#include "LightingPort.h"
#include "MacroDownloader.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"
#include "MouseOps.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#include "PointerOps.h"
#include "PointerSettings.h"
#include "PressGun.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"
#include "SensorDpi.h"
#include "SensorPage.h"
#include "SensorPort.h"
#include "X7Log.h"

namespace {
// The keyboard holds this many user pictures, read by index 0 to 4 in syncFW.
constexpr int kUserPictures = 5;

// The press-gun command's bytes, for Apply and ALL SAVE alike.
PressGunParams pressGunParams(const pressgun::Command& c) {
    // Each field is narrowed to one byte. An integer outside 0 to 255 wraps modulo 256, so -3
    // becomes 253. The two flags become 1 or 0.
    PressGunParams p;
    p.xOffset = static_cast<uint8_t>(c.xOffset);
    p.yOffset = static_cast<uint8_t>(c.yOffset);
    p.steps = static_cast<uint8_t>(c.times);
    p.enable = c.enable ? 1 : 0;
    p.cursorBack = c.cursorBack ? 1 : 0;
    p.slot = static_cast<uint8_t>(c.slot);
    return p;
}
}  // namespace

// The sensor page's object reaches the profile, the mouse and the desktop through the same
// operations as every other page.
class ViewSensorPort final : public SensorPort {
public:
    // Holds the view by reference and reads its members directly, so it must not outlive the view.
    explicit ViewSensorPort(myQQuickView& view) : v_(view) {}

    std::optional<int> sensorType() override { return v_.mouse_->sensorType(); }
    std::optional<bool> indicatorUsesPalette() override {
        return v_.mouse_->indicatorTakesPaletteIds();
    }
    std::optional<int> reportedStageCount() override { return v_.mouse_->stageCount(); }
    QVariantList storedDpi() override { return v_.mouse_->dpiSet(); }
    int storedStage() override { return v_.mouse_->currentDPIStage(); }
    int storedRateCode() override { return v_.mouse_->reportRate(); }
    int storedCursorSpeed() override { return int(v_.pointerOps().cursorSpeed()); }
    int storedScrollLines() override { return int(v_.pointerOps().verticalScrollLines()); }
    int storedDoubleClickSpeed() override { return int(v_.pointerOps().doubleClickSpeed()); }
    QVariantList storedStageColors(int type) override { return v_.mouse_->led8StageColor(type); }
    QVariantList factoryList() override { return v_.profiles_->loadDefaultProfile(3); }
    // Each send to the mouse emits linkNeeded before it. The stored reads above do not.
    void sendDpiSet(const QVariantList& dpi) override {
        emit v_.linkNeeded();
        v_.mouse_->setDPISet(dpi);
    }
    void sendStageColors(int type, const QVariantList& values) override {
        emit v_.linkNeeded();
        v_.mouse_->setLED8StageColor(type, values);
    }
    void sendRateCode(int code) override {
        emit v_.linkNeeded();
        v_.mouse_->setReportRate(code);
    }
    // The pointer settings go through PointerOps and emit no linkNeeded.
    void sendCursorSpeed(int position) override { v_.pointerOps().setCursorSpeed(position); }
    void sendScrollLines(int position) override {
        v_.pointerOps().setVerticalScrollLines(position);
    }
    void sendDoubleClickSpeed(int position) override {
        v_.pointerOps().setDoubleClickSpeed(position);
    }
    void sendCurrentStage(int stage) override { v_.mouse_->setCurrentDPIStage(stage); }
    // Stores the page's values without sending any of them.
    void storePage(int rateCode, int cursorSpeed, int scrollLines, int doubleClickSpeed,
                   int stage) override {
        v_.mouse_->storeReportRate(rateCode);
        v_.pointerOps().storePositions(cursorSpeed, scrollLines, doubleClickSpeed);
        v_.mouse_->storeCurrentDPIStage(stage);
    }

private:
    myQQuickView& v_;
};

// The lighting page's object keeps and sends through the mouse operations, as the sensor's does.
class ViewLightingPort final : public LightingPort {
public:
    explicit ViewLightingPort(myQQuickView& view) : v_(view) {}

    QVariantList storedLighting() override { return v_.mouse_->storedLedEffect(); }
    // The session sends the lighting the profile now keeps, as every sender does.
    void sendLighting(int, int, int, const QVariantList& stored) override {
        emit v_.linkNeeded();
        v_.mouse_->setRGBLedEffect(stored);
    }
    void storeLighting(const QVariantList& stored) override {
        v_.mouse_->storeRGBLedEffect(stored);
    }

private:
    myQQuickView& v_;
};

// The options panel's object keeps its settings in the configuration, with the language on
// screen beside them.
class ViewAppSettingsPort final : public AppSettingsPort {
public:
    explicit ViewAppSettingsPort(myQQuickView& view) : v_(view) {}

    QVariantList storedSettings() override { return v_.apConfig_->loadApConfig(); }
    void storeSettings(const QVariantList& list) override {
        // The language on screen is saved with the settings, taken from the catalogue at the time
        // of the call.
        v_.apConfig_->saveApConfig(list, v_.languages_->loadedLanguage());
    }
    bool restoreFactorySettings() override { return v_.apConfig_->resetApconfig(); }

private:
    myQQuickView& v_;
};

// The press-gun page's object reads the gun files here and writes them on the gun files' own
// thread; the press-gun command goes through the device operations.
class ViewPressGunPort final : public PressGunPort {
public:
    explicit ViewPressGunPort(myQQuickView& view) : v_(view) {}

    QVariantList storedTable(int game) override { return v_.gunData_->getGundata(game); }
    // Capturing game and list by reference holds because writeGunFiles does not return until the
    // write has run.
    void storeTable(int game, const QVariantList& list) override {
        v_.writeGunFiles([&] { v_.gunData_->saveGundata(game, list); });
    }
    QVariantList storedSelection(int slot) override { return v_.gunData_->getSelGundata(slot); }
    void storeSelection(int slot, const QVariantList& list) override {
        v_.writeGunFiles([&] { v_.gunData_->saveSelGundata(slot, list); });
    }
    void sendPressGun(const pressgun::Command& command) override {
        emit v_.linkNeeded();
        v_.session_->sendPressGun(pressGunParams(command));
    }
    void storeChoice(int slot, int source) override {
        v_.writeGunFiles([&] { v_.gunData_->saveChoice({slot, source}); });
    }

private:
    myQQuickView& v_;
};

// The macro object's library calls; a download goes to the mouse through the downloader, which
// says what it could not send.
class ViewMacrosPort final : public MacrosPort {
public:
    explicit ViewMacrosPort(myQQuickView& view) : v_(view) {}

    QStringList fileNames() override { return v_.macros_->getMacroIniNames(); }
    QStringList lines(const QString& name) override { return v_.macros_->loadMacroIni(name); }
    bool saveLines(const QString& name, const QStringList& lines) override {
        // The library answers in QVariant, which toBool and toString turn into the port's types.
        return v_.macros_->saveMacroIni(name, lines).toBool();
    }
    QVariantList config(const QString& name) override {
        return v_.macros_->loadMacroIniConfig(name);
    }
    void setConfig(const QString& name, const QVariantList& config) override {
        v_.macros_->setMacroIniConfig(name, config);
    }
    void download(int slot, const QString& name) override {
        emit v_.linkNeeded();
        v_.downloadMouseMacro(slot, name);
    }
    QString create() override { return v_.macros_->createMacroIni().toString(); }
    bool remove(const QString& name) override { return v_.macros_->deleteMacroIni(name).toBool(); }
    bool rename(const QString& oldName, const QString& newName) override {
        return v_.macros_->renameMacroIniFile(oldName, newName);
    }
    QString importFile() override { return v_.macros_->loadMacroIniFromFile().toString(); }
    void exportFile(const QString& name) override { v_.macros_->saveMacroIniToFile(name); }

private:
    myQQuickView& v_;
};

namespace {

// Makes what the scene incubates asynchronously a few milliseconds at a time, between the
// events and frames of the window, so a part it builds ahead of need never holds the window up.
class SliceIncubation final : public QQmlIncubationController {
public:
    // Each timer tick lets the engine incubate for kSliceMs milliseconds. Control then goes back
    // to the event loop for kPauseMs before the next tick.
    SliceIncubation() {
        turn_.setInterval(kPauseMs);
        QObject::connect(&turn_, &QTimer::timeout, [this] { incubateFor(kSliceMs); });
    }

protected:
    // The timer runs only while objects are incubating. A count of 0 stops it, so an idle scene
    // causes no ticks.
    void incubatingObjectCountChanged(int count) override {
        if (count > 0)
            turn_.start();
        else
            turn_.stop();
    }

private:
    static constexpr int kSliceMs = 4;
    static constexpr int kPauseMs = 4;
    QTimer turn_;
};

}  // namespace

// The key page's object reads the button assignments where the window always read them, and
// keeps and sends the key matrix through the mouse operations.
class ViewButtonsPort final : public ButtonsPort {
public:
    explicit ViewButtonsPort(myQQuickView& view) : v_(view) {}

    QVariantList storedButton(int button) override {
        // Read for the current device, which is -1 when there is no link.
        return v_.keyDefinitions_->getKeydefine(button, v_.currentDevice());
    }
    QVariantList factoryList() override { return v_.profiles_->loadDefaultProfile(0); }
    void sendMatrix(const QVariantList& values) override {
        emit v_.linkNeeded();
        v_.mouse_->setKeyMatrix(values);
    }
    void storeMatrix(const QVariantList& values) override { v_.mouse_->storeKeyMatrix(values); }
    // Collects the macro slot of every key assigned a macro in each profile except the current
    // one. Each key adds one entry, so a slot used by two keys appears twice. Other profiles are
    // read through valueOf, without changing the current profile.
    QVariantList macroSlotsOfOtherProfiles() override {
        QVariantList played;
        for (int p = 0; p < ProfileStore::kProfileCount; ++p) {
            if (p == v_.profiles_->currentProfile())
                continue;
            const MouseSettings other = MouseSettings::read(
                [&](const QString& key) { return v_.profiles_->valueOf(p, key); });
            for (const buttons::KeyCode& code : other.keys)
                if (const buttons::Assignment a = buttons::decode(code);
                    a.kind == buttons::Kind::Macro)
                    played << a.macroSlot;
        }
        return played;
    }

private:
    myQQuickView& v_;
};

// The session is given references to the stores built above it. It also gets a callback for
// pointerOps(), so the pointer settings are made only when first needed. Each port holds *this and
// each page holds its port, so they are built last.
myQQuickView::myQQuickView(DialogService& dialogs, HidLink* link, const DataFolders& folders,
                           QWidget* parent)
    : QQuickWidget(parent),
      hid(link),
      dialogs_(dialogs),
      folders_(folders),
      sounds_(std::make_unique<Sounds>(folders.factory + QStringLiteral("/media"),
                                       Sounds::multimediaPlayers())),
      apConfig_(std::make_unique<ApConfig>(folders.user, &dialogs, folders.factory)),
      profiles_(std::make_unique<ProfileStore>(folders.user, &dialogs, folders.factory)),
      languages_(std::make_unique<LanguageCatalog>(folders.factory)),
      macros_(std::make_unique<MacroLibrary>(folders.user, &dialogs,
                                             [this] { return currentDevice(); })),
      keyDefinitions_(std::make_unique<KeyDefinitions>(*profiles_)),
      gunData_(std::make_unique<GunData>(folders.user)),
      session_(std::make_unique<MouseSession>(
          *link, *profiles_, *gunData_, *macros_, *apConfig_,
          [this]() -> PointerOps& { return pointerOps(); },
          MouseSession::sequenceLockIn(folders.user))),
      mouse_(std::make_unique<MouseOps>(*profiles_, *session_)),
      keyboard_(std::make_unique<KeyboardOps>(*profiles_, *link)),
      sensorPort_(std::make_unique<ViewSensorPort>(*this)),
      sensor_(std::make_unique<SensorPage>(*sensorPort_)),
      lightingPort_(std::make_unique<ViewLightingPort>(*this)),
      lighting_(std::make_unique<LightingPage>(*lightingPort_)),
      buttonsPort_(std::make_unique<ViewButtonsPort>(*this)),
      buttons_(std::make_unique<ButtonsPage>(*buttonsPort_)),
      appSettingsPort_(std::make_unique<ViewAppSettingsPort>(*this)),
      appSettings_(std::make_unique<AppSettingsPage>(*appSettingsPort_)),
      pressGunPort_(std::make_unique<ViewPressGunPort>(*this)),
      pressGunPage_(std::make_unique<PressGunPage>(*pressGunPort_)),
      macrosPort_(std::make_unique<ViewMacrosPort>(*this)),
      macroPage_(std::make_unique<MacrosPage>(*macrosPort_)) {
    // A change the window saves later, when nobody waits for the outcome, still reaches the
    // user when it could not be saved.
    const auto failedSave = [this](const QString& error) { tellFailedSave(error); };
    // Both stores report failed deferred saves through tellFailedSave.
    apConfig_->setOnFailedSave(failedSave);
    profiles_->setOnFailedSave(failedSave);
    // An engine that already has a controller keeps it. Only a controller made here is removed
    // again in the destructor.
    if (!engine()->incubationController()) {
        incubation_ = std::make_unique<SliceIncubation>();
        engine()->setIncubationController(incubation_.get());
    }
    // One gun file write after the other, in the order the page asked for them.
    gunWriter_.setMaxThreadCount(1);
#ifdef X7_FOLLOW_APPS
    appRules_ = std::make_unique<AppRulesEditor>(DataFolders::appRulesPath());
#endif
    // Writes run detached: the mouse's refusal arrives later, from the transfer's thread.
    if (link) {
        connect(link, &HidLink::writeFailed, this, &myQQuickView::writeFailed,
                Qt::QueuedConnection);
        // A mouse found anew may have another sensor or indicator.
        connect(link, &HidLink::connectionChecked, this, [this] { session_->forgetFacts(); });
    }
    // Saving an assigned macro sends it to the device it is assigned on.
    macros_->setDownload([this](int device, int macroId, const QString& name) {
        // A macro for the mouse goes through the session; any other device gets the keyboard
        // buffer.
        if (device == MacroEncoder::kMouse) {
            downloadMouseMacro(macroId, name);
            return;
        }
        bool cut = false;
        const QByteArray bytes = MacroDownloader(*macros_).keyboardBuffer(name, &cut);
        // A cut buffer is still sent after the warning. The box's title and text are messages 0
        // and 1 of the catalogue, with English text as the other choice.
        if (cut) {
            const QStringList messages = languages_->messages();
            dialogs_.warning(
                messageOr(messages, 0, QStringLiteral("MACRO")),
                messageOr(messages, 1,
                          QStringLiteral("Out of memory,\nsome command line has been cut.")));
        }
        // The macro id is narrowed to one byte for the keyboard.
        keyboard_->sendMacro(static_cast<uchar>(macroId), bytes);
    });
}

myQQuickView::~myQQuickView() {
    // The engine outlives this object's members and would let go of the controller then.
    if (incubation_)
        engine()->setIncubationController(nullptr);
}

QObject* myQQuickView::sensor() const {
    return sensor_.get();
}

QObject* myQQuickView::lighting() const {
    return lighting_.get();
}

QObject* myQQuickView::buttons() const {
    return buttons_.get();
}

QObject* myQQuickView::appSettings() const {
    return appSettings_.get();
}

QObject* myQQuickView::pressGun() const {
    return pressGunPage_.get();
}

QObject* myQQuickView::macroPage() const {
    return macroPage_.get();
}

// -1 stands for no link.
int myQQuickView::currentDevice() const {
    return hid ? hid->curDevice() : -1;
}

void myQQuickView::writeFailed(int command) {
    // The command byte is looked up in the current device kind's table. A command with no setting
    // name, or no known device, is dropped without a word.
    const DeviceDescriptor* device = deviceDescriptor(currentDevice());
    const char* setting =
        device ? commandtable::settingOf(device->kind, uint8_t(command)) : nullptr;
    if (!setting)
        return;
    const QString name = QString::fromLatin1(setting);
    // The signal and the scene's tellNotTaken get the same setting name.
    qCDebug(lcOps).noquote() << "not taken by the device:" << name;
    emit settingNotTaken(name);
    callScene("tellNotTaken", Qt::DirectConnection, {name});
}

void myQQuickView::callScene(const char* function, Qt::ConnectionType type,
                             const QVariantList& args) {
    // Before the scene has loaded, or if it failed to load, the call does nothing.
    QQuickItem* root = rootObject();
    if (!root)
        return;
    // Up to four arguments are passed. Empty QGenericArguments stand for the unused ones, and
    // anything past the fourth is dropped.
    QGenericArgument a[4];
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = Q_ARG(QVariant, args[i]);
    // With DirectConnection the scene's function has run before callScene returns; with a queued
    // connection it runs later from the event loop.
    QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

// Queued, so the scene sees the key only after the current event has been handled.
void myQQuickView::detectKeyboard(bool isDown, uchar usbCode) {
    callScene("detectKeyboard", Qt::QueuedConnection, {isDown, int(usbCode)});
}

void myQQuickView::detectMouse(bool isDown, uchar ravnCode, uint x, uint y) {
    callScene("detectMouse", Qt::QueuedConnection, {isDown, uint(ravnCode), x, y});
}

void myQQuickView::initUI() {
    callScene("initUI", Qt::QueuedConnection);
}

void myQQuickView::runUI() {
    callScene("run", Qt::QueuedConnection);
}

// With any other device, or no link, the profile stays untouched.
void myQQuickView::syncFW() {
    // Only the keyboard keeps pictures; those read go into the current profile.
    if (!hid || hid->curDevice() != deviceRow(DeviceKind::Keyboard))
        return;
    for (int i = 0; i < kUserPictures; ++i)
        // A picture that could not be read is not one to keep.
        if (const std::optional<QVariantList> picture = keyboard_->deviceUserPicture(i))
            profiles_->setValue(ProfileKeys::userPicture(i), *picture);
}

void myQQuickView::setSoundPlayers(Sounds::PlayerFactory factory) {
    // A new Sounds starts with no players and its switch on, so the previous players and the
    // enable setting are dropped.
    sounds_ =
        std::make_unique<Sounds>(folders_.factory + QStringLiteral("/media"), std::move(factory));
}

void myQQuickView::setPointerSettings(std::unique_ptr<PointerSettings> pointer) {
    // PointerOps refers to the old settings object, so it is dropped first. The next pointerOps()
    // call rebuilds it.
    pointerOps_.reset();
    pointer_ = std::move(pointer);
}

PointerOps& myQQuickView::pointerOps() {
    // Both objects are made on first use; the platform's pointer settings are made only if none
    // was set.
    if (!pointer_)
        pointer_ = makePlatformPointerSettings();
    if (!pointerOps_)
        pointerOps_ = std::make_unique<PointerOps>(*profiles_, *pointer_, *hid);
    return *pointerOps_;
}

void myQQuickView::downloadMouseMacro(int slot, const QString& name) {
    bool cut = false;
    // `cut` comes back true when the macro did not fit the mouse.
    session_->sendMacro(slot, name, &cut);
    if (cut)
        dialogs_.warning(QStringLiteral("MACRO"),
                         QStringLiteral("Out of memory,\nsome command line has been cut."));
}

void myQQuickView::adoptAppliedProfile() {
    // With no profile applied, the pages show profile 0.
    profiles_->setCurrentProfile(apConfig_->appliedProfile().value_or(0));
}

void myQQuickView::setEnableAudio(bool isEnable) {
    sounds_->setEnableAudio(isEnable);
}

void myQQuickView::playMedia_Index(uchar index) {
    sounds_->playIndex(index);
}

void myQQuickView::clearAllMedia() {
    sounds_->clearAll();
}

bool myQQuickView::getIsSkinShow() {
    return apConfig_->getIsSkinShow();
}

QString myQQuickView::getCustomFilePath() {
    return apConfig_->getCustomFilePath(languages_->messages());
}

void myQQuickView::loadProfile(int profile) {
    profiles_->loadProfile(profile);
}

void myQQuickView::saveProfile(int profile) {
    profiles_->saveProfile(profile);
}

void myQQuickView::resetProfile(int profile) {
    profiles_->resetProfile(profile);
}

QVariantMap myQQuickView::chkLanguages() {
    return languages_->chkLanguages();
}

QStringList myQQuickView::getGlobalStrings(QString langCode) {
    return languages_->getGlobalStrings(langCode);
}

QStringList myQQuickView::getProductLayoutStrings_X7(QString langCode) {
    return languages_->getProductLayoutStrings_X7(langCode);
}

void myQQuickView::writeGunFiles(std::function<void()> write) {
    // The local loop lets the window repaint while the caller waits. ExcludeUserInputEvents holds
    // clicks and keys back, so they cannot start another write in the meantime.
    QEventLoop written;
    gunWriter_.start([&written, &write] {
        write();
        // quit is queued to `written`, which lives in this thread, so it runs inside exec(). If
        // the write ends before exec() starts, the event waits in the queue and is not lost.
        QMetaObject::invokeMethod(&written, &QEventLoop::quit, Qt::QueuedConnection);
    });
    written.exec(QEventLoop::ExcludeUserInputEvents);
}

bool myQQuickView::applyProfile(QVariantMap pressGun) {
    // linkNeeded is emitted before the session is asked to apply.
    emit linkNeeded();
    QString error;
    const bool ok = applyCurrentProfile(pressGun, &error);
    // A failure is logged as a warning and reported with linkFailed; the return value tells the
    // scene.
    if (!ok) {
        qWarning().noquote() << error;
        emit linkFailed();
    }
    return ok;
}

// Without a link nothing is applied and the error reads "no mouse". An empty pressGun map keeps
// the choice the page already had.
bool myQQuickView::applyCurrentProfile(const QVariantMap& pressGun, QString* error) {
    if (!hid) {
        *error = QStringLiteral("no mouse");
        return false;
    }
    // The press-gun page's fire key and value source, so a later switch sends the same.
    if (!pressGun.isEmpty())
        pressGunPage_->keepChoice(pressGun);
    QStringList notes;
    // Every setting of the current profile is sent. The session's notes go only to the debug log.
    const bool ok = session_->apply(profiles_->currentProfile(), MouseSettings::All, error, &notes);
    for (const QString& note : notes)
        qCDebug(lcOps).noquote() << note;
    return ok;
}

// Made on first use with the user folder and the rules path. The messages are handed over as a
// callback rather than as a list.
BackupDialogs& myQQuickView::backupDialogs() {
    if (!backupDialogs_)
        backupDialogs_ = std::make_unique<BackupDialogs>(
            dialogs_, UserFiles(folders_.user, DataFolders::appRulesPath()),
            [this] { return languages_->messages(); }, QCoreApplication::applicationVersion());
    return *backupDialogs_;
}

bool myQQuickView::backUpFiles() {
    // What the pages changed and has not reached the disk yet belongs in the backup.
    profiles_->sync();
    apConfig_->sync();
    return backupDialogs().backUp();
}

bool myQQuickView::restoreFiles() {
    if (!backupDialogs().restore())
        return false;
    // The stores read the restored files again before anything uses them. The applied profile is
    // taken from the reloaded configuration before adoptAppliedProfile switches to it.
    profiles_->reload();
    apConfig_->reload();
    const std::optional<int> applied = apConfig_->appliedProfile();
    adoptAppliedProfile();
    // A failed apply with an empty error is still reported as a failure, as "?". Success, or no
    // applied profile, passes an empty error.
    QString error;
    // A backup that names no applied profile leaves the mouse as it is, as x7ctl does.
    if (applied && !applyCurrentProfile({}, &error))
        backupDialogs().tellOutcome(error.isEmpty() ? QStringLiteral("?") : error, applied);
    else
        backupDialogs().tellOutcome(QString(), applied);
    return true;
}

bool myQQuickView::getMsgAns_FoolProofing() {
    // True only when the user chose OK.
    const QStringList& messages = languages_->messages();
    return dialogs_.question(
        messageOr(messages, 4, QStringLiteral("WARNING")),
        messageOr(messages, 5,
                  QStringLiteral("This is the last button that works as the left mouse "
                                 "button.\nGive it another function anyway?")));
}

void myQQuickView::tellFailedSave(const QString& error) {
    // Every later change to a file that cannot be written fails the same way: one box at a
    // time is enough.
    if (failedSaveShown_)
        return;
    // The flag is set only until dialogs_.warning returns. A failure reported from inside the
    // box's own event loop therefore returns at once, and once the box closes the next failure
    // shows again.
    failedSaveShown_ = true;
    const QStringList& messages = languages_->messages();
    dialogs_.warning(messageOr(messages, 4, QStringLiteral("WARNING")),
                     messageOr(messages, 6, QStringLiteral("Your changes could not be saved:")) +
                         QLatin1Char('\n') + error);
    failedSaveShown_ = false;
}

void myQQuickView::showWarning(QString text) {
    dialogs_.warning(messageOr(languages_->messages(), 4, QStringLiteral("WARNING")), text);
}

bool myQQuickView::ask(QString title, QString text) {
    return dialogs_.question(title, text);
}

// The link's count of failed writes so far, or 0 without a link; confirmSent compares against it.
int myQQuickView::sendMark() {
    return hid ? hid->writeFailures() : 0;
}

void myQQuickView::confirmSent(int mark) {
    if (!hid)
        return;
    // The writes run detached: their outcome is known once the link is idle again.
    auto* poll = new QTimer(this);
    // The timer is a child of the view, so it goes when the view goes, even if polling never ends.
    poll->setInterval(kConfirmPollMs);
    // The shared counter survives between ticks and counts elapsed poll time in steps of
    // kConfirmPollMs.
    auto waited = std::make_shared<int>(0);
    connect(poll, &QTimer::timeout, this, [this, poll, waited, mark] {
        *waited += kConfirmPollMs;
        // Checks without blocking. Polling stops once the link is idle or waited reaches
        // kConfirmLimitMs.
        const bool idle = hid->waitIdle(0);
        if (!idle && *waited < kConfirmLimitMs)
            return;
        poll->deleteLater();
        poll->stop();
        // tellSent is called only if the link went idle and no write has failed since the mark. A
        // timeout or a new failure ends silently, because failures are told through writeFailed.
        if (idle && hid->writeFailures() == mark)
            callScene("tellSent", Qt::DirectConnection);
    });
    poll->start();
}

void myQQuickView::ui_02H_SetCurrentProfile(int profile) {
    // The profile the pages show and edit; the mouse gets it with ALL SAVE.
    profiles_->setCurrentProfile(profile);
}

int myQQuickView::getCurrentProfile() {
    return profiles_->currentProfile();
}
