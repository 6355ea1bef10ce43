#pragma once

#include <QQuickWidget>
#include <QVariant>
#include <memory>

#include "Sounds.h"

class DialogService;
class Hid_Thread;

// The backend object the scene knows as ui_View: the Qt Quick widget that shows the scene
// and the slots the scene calls. Each slot only converts its arguments and hands the work
// to the object that owns it (sounds, stores, the device link).
class myQQuickView : public QQuickWidget {
    Q_OBJECT
public:
    // `dialogs` outlives the view.
    myQQuickView(DialogService& dialogs, QWidget* parent = nullptr);
    ~myQQuickView() override;

    // Set by the owner once the view exists.
    Hid_Thread* hid = nullptr;

    // Reports of the key capture, queued into the scene.
    void detectKeyboard(bool isDown, uchar usbCode);
    void detectMouse(bool isDown, uchar ravnCode, uint x, uint y);

    // Calls a function of the scene's root item with QVariant arguments; a missing function
    // or a scene that failed to load is ignored.
    void callScene(const char* function, Qt::ConnectionType type, const QVariantList& args = {});

    // Replaces the sound players (tests); the default plays through QtMultimedia.
    void setSoundPlayers(Sounds::PlayerFactory factory);
    Sounds& sounds() { return *sounds_; }
    DialogService& dialogs() { return dialogs_; }

public slots:
    // Start-up and synchronisation.
    void initUI();
    void runUI();
    void syncFW();

    // Sounds.
    void setEnableAudio(bool isEnable);
    void playMedia_Index(uchar index);
    void playMedia_Background();
    void clearAllMedia();

private:
    DialogService& dialogs_;
    std::unique_ptr<Sounds> sounds_;
};
