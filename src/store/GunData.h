#pragma once

#include <QVariant>
#include <QVariantList>
#include <optional>

// The recoil tables: modules/gun/gunData<game>.bin (12 guns of 7 values per game) and
// modules/gun/selGunData.bin (the selected gun of each of the three gun slots). Both are
// delivered with the program; a missing file is never created: saves do nothing and reads
// answer an empty list.
class GunData {
public:
    static constexpr int kGuns = 12;
    static constexpr int kGunValues = 7;

    explicit GunData(const QString& modulesDir) : modulesDir_(modulesDir) {}

    void saveGundata(const QVariant& gameNo, const QVariantList& gunData);
    QVariantList getGundata(const QVariant& gameNo) const;
    void saveSelGundata(const QVariant& selGun, const QVariantList& gunData);
    QVariantList getSelGundata(const QVariant& selGun) const;

    // The press-gun page's choice as Apply or ALL SAVE last sent it: the fire key (gun slot)
    // and where the vertical offset comes from (a preset set or the user's own value), so a
    // profile switch sends what the page would. Nothing when none was kept.
    struct Choice {
        int slot = 0;
        int source = 0;
    };
    std::optional<Choice> choice() const;
    void saveChoice(const Choice& choice);

    // The table file of a game, or an empty string when `gameNo` is not a whole number.
    QString tablePath(const QVariant& gameNo) const;
    QString selectionPath() const;

private:
    QString modulesDir_;
};
