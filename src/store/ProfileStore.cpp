/*
 * Keeps ten profile slots, each a SettingsFile built once in the constructor, plus a SettingsFile
 * on the factory file. Reads use the slot's own key when it has one and otherwise fall back to the
 * factory file, key by key; writes touch the slot only. Export flattens that layering into one
 * file by laying the slot's keys over a parsed copy of the factory file. Import and reset
 * overwrite the slot's file whole and then reload it. SAVE, LOAD and RESET wrap the dialog-free
 * calls and report failures through tell().
 */
#include "ProfileStore.h"

#include <QDebug>
#include <QFileInfo>

#include "DialogService.h"
#include "FileOps.h"
#include "IniValues.h"
#include "ProfileKeys.h"
#include "X7Log.h"

// An empty factoryDir falls back to modulesDir, so pD.bin then sits beside p1.bin ... p10.bin.
// Each SettingsFile reads its file as it is built, so readable() has an answer from the start.
ProfileStore::ProfileStore(const QString& modulesDir, DialogService* dialogs,
                           const QString& factoryDir)
    : modulesDir_(modulesDir),
      factoryDir_(factoryDir.isEmpty() ? modulesDir : factoryDir),
      dialogs_(dialogs) {
    for (int i = 0; i < kProfileCount; ++i)
        profiles_[i] = std::make_unique<SettingsFile>(profilePath(i));
    factory_ = std::make_unique<SettingsFile>(factoryPath());
}

ProfileStore::~ProfileStore() = default;

QString ProfileStore::profilePath(int profile) const {
    // The file number is one more than the slot: slot 0 is p1.bin and slot 9 is p10.bin.
    return modulesDir_ + QStringLiteral("/setting/p%1.bin").arg(profile + 1);
}

QString ProfileStore::factoryPath() const {
    return factoryDir_ + QStringLiteral("/setting/pD.bin");
}

void ProfileStore::setCurrentProfile(int profile) {
    if (!validSlot(profile, nullptr)) {
        qCDebug(lcStore) << "profile" << profile << "does not exist; current profile stays"
                         << current_;
        return;
    }
    current_ = profile;
}

QVariant ProfileStore::value(const QString& key, const QVariant& defaultValue) const {
    return valueOf(current_, key, defaultValue);
}

void ProfileStore::setValue(const QString& key, const QVariant& value) {
    setValueOf(current_, key, value);
}

QVariant ProfileStore::valueOf(int profile, const QString& key,
                               const QVariant& defaultValue) const {
    // An out-of-range slot yields the caller's default without consulting the factory file.
    if (!validSlot(profile, nullptr))
        return defaultValue;
    const SettingsFile& own = *profiles_[profile];
    // contains() decides, not the value: a key the profile stores wins even when its value matches
    // the factory one.
    if (own.contains(key))
        return own.value(key, defaultValue);
    // The key is missing from the slot, so the factory file answers, and only then the caller's
    // default.
    return factory_->value(key, defaultValue);
}

void ProfileStore::setValueOf(int profile, const QString& key, const QVariant& value) {
    if (!validSlot(profile, nullptr))
        return;
    // factory_ is never written. The change is logged in the slot's SettingsFile and reaches disk
    // on its deferred write or on sync().
    profiles_[profile]->setValue(key, value);
}

SettingsFile* ProfileStore::settings(int profile) const {
    return validSlot(profile, nullptr) ? profiles_[profile].get() : nullptr;
}

bool ProfileStore::sync(QString* error) {
    // Every slot is tried even after one fails. error keeps only the first failing profile,
    // because it is set only while all is still true.
    bool all = true;
    for (int i = 0; i < kProfileCount; ++i) {
        SettingsFile& p = *profiles_[i];
        QString why;
        if (p.sync(&why))
            continue;
        qCWarning(lcStore).noquote() << why;
        // The failure callback runs here too, so a failure in sync() reaches the user the same way
        // a deferred write failure does.
        if (p.onFailedSave)
            p.onFailedSave(why);
        if (all && error)
            *error = QStringLiteral("profile %1 could not be saved (%2): %3")
                         .arg(i + 1)
                         .arg(p.fileName(), why);
        all = false;
    }
    return all;
}

