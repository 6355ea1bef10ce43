#pragma once

#include <QVariant>
#include <QVariantList>

// The items of a list value read from an INI file. QSettings writes a one-item list as a
// plain value, which reads back as a string, not a list.
inline QVariantList iniListItems(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
        return v.toList();
    return {v};
}
