#pragma once

#include <QVariant>
#include <QVariantList>

class MouseSession;
class ProfileStore;
struct MouseSettings;

// The mouse pages' operations: each setter keeps the page's values in the current profile,
// then has the mouse session send that part of the profile; the getters answer from the
// profile, and what the mouse says of itself comes from the session.
class MouseOps {
public:
    MouseOps(ProfileStore& profile, MouseSession& session);

    // What the mouse said of itself; nothing where it did not answer.
    std::optional<int> sensorType();
    std::optional<bool> indicatorTakesPaletteIds();
    std::optional<int> stageCount();

    // The store* functions keep what the setters keep, without sending: ALL SAVE stores every
    // page, then applies the profile whole.
    void storeCurrentDPIStage(int stage);
    void storeRGBLedEffect(const QVariantList& configs);
    void storeKeyMatrix(const QVariantList& src64);
    void storeReportRate(int code);

    void setCurrentDPIStage(int stage);
    int currentDPIStage() const;
    // The eight DPI values; the session encodes them for the mouse's sensor.
    void setDPISet(const QVariantList& valueForIndex);
    QVariantList dpiSet() const;
    void setRGBLedEffect(const QVariantList& configs);
    // The lighting list the profile keeps ([effect, brightness, speed]); the mouse is not asked.
    QVariantList storedLedEffect() const;
    void setLED8StageColor(int type, const QVariantList& values);
    QVariantList led8StageColor(int type) const;
    void setKeyMatrix(const QVariantList& src64);
    void setReportRate(int code);
    int reportRate() const;

private:
    void sendPart(unsigned part);

    ProfileStore& profile_;
    MouseSession& session_;
};
