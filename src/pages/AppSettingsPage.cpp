/*
 * Keeps the options panel's settings as named properties over an AppSettingsPort. refresh reads
 * the port's positional list through AppSettings::fromList. save turns the panel's named map into
 * AppSettings with fromMap and writes it through toList. reset has the port restore the factory
 * configuration and then rereads it. Each of these ends with changed(), so the scene rereads every
 * property at once. describe gives the named form, which builtIn uses for the defaults.
 */
#include "AppSettingsPage.h"

#include "AppSettingsPort.h"
#include "ListValues.h"

using listvalues::numberOr;

namespace {

// Each colour becomes a nested three-value list, the same shape fromMap reads back from
// "textColors".
QVariantList colorList(const AppSettings::TextColors& colors) {
    QVariantList out;
    for (const AppSettings::Rgb& rgb : colors)
        out.append(QVariant(QVariantList{rgb[0], rgb[1], rgb[2]}));
    return out;
}

}  // namespace

AppSettingsPage::AppSettingsPage(AppSettingsPort& port, QObject* parent)
    : QObject(parent), port_(port) {}

QVariantList AppSettingsPage::textColors() const {
    return colorList(s_.textColors);
}

bool AppSettingsPage::refresh() {
    // An empty stored list gives no settings: stored_ goes false and s_ takes the built-in
    // settings.
    const std::optional<AppSettings> read = AppSettings::fromList(port_.storedSettings());
    stored_ = read.has_value();
    s_ = read.value_or(AppSettings{});
    emit changed();
    return stored_;
}

void AppSettingsPage::save(const QVariantMap& settings) {
    // s_ is replaced whole, so a name the map leaves out takes the built-in value rather than
    // keeping the one shown before.
    s_ = fromMap(settings);
    stored_ = true;
    port_.storeSettings(s_.toList());
    emit changed();
}

bool AppSettingsPage::reset() {
    if (!port_.restoreFactorySettings())
        return false;
    // refresh's result is not checked. A factory configuration that stores nothing shows the
    // built-in settings, and reset still returns true.
    refresh();
    return true;
}

AppSettings AppSettingsPage::fromMap(const QVariantMap& m) {
    // b holds the built-in values that each field falls back to.
    const AppSettings b;
    AppSettings s;
    const auto number = [&m](const char* name, int fallback, int lo, int hi) {
        return numberOr(m.value(QString::fromLatin1(name)), fallback, lo, hi);
    };
    const auto boolean = [&m](const char* name, bool fallback) {
        const QVariant v = m.value(QString::fromLatin1(name));
        // A name that is present takes toBool of whatever it holds; only an absent name falls
        // back.
        return v.isValid() ? v.toBool() : fallback;
    };
    s.skin = number("skin", b.skin, AppSettings::kSkinMin, AppSettings::kSkinMax);
    s.soundOn = boolean("soundOn", b.soundOn);
    s.animationOn = boolean("animationOn", b.animationOn);
    s.language = number("language", b.language, 0, AppSettings::kLanguageMax);
    s.backgroundSource = m.value(QStringLiteral("backgroundSource")).toString();
    // As in fromList, a custom background without a picture reads as off. Its fallback is false
    // whatever b holds.
    s.customBackground = boolean("customBackground", false) && !s.backgroundSource.isEmpty();
    s.largerText = boolean("largerText", b.largerText);
    const QVariantList colors = m.value(QStringLiteral("textColors")).toList();
    for (int k = 0; k < AppSettings::kTextColors; ++k) {
        // A missing colour or channel keeps that channel's built-in value. For example, a
        // textColors list with only two entries keeps colours 2 to 6 as built in.
        const QVariantList rgb = colors.value(k).toList();
        for (int c = 0; c < 3; ++c)
            s.textColors[k][c] = numberOr(rgb.value(c), b.textColors[k][c], 0, 255);
    }
    s.textColorIndex = number("textColorIndex", b.textColorIndex, 0, AppSettings::kTextColors - 1);
    s.brightness = number("brightness", b.brightness, 0, AppSettings::kBrightnessMax);
    const QString web = m.value(QStringLiteral("webAddress")).toString();
    s.webAddress = web.isEmpty() ? b.webAddress : web;
    return s;
}

QVariantMap AppSettingsPage::describe(const AppSettings& s) {
    // The keys are the same names fromMap reads, so the scene can hand this map back to save().
    return {{QStringLiteral("skin"), s.skin},
            {QStringLiteral("soundOn"), s.soundOn},
            {QStringLiteral("animationOn"), s.animationOn},
            {QStringLiteral("language"), s.language},
            {QStringLiteral("customBackground"), s.customBackground},
            {QStringLiteral("backgroundSource"), s.backgroundSource},
            {QStringLiteral("largerText"), s.largerText},
            {QStringLiteral("textColors"), colorList(s.textColors)},
            {QStringLiteral("textColorIndex"), s.textColorIndex},
            {QStringLiteral("brightness"), s.brightness},
            {QStringLiteral("webAddress"), s.webAddress}};
}
