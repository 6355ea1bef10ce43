/*
 * Reads and writes the application configuration through one SettingsFile opened on the user's
 * apConfig.bin, while the factory copy, the language catalog and the img/ folder are taken from
 * the factory folder. The settings page's list is stored as common/total plus common/0, common/1,
 * …; its language entry is turned from a stored code into a catalog position on load, and back on
 * save. Reset copies the factory file over the user's file with an atomic write, then reloads and
 * puts the applied-profile key back. That key holds a profile number or the text marker "none",
 * and its setters sync at once, reporting failures through onFailedSave.
 */
#include "ApConfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "DialogService.h"
#include "FileOps.h"
#include "LanguageCatalog.h"
#include "ProfileStore.h"
#include "X7Log.h"

namespace {
// The global settings page uses 32 values; a damaged count must not make us read millions.
constexpr int kMaxValues = 4096;
// The language entry of the positional list.
constexpr int kLanguageIndex = 4;
const QString kLanguageCodeKey = QStringLiteral("common/languageCode");
const QString kAppliedProfileKey = QStringLiteral("common/appliedProfile");
}  // namespace

// Members initialise in declaration order, so modulesDir_ is already set when filePath() builds
// the settings file. An empty factoryDir makes the modules folder serve both roles.
ApConfig::ApConfig(const QString& modulesDir, DialogService* dialogs, const QString& factoryDir)
    : modulesDir_(modulesDir),
      factoryDir_(factoryDir.isEmpty() ? modulesDir : factoryDir),
      dialogs_(dialogs),
      settings_(std::make_unique<SettingsFile>(filePath())) {}

ApConfig::~ApConfig() = default;

QString ApConfig::filePath() const {
    return modulesDir_ + QStringLiteral("/setting/apConfig.bin");
}

QString ApConfig::factoryPath() const {
    return factoryDir_ + QStringLiteral("/setting/apConfigD.bin");
}

QVariantList ApConfig::loadApConfig() const {
    QVariantList values;
    // A missing or non-numeric count reads as 0 and gives an empty list; a negative one is raised
    // to 0. An entry that is absent reads as 0.
    const int total =
        qBound(0, settings_->value(QStringLiteral("common/total"), 0).toInt(), kMaxValues);
    for (int i = 0; i < total; ++i)
        values << settings_->value(QStringLiteral("common/%1").arg(i), 0);
    // Files without the code keep their position as it stands.
    const int position =
        static_cast<int>(LanguageCatalog(factoryDir_).languageCodes().indexOf(languageCode()));
    if (position >= 0 && values.size() > kLanguageIndex)
        values[kLanguageIndex] = position;
    return values;
}

QString ApConfig::languageCode() const {
    const QString code = settings_->value(kLanguageCodeKey).toString();
    return LanguageCatalog::isLanguageCode(code) ? code : QString();
}

// An unrecognised shownLanguage is stored as the English code. Keys past a shorter new total stay
// in the file but are never read back, because loading stops at common/total.
void ApConfig::saveApConfig(const QVariantList& apConfigs, const QString& shownLanguage) {
    // The page's position is only right once a language was loaded: before that it says 0
    // while the built-in English is on screen.
    const QString code = LanguageCatalog::isLanguageCode(shownLanguage)
                             ? shownLanguage
                             : QString::fromLatin1(LanguageCatalog::kEnglishCode);
    QVariantList values = apConfigs;
    const int position =
        static_cast<int>(LanguageCatalog(factoryDir_).languageCodes().indexOf(code));
    if (position >= 0 && values.size() > kLanguageIndex)
        values[kLanguageIndex] = position;
    settings_->setValue(QStringLiteral("common/total"), values.size());
    for (int i = 0; i < values.size(); ++i)
        settings_->setValue(QStringLiteral("common/%1").arg(i), values.at(i));
    settings_->setValue(kLanguageCodeKey, code);
}

QVariantList ApConfig::loadDeviceApConfig() const {
    // A single-entry list that defaults to 8 when the key is absent.
    return {settings_->value(QStringLiteral("X7/colorMaxStage"), 8).toInt()};
}

