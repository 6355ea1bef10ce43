#pragma once

#include <QString>
#include <QVariant>

// What the device operations need of the profile store: the settings of the current profile
// and the index that selects it.
class CurrentProfile {
public:
    virtual ~CurrentProfile() = default;
    virtual QVariant value(const QString& key, const QVariant& defaultValue = {}) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual int index() const = 0;
    // False, with nothing changed, when `index` is not a profile slot.
    virtual bool setIndex(int index) = 0;
};
