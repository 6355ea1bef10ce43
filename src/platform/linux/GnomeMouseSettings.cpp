/*
 * Loads GIO at run time with dlopen, resolves the GSettings functions used here, and wraps one
 * GSettings object for the schema kSchema. open() builds an object only when the library, every
 * function, the schema and its keys "speed", "double-click" and "accel-profile" are all present,
 * so the members can call gio() without a null check. Each setter writes one key and then syncs,
 * so the write is flushed before the call returns. The destructor syncs once more and drops the
 * GSettings reference.
 */
#include "GnomeMouseSettings.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <cstring>
#include <sstream>
#include <type_traits>

namespace {

// GIO is opened when GNOME's settings are first needed, in GNOME sessions only: linked in, it
// and what it pulls in (GObject, libmount, libselinux ...) were mapped at every start.
struct Gio {
// Each field is a pointer typed from the function's declaration in gio.h, so a resolved symbol is
// called with the header's signature.
#define X7_GIO_FUNCTION(name) decltype(&::name) name = nullptr
    X7_GIO_FUNCTION(g_settings_schema_source_get_default);
    X7_GIO_FUNCTION(g_settings_schema_source_lookup);
    X7_GIO_FUNCTION(g_settings_schema_has_key);
    X7_GIO_FUNCTION(g_settings_schema_unref);
    X7_GIO_FUNCTION(g_settings_new);
    X7_GIO_FUNCTION(g_settings_sync);
    X7_GIO_FUNCTION(g_settings_set_double);
    X7_GIO_FUNCTION(g_settings_set_int);
    X7_GIO_FUNCTION(g_settings_set_string);
    X7_GIO_FUNCTION(g_settings_get_double);
    X7_GIO_FUNCTION(g_settings_get_int);
    X7_GIO_FUNCTION(g_settings_get_string);
    X7_GIO_FUNCTION(g_object_unref);
    X7_GIO_FUNCTION(g_free);
#undef X7_GIO_FUNCTION
    // True only when dlopen succeeded and all 14 symbols resolved.
    bool complete = false;
};

// Null when the library or one of its functions is missing. Never closed.
const Gio* gio() {
    // A function-local static is initialised once, so the load is tried once per process and a
    // failure is remembered.
    static const Gio library = [] {
        Gio g;
        // RTLD_NOW resolves everything at load, so a broken library fails here rather than at a
        // later call; RTLD_LOCAL keeps GIO's symbols out of global lookup.
        void* handle = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return g;
        bool all = true;
        // Any null result makes `all` false for good, while the remaining names are still
        // resolved.
        const auto resolve = [&](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            all = all && function;
        };
#define X7_GIO_RESOLVE(name) resolve(g.name, #name)
        X7_GIO_RESOLVE(g_settings_schema_source_get_default);
        X7_GIO_RESOLVE(g_settings_schema_source_lookup);
        X7_GIO_RESOLVE(g_settings_schema_has_key);
        X7_GIO_RESOLVE(g_settings_schema_unref);
        X7_GIO_RESOLVE(g_settings_new);
        X7_GIO_RESOLVE(g_settings_sync);
        X7_GIO_RESOLVE(g_settings_set_double);
        X7_GIO_RESOLVE(g_settings_set_int);
        X7_GIO_RESOLVE(g_settings_set_string);
        X7_GIO_RESOLVE(g_settings_get_double);
        X7_GIO_RESOLVE(g_settings_get_int);
        X7_GIO_RESOLVE(g_settings_get_string);
        X7_GIO_RESOLVE(g_object_unref);
        X7_GIO_RESOLVE(g_free);
#undef X7_GIO_RESOLVE
        g.complete = all;
        return g;
    }();
    return library.complete ? &library : nullptr;
}

}  // namespace

std::unique_ptr<GnomeMouseSettings> GnomeMouseSettings::open() {
    const Gio* g = gio();
    if (!g)
        return nullptr;
    GSettingsSchemaSource* source = g->g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    // TRUE also searches parent sources; null when the schema is not installed.
    GSettingsSchema* schema = g->g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return nullptr;
    // The keys are checked on the schema first, so g_settings_new below is reached only for a
    // schema that holds every key the setters and getters use.
    const bool complete = g->g_settings_schema_has_key(schema, "speed") &&
                          g->g_settings_schema_has_key(schema, "double-click") &&
                          g->g_settings_schema_has_key(schema, "accel-profile");
    g->g_settings_schema_unref(schema);
    if (!complete)
        return nullptr;
    return std::unique_ptr<GnomeMouseSettings>(new GnomeMouseSettings(g->g_settings_new(kSchema)));
}

// Matches one name of a colon-separated list exactly: "ubuntu:GNOME" gives true, "GNOME-Classic"
// alone gives false, and null gives false.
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

// gio() is non-null here because an object exists only after open() found the library complete.
GnomeMouseSettings::~GnomeMouseSettings() {
    gio()->g_settings_sync();
    gio()->g_object_unref(settings_);
}

bool GnomeMouseSettings::setSpeed(double speed) {
    const bool ok = gio()->g_settings_set_double(settings_, "speed", speed);
    gio()->g_settings_sync();
    return ok;
}

bool GnomeMouseSettings::setDoubleClick(int milliseconds) {
    const bool ok = gio()->g_settings_set_int(settings_, "double-click", milliseconds);
    gio()->g_settings_sync();
    return ok;
}

bool GnomeMouseSettings::setAdaptive(bool adaptive) {
    const bool ok =
        gio()->g_settings_set_string(settings_, "accel-profile", adaptive ? "adaptive" : "flat");
    gio()->g_settings_sync();
    return ok;
}

double GnomeMouseSettings::speed() const {
    return gio()->g_settings_get_double(settings_, "speed");
}

int GnomeMouseSettings::doubleClick() const {
    return gio()->g_settings_get_int(settings_, "double-click");
}

// Only "flat" counts as not adaptive; "adaptive", "default" or any other profile gives true. The
// string from g_settings_get_string is freed with g_free.
bool GnomeMouseSettings::adaptive() const {
    gchar* profile = gio()->g_settings_get_string(settings_, "accel-profile");
    const bool flat = std::strcmp(profile, "flat") == 0;
    gio()->g_free(profile);
    return !flat;
}
