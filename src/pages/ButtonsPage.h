#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "ButtonAssignment.h"

class ButtonsPort;

// The key page's buttons in the user's terms: what each of the sixteen buttons does, as a kind
// by name and its details by name (keys, modifier, mouse function, media key, macro slot and
// play mode, fire source, speed position and shots, gun function). The page edits them here and
// Apply sends them; the key-matrix bytes are worked out by the model, never in the scene.
class ButtonsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int buttonCount READ buttonCount CONSTANT)
    // The kinds in the page's menu order: key, mouse, media, combo, macro, fire, gun, off.
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
    // The names each kind's details take, in the page's order.
    Q_PROPERTY(QStringList mouseFunctions READ mouseFunctions CONSTANT)
    Q_PROPERTY(QStringList mediaKeys READ mediaKeys CONSTANT)
    Q_PROPERTY(QStringList modifiers READ modifiers CONSTANT)
    Q_PROPERTY(QStringList macroModes READ macroModes CONSTANT)
    Q_PROPERTY(QStringList fireButtons READ fireButtons CONSTANT)
    Q_PROPERTY(QStringList gunFunctions READ gunFunctions CONSTANT)
    Q_PROPERTY(int fireSpeedMax READ fireSpeedMax CONSTANT)
    Q_PROPERTY(int macroSlots READ macroSlots CONSTANT)

public:
    // `port` outlives the object.
    explicit ButtonsPage(ButtonsPort& port, QObject* parent = nullptr);

    int buttonCount() const { return buttons::kButtons; }
    QStringList kinds() const;
    QStringList mouseFunctions() const;
    QStringList mediaKeys() const;
    QStringList modifiers() const;
    QStringList macroModes() const;
    QStringList fireButtons() const;
    QStringList gunFunctions() const;
    int fireSpeedMax() const;
    int macroSlots() const { return buttons::kMacroSlots; }

    // Reads the factory list and the current profile: a button the profile lacks takes its
    // default.
    Q_INVOKABLE void refresh();
    // What button 0..15 does, as the page shows it: { kind, key, key2, modifier, mouse, media,
    // macroSlot, macroMode, fireButton, fireKey, fireSpeed, fireShots, gun }. `kind` is "" for a
    // code the page has no menu entry for; a detail it cannot name is "" (a key without a name is
    // "0x" and its usage, as keyUsage() takes it back).
    Q_INVOKABLE QVariantMap assignment(int button) const;
    // Gives button 0..15 what `a` says (the fields of assignment() that its kind takes). False,
    // and nothing changes, when `a` names nothing the button can do.
    Q_INVOKABLE bool assign(int button, const QVariantMap& a);
    // The button's default; every button's default.
    Q_INVOKABLE void resetButton(int button);
    Q_INVOKABLE void resetAll();
    // The macro slots 1..12 that buttons use.
    Q_INVOKABLE QVariantList usedMacroSlots() const;
    // The button's words as x7ctl prints them ("key F5", "mouse back", "macro #3").
    Q_INVOKABLE QString text(int button) const;
    // The button's entry of the key matrix in hexadecimal, for the debug log.
    Q_INVOKABLE QString codeText(int button) const;

    // The page's Apply: all sixteen buttons stored in the profile and sent.
    Q_INVOKABLE void apply();
    // What apply() keeps in the profile, without sending it (ALL SAVE).
    Q_INVOKABLE void store();

    // Key names as the key fields show them and the key capture accepts them: the name of a
    // keyboard usage ("" when it has none); a key's word (its name, or "0x" and the usage when
    // it has none; "" for 0); the usage of a name or such a word (0 when none).
    Q_INVOKABLE QString keyName(int usage) const;
    Q_INVOKABLE QString keyWord(int usage) const;
    Q_INVOKABLE int keyUsage(const QString& word) const;
    // The names macro lines give the mouse buttons ("MS-L" ...) and their codes (0 when none).
    Q_INVOKABLE QString mouseButtonName(int code) const;
    Q_INVOKABLE int mouseButtonCode(const QString& name) const;

    const buttons::Matrix& matrix() const { return matrix_; }
    const buttons::Matrix& defaults() const { return defaults_; }

signals:
    void changed();

private:
    QVariantList values() const;
    static bool valid(int button) { return button >= 0 && button < buttons::kButtons; }

    ButtonsPort& port_;
    buttons::Matrix defaults_;
    buttons::Matrix matrix_;
};
