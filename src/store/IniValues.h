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

// Whether a stored list holds the same items as `items`, item by item as the file spells them.
// Lets a save leave a file alone when nothing in it changes.
inline bool iniSameItems(const QVariant& stored, const QVariantList& items) {
    const QVariantList have = iniListItems(stored);
    if (have.size() != items.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (have[i].toString() != items[i].toString())
            return false;
    return true;
}