bool ProfileStore::readable(int profile, QString* error) const {
    if (!validSlot(profile, error))
        return false;
    // readError() holds the reason recorded when the file was last read; an empty reason means it
    // parsed.
    const QString why = profiles_[profile]->readError();
    if (why.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("profile %1 cannot be read (%2): %3")
                     .arg(profile + 1)
                     .arg(profilePath(profile), why);
    return false;
}

void ProfileStore::reload() {
    for (auto& p : profiles_)
        p->reload();
}

void ProfileStore::setOnFailedSave(std::function<void(const QString& error)> tell) {
    for (auto& p : profiles_)
        p->onFailedSave = tell;
}

bool ProfileStore::validSlot(int profile, QString* error) const {
    if (profile >= 0 && profile < kProfileCount)
        return true;
    if (error)
        *error = QStringLiteral("there is no profile %1 (profiles are 1 to 10)").arg(profile + 1);
    return false;
}

void ProfileStore::tell(const QString& title, const QString& text) const {
    qWarning().noquote() << title << text;
    if (dialogs_)
        dialogs_->warning(title, text);
}

bool ProfileStore::canAskFor(int profile) const {
    QString error;
    if (!validSlot(profile, &error)) {
        qCDebug(lcStore).noquote() << error;
        return false;
    }
    // Without a DialogService there is nobody to ask for a file, so the dialog slots return false
    // without doing anything.
    return dialogs_ != nullptr;
}

bool ProfileStore::saveProfile(int profile) {
    if (!canAskFor(profile))
        return false;
    QString error;
    QString target = dialogs_->getSaveFileName(
        QStringLiteral("Save File"), FileOps::desktopFolder(), QStringLiteral("Profile(*.pf)"));
    if (target.isEmpty())
        return false;
    // A name without an extension gets .pf, so "mine" becomes "mine.pf", while "mine.txt" keeps
    // its own suffix.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".pf");
    if (exportProfile(profile, target, &error))
        return true;
    tell(QStringLiteral("SAVE"), QStringLiteral("The profile was not saved: %1").arg(error));
    return false;
}

bool ProfileStore::exportProfile(int profile, const QString& target, QString* error) {
    // A slot whose file failed to read is refused, since exporting it would write factory values
    // as if they were the profile.
    if (!readable(profile, error))
        return false;
    // What the user sees is what gets exported, including a change made a moment ago.
    if (!profiles_[profile]->sync(error))
        return false;
    // The factory file with the profile's own keys over it.
    QByteArray factory;
    // A missing factory file is not an error; the merge then starts from empty content.
    if (QFileInfo::exists(factoryPath()) && !FileOps::readWhole(factoryPath(), factory, error))
        return false;
    FileOps::IniCopy merged;
    if (!merged.load(factory, error))
        return false;
    const SettingsFile& own = *profiles_[profile];
    const QStringList keys = own.allKeys();
    // Each stored key of the slot overrides the factory one, and factory keys the slot never
    // stored stay, so the export reads as the profile does.
    for (const QString& key : keys)
        merged.settings().setValue(key, own.value(key));
    // An empty file would only wipe the profile it is later imported into.
    if (merged.settings().allKeys().isEmpty()) {
        if (error)
            *error = QStringLiteral("profile %1 holds no settings yet; nothing was written")
                         .arg(profile + 1);
        return false;
    }
    QByteArray content;
    // When serializing fails, the && stops before the target is touched.
    return merged.content(content, error) && FileOps::writeAtomically(target, content, error);
}

bool ProfileStore::loadProfile(int profile) {
    if (!canAskFor(profile))
        return false;
    QString error;
    const QString source = dialogs_->getOpenFileName(
        QStringLiteral("Open File"), FileOps::desktopFolder(), QStringLiteral("Profile(*.pf)"));
    if (source.isEmpty())
        return false;
    if (importProfile(profile, source, &error))
        return true;
    tell(QStringLiteral("LOAD"),
         QStringLiteral("The profile was not loaded: %1\nThe profile is unchanged.").arg(error));
    return false;
}

bool ProfileStore::importProfile(int profile, const QString& source, QString* error) {
    // The range is checked here because replaceSlot indexes profiles_ without checking.
    return validSlot(profile, error) && replaceSlot(profile, source, error);
}

bool ProfileStore::holdsSettings(const QString& source, const QByteArray& content, QString* error) {
    int keys = 0;
    // looksLikeIni also counts the keys. A file it accepts with zero keys is still refused here.
    if (!FileOps::looksLikeIni(content, error, &keys))
        return false;
    if (keys == 0 && error)
        *error = QStringLiteral("%1 holds no profile settings").arg(source);
    return keys > 0;
}

bool ProfileStore::resetProfile(int profile) {
    QString error;
    if (!validSlot(profile, &error)) {
        qCDebug(lcStore).noquote() << error;
        return false;
    }
    // Reset is an import from pD.bin: the slot's file becomes a byte-for-byte copy of the factory
    // file's content.
    if (replaceSlot(profile, factoryPath(), &error))
        return true;
    tell(QStringLiteral("RESET"),
         QStringLiteral("The profile was not reset: %1\nThe profile is unchanged.").arg(error));
    return false;
}

bool ProfileStore::replaceSlot(int profile, const QString& source, QString* error) {
    SettingsFile& slot = *profiles_[profile];
    // What was stored a moment ago is replaced too, not written over the copy later.
    QString pendingError;
    // Pending changes are flushed first so they cannot land later on top of the replaced file. A
    // flush failure is only logged, because the file is about to be replaced.
    if (!slot.sync(&pendingError))
        qCWarning(lcStore).noquote() << pendingError;
    QByteArray content;
    // Nothing is written when the source cannot be read or holds no settings, so the slot keeps
    // its file.
    if (!FileOps::readWhole(source, content, error) || !holdsSettings(source, content, error))
        return false;
    const bool written = FileOps::writeAtomically(profilePath(profile), content, error);
    // The slot is reloaded even after a failed write, so its copy matches what is on disk and any
    // pending edits are dropped.
    slot.reload();
    return written;
}

QVariantList ProfileStore::loadDefaultProfile(uchar uiPageId) const {
    // Reads pD.bin afresh on each call instead of using factory_. When readIni gives no copy, the
    // result is an empty list.
    const std::unique_ptr<FileOps::IniCopy> copy = FileOps::readIni(factoryPath(), nullptr);
    if (!copy)
        return {};
    const QSettings& factory = copy->settings();
    QVariantList out;
    // Numbers fall back to each key's factoryMissing value, not to missing.
    const auto number = [&factory](const ProfileKeys::Key& key) {
        return factory.value(key.path(), key.factoryMissing).toInt();
    };
    const auto list = [&factory](const QString& key) { return iniListItems(factory.value(key)); };
    // The page id picks which values come back and in what order: 2 the lighting lists, 3 the
    // eight sensor values, 0 the button definitions. Any other id gives an empty list.
    if (uiPageId == 2) {
        out << list(ProfileKeys::mouseColor(0));
        out << list(ProfileKeys::kLedEffect.path());
    } else if (uiPageId == 3) {
        out << number(ProfileKeys::kReportRate);
        out << number(ProfileKeys::kCursorSpeed);
        out << number(ProfileKeys::kScrollLines);
        out << number(ProfileKeys::kDoubleClickSpeed);
        out << list(ProfileKeys::kDpiValues.path());
        out << number(ProfileKeys::kDpiStage);
        out << list(ProfileKeys::mouseColor(1));
        out << list(ProfileKeys::mouseColor(2));
    } else if (uiPageId == 0) {
        // Sixteen lists, buttons 0 to 15, in button order.
        for (int n = 0; n < 16; ++n)
            out << list(ProfileKeys::mouseButton(n));
    }
    return out;
}
