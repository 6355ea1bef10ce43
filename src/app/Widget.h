#pragma once

#include <QWidget>
#include <memory>

#include "CheckTimer.h"
#include "CopyDataChannel.h"
#include "DataFolders.h"
#include "HidLink.h"
#include "LinkOwner.h"
#include "LinkRecovery.h"

class DialogService;
class HidBus;
class Ui_Controler;
class myQQuickView;

// The program's one window. It owns the device link, the device check and its timer, and
// the controller that fills it with the scene. It stays hidden until a device answered (or
// demonstration mode began); a device missing at that first check ends the program, one that
// drops out later is waited for (LinkRecovery) with the window open.
class Widget : public QWidget, public LinkOwner {
    Q_OBJECT
public:
    struct Setup {
        std::shared_ptr<HidBus> bus;
        DialogService* dialogs = nullptr;        // outlives the widget
        std::unique_ptr<CheckTimer> checkTimer;  // default: a QTimer
        // Default: modules/ of the current folder, for the factory and the user's files.
        DataFolders folders = DataFolders(QStringLiteral("modules"));
        std::unique_ptr<CheckTimer> retryTimer;  // LinkRecovery's; default: a QTimer
    };

    // Wait after the last bus change before the device is checked again.
    static constexpr int kCheckDelayMs = 2048;
    // Exit status when the program ends because the device is missing.
    static constexpr int kExitDeviceMissing = 1;

    explicit Widget(Setup setup, QWidget* parent = nullptr);
    ~Widget() override;

    HidLink& link() { return hid; }
    Ui_Controler* controller() const { return controller_.get(); }
    const LinkRecovery& recovery() const { return *recovery_; }
    myQQuickView* view() const;

    // Hands the scene its start: initUI now (queued), run once the event loop reaches the
    // posted UserEvent, so the scene's initUI always comes first.
    void startScene();
    // Shows the text of a copy-data packet addressed to this window, if it is a valid one;
    // a raise request brings the window to the front.
    void showCopyDataMessage(const CopyDataPacket& packet);

    // Reports of the key capture, passed on to the scene.
    void keyboardReport(uchar usage, bool isDown);
    void mouseReport(uchar button, bool isDown, int x, int y);

    // LinkOwner: the names and secrecy codes of the view's application configuration.
    QStringList productNames() const override;
    QString secrecyCodeText(int row) const override;
    void reportDeviceMissing(const QString& message) override;
    void reportNotAnswering(const QString& message) override;

    // Tells the user `text` in a warning box, one box at a time: what arrives while a box is
    // open is merged into one that follows it (the latest text), never a box of its own.
    void tell(const QString& text);

public slots:
    // Re-reads the device table, re-matches the devices and runs the connect check.
    void checkDevice();
    // Something changed on the bus: check again once the changes have settled.
    void busChanged();

protected:
    void customEvent(QEvent* event) override;

private:
    std::unique_ptr<CheckTimer> checkTimer;
    std::unique_ptr<Ui_Controler> controller_;
    std::unique_ptr<LinkRecovery> recovery_;
    DialogService& dialogs_;
    bool ending_ = false;
    bool started_ = false;  // the first check found the device and the scene runs
    bool boxOpen_ = false;
    QString shown_;    // the text of the open box
    QString waiting_;  // what follows it, null when nothing
    HidLink hid;
};
