#include "IniLinkOwner.h"

#include "FileOps.h"

namespace {
// The configuration as it is now, read as the stores read their own files: opened without
// waiting, refused unless it is a regular file of a sensible size, and parsed from the bytes
// read, so nothing can swap the file between a check and the read.
QVariant configValue(const QString& path, const QString& key) {
    const std::unique_ptr<FileOps::IniCopy> ini = FileOps::readIniOrEmpty(path);
    return ini ? ini->settings().value(key) : QVariant();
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
