#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "Lighting.h"

class LightingPort;

// The lighting page's settings in the user's terms: the effect by name, and the brightness and
// speed as the page's sliders hold them. The page shows what refresh() read and hands back what
// the user chose; the option byte the mouse takes is worked out here, never in the scene.
class LightingPage : public QObject {
    Q_OBJECT
    // The effects in list order, each { name, brightness, speed }: its name and whether the
    // page's brightness and speed sliders change it.
    Q_PROPERTY(QVariantList effects READ effects CONSTANT)
    // The highest slider position (the lowest is 0).
    Q_PROPERTY(int positionMax READ positionMax CONSTANT)
    // What the page shows before a profile is read, and what its Default shows:
    // { effect, brightness, speed }.
    Q_PROPERTY(QVariantMap initial READ initial CONSTANT)
    Q_PROPERTY(QVariantMap factory READ factory CONSTANT)

    // The profile's effect name and slider positions, as last read or kept.
    Q_PROPERTY(QString effect READ effect NOTIFY changed)
    Q_PROPERTY(int brightness READ brightness NOTIFY changed)
    Q_PROPERTY(int speed READ speed NOTIFY changed)

public:
    // `port` outlives the object.
    explicit LightingPage(LightingPort& port, QObject* parent = nullptr);

    QVariantList effects() const;
    int positionMax() const { return lighting::kPositionMax; }
    QVariantMap initial() const;
    QVariantMap factory() const;
    QString effect() const;
    int brightness() const { return setting_.brightness; }
    int speed() const { return setting_.speed; }

    // Reads the current profile. False when it holds no usable lighting: the effect and
    // positions then stay as they were (the page keeps what it shows).
    Q_INVOKABLE bool refresh();
    // The page's Apply: stored in the profile and sent. An unknown effect name sends nothing.
    Q_INVOKABLE void apply(const QString& effect, int brightness, int speed);
    // What apply() keeps in the profile, without sending it.
    Q_INVOKABLE void store(const QString& effect, int brightness, int speed);

signals:
    void changed();

private:
    // The setting for the page's values; nothing for an unknown effect name.
    static std::optional<lighting::Setting> settingOf(const QString& effect, int brightness,
                                                      int speed);
    void keep(const lighting::Setting& s);

    LightingPort& port_;
    lighting::Setting setting_;
};
