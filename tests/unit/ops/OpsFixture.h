#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "CurrentProfile.h"
#include "LinkFixture.h"

// Ten profile files in a temporary folder, the first one current.
class TestProfiles : public CurrentProfile {
public:
    TestProfiles() {
        for (int i = 0; i < 10; ++i)
            files_.push_back(std::make_unique<QSettings>(
                dir_.filePath(QStringLiteral("p%1.bin").arg(i + 1)), QSettings::IniFormat));
    }
    QVariant value(const QString& key, const QVariant& def) const override {
        return files_[current_]->value(key, def);
    }
    void setValue(const QString& key, const QVariant& v) override {
        files_[current_]->setValue(key, v);
    }
    int index() const override { return current_; }
    bool setIndex(int index) override {
        if (index < 0 || index >= 10)
            return false;
        current_ = index;
        return true;
    }
    QSettings& file(int i) { return *files_[i]; }
    // What the file holds on disk, read afresh.
    QVariant stored(int i, const QString& key) {
        files_[i]->sync();
        return QSettings(files_[i]->fileName(), QSettings::IniFormat).value(key);
    }
    QStringList storedKeys(int i) {
        files_[i]->sync();
        return QSettings(files_[i]->fileName(), QSettings::IniFormat).allKeys();
    }

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QSettings>> files_;
    int current_ = 0;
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
