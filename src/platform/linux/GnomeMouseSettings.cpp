#include "GnomeMouseSettings.h"

#include <gio/gio.h>

#include <cstring>
#include <sstream>

std::unique_ptr<GnomeMouseSettings> GnomeMouseSettings::open() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return nullptr;
    const bool complete = g_settings_schema_has_key(schema, "speed") &&
                          g_settings_schema_has_key(schema, "double-click") &&
                          g_settings_schema_has_key(schema, "accel-profile");
    g_settings_schema_unref(schema);
    if (!complete)
        return nullptr;
    return std::unique_ptr<GnomeMouseSettings>(new GnomeMouseSettings(g_settings_new(kSchema)));
}

bool GnomeMouseSettings::isGnomeSession(const char* currentDesktop) {
    if (!currentDesktop)
        return false;
    std::istringstream names(currentDesktop);
    for (std::string name; std::getline(names, name, ':');)
        if (name == "GNOME")
            return true;
    return false;
}

GnomeMouseSettings::GnomeMouseSettings(GSettings* settings) : settings_(settings) {}

GnomeMouseSettings::~GnomeMouseSettings() {
    g_settings_sync();
    g_object_unref(settings_);
}

bool GnomeMouseSettings::setSpeed(double speed) {
    const bool ok = g_settings_set_double(settings_, "speed", speed);
    g_settings_sync();
    return ok;
}

bool GnomeMouseSettings::setDoubleClick(int milliseconds) {
    const bool ok = g_settings_set_int(settings_, "double-click", milliseconds);
    g_settings_sync();
    return ok;
}

bool GnomeMouseSettings::setAdaptive(bool adaptive) {
    const bool ok =
        g_settings_set_string(settings_, "accel-profile", adaptive ? "adaptive" : "flat");
    g_settings_sync();
    return ok;
}

double GnomeMouseSettings::speed() const {
    return g_settings_get_double(settings_, "speed");
}

int GnomeMouseSettings::doubleClick() const {
    return g_settings_get_int(settings_, "double-click");
}

bool GnomeMouseSettings::adaptive() const {
    gchar* profile = g_settings_get_string(settings_, "accel-profile");
    const bool flat = std::strcmp(profile, "flat") == 0;
    g_free(profile);
    return !flat;
}
