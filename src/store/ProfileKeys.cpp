/*
 * Builds the QSettings key paths that carry an index. The mouse-button and keyboard-key paths are
 * the device descriptor's key-definition group followed by the number; the colour and picture
 * paths are spelled here.
 */
#include "ProfileKeys.h"

#include "DeviceKind.h"

namespace ProfileKeys {

QString mouseColor(int type) {
    return QStringLiteral("color_X7/type%1").arg(type);
}

QString mouseButton(int button) {
    return QLatin1String(kMouseDevice.keyDefinitionGroup) + QString::number(button);
}

QString keyboardKey(int key) {
    return QLatin1String(kKeyboardDevice.keyDefinitionGroup) + QString::number(key);
}

QString keyboardColor(int index) {
    return QStringLiteral("color/%1").arg(index);
}

QString userPicture(int index) {
    return QStringLiteral("userPicture/%1").arg(index);
}

}  // namespace ProfileKeys
