#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "ButtonAssignment.h"

class MacrosPort;

// The macro library as the macro page and the key page's macro pickers use it: macros by name,
// their actions as { value, command } (the key's name or the delay in ms, and the command field
// the page shows), and their place on the mouse as { number, repeat }. How an action is written
// in a macro file and how the configuration is listed are worked out here, never in the scene.
class MacrosPage : public QObject {
    Q_OBJECT
    // The command fields of an action: key down, key up, delay.
    Q_PROPERTY(QString commandDown READ commandDown CONSTANT)
    Q_PROPERTY(QString commandUp READ commandUp CONSTANT)
    Q_PROPERTY(QString commandDelay READ commandDelay CONSTANT)
    // The mouse's macro slots: a macro's number is 0 ... slotCount - 1, or -1 when not placed.
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
    Q_PROPERTY(int delayMin READ delayMin CONSTANT)
    Q_PROPERTY(int delayMax READ delayMax CONSTANT)
    Q_PROPERTY(int repeatMax READ repeatMax CONSTANT)

public:
    static constexpr int kSlots = buttons::kMacroSlots;
    static constexpr int kDelayMin = 10;
    static constexpr int kDelayMax = 65535;
    static constexpr int kRepeatMax = 65535;

    // `port` outlives the object.
    explicit MacrosPage(MacrosPort& port, QObject* parent = nullptr);

    QString commandDown() const;
    QString commandUp() const;
    QString commandDelay() const;
    int slotCount() const { return kSlots; }
    int delayMin() const { return kDelayMin; }
    int delayMax() const { return kDelayMax; }
    int repeatMax() const { return kRepeatMax; }

    Q_INVOKABLE QStringList names();
    Q_INVOKABLE QVariantList actions(const QString& name);
    // False when the actions were not kept.
    Q_INVOKABLE bool save(const QString& name, const QVariantList& actions);
    // { number, repeat }; null when the macro's configuration cannot be read.
    Q_INVOKABLE QVariant config(const QString& name);
    Q_INVOKABLE void setConfig(const QString& name, const QVariantMap& config);
    // Sends the macro to the mouse's slot `slot` (1 ... slotCount).
    Q_INVOKABLE void download(int slot, const QString& name);
    // The new macro's name, "" when none was made.
    Q_INVOKABLE QString create();
    Q_INVOKABLE bool remove(const QString& name);
    Q_INVOKABLE bool rename(const QString& oldName, const QString& newName);
    Q_INVOKABLE QString importFile();
    Q_INVOKABLE void exportFile(const QString& name);

    // The actions the page makes: a key pressed or let go, by its name, and a delay in ms
    // (delayMin ... delayMax; what is no number gives delayMin).
    Q_INVOKABLE QVariantMap keyAction(const QString& key, bool isDown) const;
    Q_INVOKABLE QVariantMap delayAction(const QVariant& ms) const;
    Q_INVOKABLE bool isDelay(const QVariant& action) const;
    // An action as its macro file's line.
    Q_INVOKABLE QString line(const QVariant& action) const;

private:
    MacrosPort& port_;
};
