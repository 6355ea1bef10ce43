#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "AppSettings.h"

class AppSettingsPort;

// The options panel's settings by name: skin, sound, animation, language, background picture,
// text size, text colours and brightness. The panel previews its choices itself and hands them
// here to be kept; where they sit in the configuration file is worked out here, never in the
// scene.
class AppSettingsPage : public QObject {
    Q_OBJECT
    // What a configuration that stores nothing holds, by the names of the properties below.
    Q_PROPERTY(QVariantMap builtIn READ builtIn CONSTANT)
    Q_PROPERTY(int skinMax READ skinMax CONSTANT)
    Q_PROPERTY(int brightnessMax READ brightnessMax CONSTANT)

    // True when the configuration stores settings; the properties below then hold them, else
    // the built-in ones.
    Q_PROPERTY(bool stored READ stored NOTIFY changed)
    Q_PROPERTY(int skin READ skin NOTIFY changed)
    Q_PROPERTY(bool soundOn READ soundOn NOTIFY changed)
    Q_PROPERTY(bool animationOn READ animationOn NOTIFY changed)
    // A position in the language list (Backend.languages()).
    Q_PROPERTY(int language READ language NOTIFY changed)
    Q_PROPERTY(bool customBackground READ customBackground NOTIFY changed)
    // The background picture as a URL, "" for none.
    Q_PROPERTY(QString backgroundSource READ backgroundSource NOTIFY changed)
    Q_PROPERTY(bool largerText READ largerText NOTIFY changed)
    // Seven [r, g, b], the text colours the user can choose from.
    Q_PROPERTY(QVariantList textColors READ textColors NOTIFY changed)
    Q_PROPERTY(int textColorIndex READ textColorIndex NOTIFY changed)
    // 0 ... brightnessMax.
    Q_PROPERTY(int brightness READ brightness NOTIFY changed)
    Q_PROPERTY(QString webAddress READ webAddress NOTIFY changed)

public:
    // `port` outlives the object.
    explicit AppSettingsPage(AppSettingsPort& port, QObject* parent = nullptr);

    QVariantMap builtIn() const { return describe(AppSettings{}); }
    int skinMax() const { return AppSettings::kSkinMax; }
    int brightnessMax() const { return AppSettings::kBrightnessMax; }
    bool stored() const { return stored_; }
    int skin() const { return s_.skin; }
    bool soundOn() const { return s_.soundOn; }
    bool animationOn() const { return s_.animationOn; }
    int language() const { return s_.language; }
    bool customBackground() const { return s_.customBackground; }
    QString backgroundSource() const { return s_.backgroundSource; }
    bool largerText() const { return s_.largerText; }
    QVariantList textColors() const;
    int textColorIndex() const { return s_.textColorIndex; }
    int brightness() const { return s_.brightness; }
    QString webAddress() const { return s_.webAddress; }

    // Reads the configuration. False when it stores none (the built-in settings then show).
    Q_INVOKABLE bool refresh();
    // Keeps the panel's settings, named as the properties are; a name left out or a value out
    // of range keeps the built-in one.
    Q_INVOKABLE void save(const QVariantMap& settings);
    // The panel's Default: the factory configuration replaces the user's and is read. False
    // when the user's was kept.
    Q_INVOKABLE bool reset();

    // The settings the panel hands save(), read as save() reads them.
    static AppSettings fromMap(const QVariantMap& settings);
    static QVariantMap describe(const AppSettings& s);

signals:
    void changed();

private:
    AppSettingsPort& port_;
    AppSettings s_;
    bool stored_ = false;
};
