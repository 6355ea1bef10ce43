#pragma once

#include <memory>
#include <optional>
#include <string>

typedef struct _GSettings GSettings;

// GNOME's mouse settings schema: the session applies its pointer speed, acceleration profile
// and double-click time to every mouse, on X11 and on Wayland alike.
class GnomeMouseSettings {
public:
    static constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";

    // Null when the schema is not installed.
    static std::unique_ptr<GnomeMouseSettings> open();
    // Whether the desktop session named by XDG_CURRENT_DESKTOP (a colon-separated list) is
    // GNOME, so that it applies these settings.
    static bool isGnomeSession(const char* currentDesktop);
    ~GnomeMouseSettings();
    GnomeMouseSettings(const GnomeMouseSettings&) = delete;
    GnomeMouseSettings& operator=(const GnomeMouseSettings&) = delete;

    bool setSpeed(double speed);  // -1..1
    bool setDoubleClick(int milliseconds);
    bool setAdaptive(bool adaptive);
    double speed() const;
    int doubleClick() const;
    // "default" leaves the choice to libinput, whose default for a mouse is adaptive.
    bool adaptive() const;

private:
    explicit GnomeMouseSettings(GSettings* settings);
    GSettings* settings_;
};
