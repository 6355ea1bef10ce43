#pragma once

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "GunData.h"
#include "LinkFixture.h"
#include "ProfileStore.h"

// A modules folder of its own: the ten profiles, and the gun files when a test writes them.
class Stores {
public:
    // `factoryDir`, when given, holds the factory profile (setting/pD.bin).
    explicit Stores(const QString& factoryDir = QString()) : factoryDir_(factoryDir) {
        QDir(modules_).mkpath(QStringLiteral("setting"));
        QDir(modules_).mkpath(QStringLiteral("gun"));
    }
    // What a profile file holds on disk, read afresh.
    QVariant stored(int profile, const QString& key) {
        profiles.sync();
        return QSettings(profiles.profilePath(profile), QSettings::IniFormat).value(key);
    }
    QStringList storedKeys(int profile) {
        profiles.sync();
        return QSettings(profiles.profilePath(profile), QSettings::IniFormat).allKeys();
    }
    // The selected-gun file with the records of slots 0..2; an empty record leaves its key out.
    void writeSelectedGuns(const QList<QVariantList>& records) {
        QSettings file(guns.selectionPath(), QSettings::IniFormat);
        for (int slot = 0; slot < records.size(); ++slot)
            if (!records[slot].isEmpty())
                file.setValue(QStringLiteral("gunData/%1").arg(slot), records[slot]);
    }

private:
    QTemporaryDir dir_;
    QString modules_ = dir_.path();
    QString factoryDir_;

public:
    ProfileStore profiles{modules_, nullptr, factoryDir_};
    GunData guns{modules_};
};

inline QVariantList ints(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values)
        out << v;
    return out;
}

inline QVariantList range(int n, int from = 0) {
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << from + i;
    return out;
}

// A stored list as numbers, whatever form the file gave it back in.
inline QList<int> numbers(const QVariant& stored) {
    QList<int> out;
    const int type = stored.metaType().id();
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        for (const QVariant& v : stored.toList())
            out << v.toInt();
    } else if (stored.isValid()) {
        out << stored.toInt();
    }
    return out;
}

inline Bytes bytesOf(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}