bool ApConfig::resetApconfig(QString* error) {
    QString why;
    QByteArray factory;
    bool ok = FileOps::readWhole(factoryPath(), factory, &why);
    if (ok) {
        // The mouse still holds the profile applied last: the factory settings do not change
        // that.
        const std::optional<int> applied = appliedProfile();
        // What was stored a moment ago must not be written over the copy later.
        QString pendingError;
        if (!settings_->sync(&pendingError))
            qCWarning(lcStore).noquote() << pendingError;
        ok = FileOps::writeAtomically(filePath(), factory, &why);
        // The reload runs whether or not the write succeeded, so the object always reflects what
        // is on disk.
        settings_->reload();
        // setAppliedProfile syncs, so after a reset only this key differs from the factory copy.
        if (ok && applied)
            setAppliedProfile(*applied);
    }
    // Both a factory copy that cannot be read and a write that fails end here. The dialog appears
    // only when a DialogService was given; `error` is filled either way.
    if (!ok) {
        qWarning().noquote() << "apConfig not reset:" << why;
        if (dialogs_)
            dialogs_->warning(QStringLiteral("RESET"),
                              QStringLiteral("The settings could not be reset (%1).\n"
                                             "Your current settings are kept.")
                                  .arg(why));
        if (error)
            *error = why;
    }
    return ok;
}

std::optional<int> ApConfig::appliedProfile() const {
    bool ok = false;
    // toInt fails for the "none" marker and for an absent key. Both, like numbers outside 0 …
    // kProfileCount-1, give nullopt.
    const int profile = settings_->value(kAppliedProfileKey).toInt(&ok);
    if (!ok || profile < 0 || profile >= ProfileStore::kProfileCount)
        return std::nullopt;
    return profile;
}

namespace {
const QString kNoProfile = QStringLiteral("none");
}  // namespace

// Stored as text in the applied-profile key, so appliedProfile() answers nothing, while this state
// can still be told apart from a key that was never written.
void ApConfig::setMouseHoldsNoProfile() {
    settings_->setValue(kAppliedProfileKey, kNoProfile);
    sync();
}

bool ApConfig::mouseHoldsNoProfile() const {
    return settings_->value(kAppliedProfileKey).toString() == kNoProfile;
}

void ApConfig::setAppliedProfile(int profile) {
    // An out-of-range number is ignored and the previous value kept, with no sync.
    if (profile < 0 || profile >= ProfileStore::kProfileCount)
        return;
    settings_->setValue(kAppliedProfileKey, profile);
    sync();
}

bool ApConfig::getIsSkinShow() const {
    const QDir img(factoryDir_ + QStringLiteral("/img"));
    // Counts subfolders of the factory img/ folder: at least two give true. A missing folder lists
    // nothing and gives false.
    return img.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1;
}

QString ApConfig::getCustomFilePath(const QStringList& messages) {
    if (!dialogs_)
        return QString();
    QString path = dialogs_->getOpenFileName(QStringLiteral("Open File"), FileOps::picturesFolder(),
                                             QStringLiteral("Image Files(*.png)"));
    if (path.isEmpty())
        return path;
    // The file is opened only as a check; QFile closes it on return, and on failure an empty path
    // is returned.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Before a language is loaded the message list is empty: English stands in.
        dialogs_->warning(
            messageOr(messages, 2, QStringLiteral("BACKGROUND")),
            QStringLiteral("%1%2").arg(
                messageOr(messages, 3, QStringLiteral("Cannot open the picture: ")), path));
        path.clear();
    }
    return path;
}

namespace {
const QString kWindowNameKey = QStringLiteral("common/name");
}

QString ApConfig::windowTitle() const {
    return settings_->value(kWindowNameKey).toString();
}

// Static so it can read any QSettings, not just the file this object holds.
QString ApConfig::windowTitleIn(const QSettings& file) {
    return file.value(kWindowNameKey).toString();
}

QStringList ApConfig::productNames() const {
    return settings_->value(QStringLiteral("common/product_name")).toStringList();
}

QString ApConfig::secrecyCodeText(int row) const {
    const QVariant v = settings_->value(QStringLiteral("common/sCode%1").arg(row));
    // An absent key gives a null string rather than an empty stored value.
    return v.isValid() ? v.toString() : QString();
}

void ApConfig::reload() {
    settings_->reload();
}

bool ApConfig::sync(QString* error) {
    QString why;
    if (settings_->sync(&why))
        return true;
    // A failure is logged, passed to the onFailedSave callback when one is set, and returned with
    // the file's path prefixed.
    qCWarning(lcStore).noquote() << why;
    if (settings_->onFailedSave)
        settings_->onFailedSave(why);
    if (error)
        *error = QStringLiteral("%1 could not be saved: %2").arg(filePath(), why);
    return false;
}

void ApConfig::setOnFailedSave(std::function<void(const QString& error)> tell) {
    settings_->onFailedSave = std::move(tell);
}
