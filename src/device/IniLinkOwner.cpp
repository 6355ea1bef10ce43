#include "IniLinkOwner.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// The configuration as QSettings reads it, or nothing when the file is no regular file of a
// sensible size: opening a FIFO would wait for ever, and a huge file would exhaust memory.
QVariant configValue(const QString& path, const QString& key) {
    constexpr qint64 kMaxConfigSize = 4 * 1024 * 1024;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() > kMaxConfigSize)
        return QVariant();
    return QSettings(path, QSettings::IniFormat).value(key);
}
}  // namespace

IniLinkOwner::IniLinkOwner(QString configPath, std::function<void(const QString&)> onMissing)
    : path_(std::move(configPath)), onMissing_(std::move(onMissing)) {}

QStringList IniLinkOwner::productNames() const {
    return configValue(path_, QStringLiteral("common/product_name")).toStringList();
}

QString IniLinkOwner::secrecyCodeText(int row) const {
    const QVariant v = configValue(path_, QStringLiteral("common/sCode%1").arg(row));
    return v.isValid() ? v.toString() : QString();
}

void IniLinkOwner::reportDeviceMissing(const QString& message) {
    lastMissing_ = message;
    if (onMissing_)
        onMissing_(message);
}
