/*
 * Serves as the scene's backend view. The constructor builds one object per concern over the
 * modules folder and the shared dialogs and link: sounds, application configuration, profiles,
 * languages, macro library, macro downloader, key definitions and recoil data. Each slot forwards
 * to one of these objects. Calls into the scene go through callScene, queued, so they run later
 * from the event loop. The link's current device number picks keyboard or mouse behaviour. Without
 * a link that number is -1, which syncFW skips and macroIncode treats as the mouse.
 */
#include "myQQuickView.h"

#include <QQuickItem>

#include "ApConfig.h"
#include "GunData.h"
#include "Hid_Thread.h"
#include "KeyDefinitions.h"
#include "LanguageCatalog.h"
#include "MacroDownloader.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"
#include "ProfileStore.h"

namespace {
// syncFW reads five pictures of 512 bytes each.
constexpr int kUserPictures = 5;
constexpr int kUserPictureBytes = 512;
}  // namespace

// Members are built in their declaration order, so macros_ and profiles_ already exist when
// downloader_ and keyDefinitions_ take them by reference. The lambdas capture this and read hid or
// languages_ only when they are called later.
myQQuickView::myQQuickView(DialogService& dialogs, Hid_Thread* link, const QString& modulesDir,
                           QWidget* parent)
    : QQuickWidget(parent),
      hid(link),
      dialogs_(dialogs),
      modulesDir_(modulesDir),
      sounds_(std::make_unique<Sounds>(modulesDir + QStringLiteral("/media"),
                                       Sounds::multimediaPlayers())),
      apConfig_(std::make_unique<ApConfig>(modulesDir, &dialogs)),
      profiles_(std::make_unique<ProfileStore>(modulesDir, &dialogs)),
      languages_(std::make_unique<LanguageCatalog>(modulesDir)),
      macros_(
          std::make_unique<MacroLibrary>(modulesDir, &dialogs, [this] { return currentDevice(); })),
      downloader_(std::make_unique<MacroDownloader>(link, *macros_, &dialogs,
                                                    [this] { return languages_->messages(); })),
      keyDefinitions_(std::make_unique<KeyDefinitions>(*profiles_)),
      gunData_(std::make_unique<GunData>(modulesDir)) {
    // Saving an assigned macro sends it to the device it is assigned on.
    macros_->setDownload([this](int device, int macroId, const QString& name) {
        // The device tested here is the one the macro is assigned on, as passed in, not the link's
        // current device.
        if (device == MacroEncoder::kMouse)
            downloader_->ui_13H_SetMacroKey(macroId, name);
        else
            downloader_->ui_11H_SetMacroKey(macroId, name);
    });
}

myQQuickView::~myQQuickView() = default;

int myQQuickView::currentDevice() const {
    // Returns -1 without a link; otherwise whatever the link reports.
    return hid ? hid->curDevice() : -1;
}

