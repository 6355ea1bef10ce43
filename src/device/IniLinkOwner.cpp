#include "IniLinkOwner.h"

#include <QSettings>

IniLinkOwner::IniLinkOwner(QString configPath, std::function<void(const QString&)> onMissing)
    : path_(std::move(configPath)), onMissing_(std::move(onMissing)) {}

QStringList IniLinkOwner::productNames() const {
    return QSettings(path_, QSettings::IniFormat)
        .value(QStringLiteral("common/product_name"))
        .toStringList();
}

QString IniLinkOwner::secrecyCodeText(int row) const {
    const QVariant v =
        QSettings(path_, QSettings::IniFormat).value(QStringLiteral("common/sCode%1").arg(row));
    return v.isValid() ? v.toString() : QString();
}

void IniLinkOwner::reportDeviceMissing(const QString& message) {
    lastMissing_ = message;
    if (onMissing_)
        onMissing_(message);
}
