#pragma once

#include <QVariantList>

// What the options panel's object stands on, in the configuration file's terms: its positional
// list and its factory copy. The object turns the list into named settings.
class AppSettingsPort {
public:
    virtual ~AppSettingsPort() = default;

    // The stored list; empty when the configuration stores none.
    virtual QVariantList storedSettings() = 0;
    virtual void storeSettings(const QVariantList& list) = 0;
    // Puts the factory configuration in place of the user's. False when the user's was kept
    // (the user has been told why).
    virtual bool restoreFactorySettings() = 0;
};