void myQQuickView::callScene(const char* function, Qt::ConnectionType type,
                             const QVariantList& args) {
    QQuickItem* root = rootObject();
    if (!root)
        return;
    // Unused slots keep default empty arguments, so invokeMethod receives only as many as were
    // given; arguments past the fourth are dropped. For a queued call Qt copies the values, so
    // args only has to live for the duration of this call.
    QGenericArgument a[4];
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = Q_ARG(QVariant, args[i]);
    // The result of the invocation is not checked.
    QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

void myQQuickView::detectKeyboard(bool isDown, uchar usbCode) {
    // The code is passed as int so the scene receives a plain number rather than a byte.
    callScene("detectKeyboard", Qt::QueuedConnection, {isDown, int(usbCode)});
}

void myQQuickView::detectMouse(bool isDown, uchar ravnCode, uint x, uint y) {
    callScene("detectMouse", Qt::QueuedConnection, {isDown, uint(ravnCode), x, y});
}

void myQQuickView::initUI() {
    // Queued calls to the same root item are delivered in posting order, so an initUI posted
    // before run reaches the scene first.
    callScene("initUI", Qt::QueuedConnection);
}

void myQQuickView::runUI() {
    callScene("run", Qt::QueuedConnection);
}

void myQQuickView::syncFW() {
    // Only the keyboard keeps pictures; they go into the current profile as read.
    if (!hid || hid->curDevice() != 0)
        return;
    // The buffer is zeroed once and reused for every picture. Each picture becomes a list of 512
    // ints, stored under the keys userPicture/0 to userPicture/4.
    uchar picture[kUserPictureBytes] = {};
    for (int i = 0; i < kUserPictures; ++i) {
        hid->hid_92H_GetUserPicture(static_cast<uchar>(i), picture);
        QVariantList values;
        values.reserve(kUserPictureBytes);
        for (uchar b : picture)
            values.append(int(b));
        profiles_->setValue(QStringLiteral("userPicture/%1").arg(i), values);
    }
}

void myQQuickView::setSoundPlayers(Sounds::PlayerFactory factory) {
    // The previous Sounds object and its players are destroyed, and a setEnableAudio made earlier
    // is not carried over to the new object.
    sounds_ = std::make_unique<Sounds>(modulesDir_ + QStringLiteral("/media"), std::move(factory));
}

void myQQuickView::setEnableAudio(bool isEnable) {
    sounds_->setEnableAudio(isEnable);
}

void myQQuickView::playMedia_Index(uchar index) {
    // A uchar cannot be negative, so only indices at or above the player count are ignored by
    // playIndex.
    sounds_->playIndex(index);
}

void myQQuickView::playMedia_Background() {
    sounds_->playBackground();
}

void myQQuickView::clearAllMedia() {
    sounds_->clearAll();
}

void myQQuickView::saveApConfig(QVariantList apConfigs) {
    apConfig_->saveApConfig(apConfigs);
}

QVariantList myQQuickView::loadApConfig() {
    return apConfig_->loadApConfig();
}

QVariantList myQQuickView::loadDeviceApConfig() {
    return apConfig_->loadDeviceApConfig();
}

void myQQuickView::resetApconfig() {
    apConfig_->resetApconfig();
}

bool myQQuickView::getIsSkinShow() {
    return apConfig_->getIsSkinShow();
}

QString myQQuickView::getCustomFilePath() {
    return apConfig_->getCustomFilePath(languages_->messages());
}

QVariantList myQQuickView::loadDefaultProfile(uchar uiPageId) {
    return profiles_->loadDefaultProfile(uiPageId);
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

QVariant myQQuickView::loadMacroIniFromFile() {
    return macros_->loadMacroIniFromFile();
}

void myQQuickView::saveMacroIniToFile(QVariant name) {
    macros_->saveMacroIniToFile(name);
}

bool myQQuickView::renameMacroIniFile(QVariant oldName, QVariant newName) {
    return macros_->renameMacroIniFile(oldName, newName);
}

QVariant myQQuickView::createMacroIni() {
    return macros_->createMacroIni();
}

QVariant myQQuickView::deleteMacroIni(QVariant name) {
    return macros_->deleteMacroIni(name);
}

QStringList myQQuickView::getMacroIniNames() {
    return macros_->getMacroIniNames();
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros) {
    return macros_->saveMacroIni(name, macros);
}

QStringList myQQuickView::loadMacroIni(QVariant name) {
    return macros_->loadMacroIni(name);
}

QVariantList myQQuickView::loadMacroIniConfig(QVariant name) {
    return macros_->loadMacroIniConfig(name);
}

void myQQuickView::setMacroIniConfig(QVariant name, QVariantList config) {
    macros_->setMacroIniConfig(name, config);
}

QList<uchar> myQQuickView::macroIncode(QStringList macros) {
    // The stream's header differs between the two devices; the current one decides.
    const int device = currentDevice() == 0 ? MacroEncoder::kKeyboard : MacroEncoder::kMouse;
    return MacroEncoder::macroIncode(macros, device);
}

void myQQuickView::ui_13H_SetMacroKey(QVariant macroId, QVariant name) {
    // The scene can call this directly. Saving an assigned macro reaches the same downloader
    // through the lambda set in the constructor.
    downloader_->ui_13H_SetMacroKey(macroId, name);
}

void myQQuickView::ui_11H_SetMacroKey(QVariant macroId, QVariant name) {
    downloader_->ui_11H_SetMacroKey(macroId, name);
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

QVariantList myQQuickView::getKeydefine(QVariant matrixId) {
    // Key definitions depend on the device, so the link's current device is passed along with the
    // matrix id.
    return keyDefinitions_->getKeydefine(matrixId, currentDevice());
}

void myQQuickView::saveGundata(QVariant gameNo, QVariantList gunData) {
    gunData_->saveGundata(gameNo, gunData);
}

void myQQuickView::saveSelGundata(QVariant selGun, QVariantList gunData) {
    gunData_->saveSelGundata(selGun, gunData);
}

QVariantList myQQuickView::getGundata(QVariant gameNo) {
    return gunData_->getGundata(gameNo);
}

QVariantList myQQuickView::getSelGundata(QVariant selGun) {
    return gunData_->getSelGundata(selGun);
}
