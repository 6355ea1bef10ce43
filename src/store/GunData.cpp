#include "GunData.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "FileOps.h"
#include "IniValues.h"
#include "X7Log.h"

namespace {
QString gunKey(int n) {
    return QStringLiteral("gunData/%1").arg(n);
}

// Changes the file as it is now, under its lock; the reason goes to the debug output when
// that fails.
void update(const QString& path, const std::function<void(QSettings&)>& edit) {
    QString error;
    if (!FileOps::updateIni(
            path,
            [&edit](QSettings& file, QString*) {
                edit(file);
                return true;
            },
            &error))
        qCWarning(lcStore).noquote() << error;
}

// The slot number of a selected-gun record; -1 when the variant is no number at all, so that
// a stray value never lands on slot 0.
int slotOf(const QVariant& selGun) {
    bool ok = false;
    const int slot = selGun.toInt(&ok);
    return ok ? slot : -1;
}
}  // namespace

QString GunData::tablePath(const QVariant& gameNo) const {
    // The number names a file: only digits may reach the path.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString game = gameNo.toString();
    if (!digits.match(game).hasMatch())
        return QString();
    return modulesDir_ + QStringLiteral("/gun/gunData") + game + QStringLiteral(".bin");
}

QString GunData::selectionPath() const {
    return modulesDir_ + QStringLiteral("/gun/selGunData.bin");
}

void GunData::saveGundata(const QVariant& gameNo, const QVariantList& gunData) {
    const QString path = tablePath(gameNo);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    update(path, [&gunData](QSettings& file) {
        // A gun whose seven values are not all there keeps what the file holds. Apply saves
        // every game's table; one that did not change is not written again.
        for (int i = 0; i < kGuns && (i + 1) * kGunValues <= gunData.size(); ++i) {
            const QVariantList gun = gunData.mid(i * kGunValues, kGunValues);
            if (!iniSameItems(file.value(gunKey(i)), gun))
                file.setValue(gunKey(i), gun);
        }
    });
}

QVariantList GunData::getGundata(const QVariant& gameNo) const {
    const QString path = tablePath(gameNo);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    const auto copy = FileOps::readIniOrEmpty(path);
    QVariantList out;
    for (int i = 0; i < kGuns; ++i)
        out << iniListItems(copy->settings().value(gunKey(i)));
    return out;
}

void GunData::saveSelGundata(const QVariant& selGun, const QVariantList& gunData) {
    if (!QFileInfo(selectionPath()).isFile() || slotOf(selGun) < 0)
        return;
    update(selectionPath(), [&](QSettings& file) {
        if (!iniSameItems(file.value(gunKey(slotOf(selGun))), gunData))
            file.setValue(gunKey(slotOf(selGun)), gunData);
    });
}

QVariantList GunData::getSelGundata(const QVariant& selGun) const {
    if (!QFileInfo(selectionPath()).isFile())
        return {};
    if (slotOf(selGun) < 0)
        return {};
    return iniListItems(
        FileOps::readIniOrEmpty(selectionPath())->settings().value(gunKey(slotOf(selGun))));
}

namespace {
const QString kChoiceSlotKey = QStringLiteral("choice/slot");
const QString kChoiceSourceKey = QStringLiteral("choice/source");
}  // namespace

std::optional<GunData::Choice> GunData::choice() const {
    if (!QFileInfo(selectionPath()).isFile())
        return std::nullopt;
    const auto copy = FileOps::readIniOrEmpty(selectionPath());
    bool slotOk = false, sourceOk = false;
    const int slot = copy->settings().value(kChoiceSlotKey).toInt(&slotOk);
    const int source = copy->settings().value(kChoiceSourceKey).toInt(&sourceOk);
    if (!slotOk || !sourceOk)
        return std::nullopt;
    return Choice{slot, source};
}

void GunData::saveChoice(const Choice& choice) {
    if (!QFileInfo(selectionPath()).isFile())
        return;
    update(selectionPath(), [&](QSettings& file) {
        if (file.value(kChoiceSlotKey).toInt() != choice.slot || !file.contains(kChoiceSlotKey))
            file.setValue(kChoiceSlotKey, choice.slot);
        if (file.value(kChoiceSourceKey).toInt() != choice.source ||
            !file.contains(kChoiceSourceKey))
            file.setValue(kChoiceSourceKey, choice.source);
    });
}
