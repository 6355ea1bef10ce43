#include "Widget.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

#include "ApConfig.h"
#include "CopyDataMessage.h"
#include "DialogService.h"
#include "Ui_Controler.h"
#include "UserEvent.h"
#include "myQQuickView.h"

Widget::Widget(Setup setup, QWidget* parent)
    : QWidget(parent),
      checkTimer(setup.checkTimer ? std::move(setup.checkTimer) : std::make_unique<QtCheckTimer>()),
      dialogs_(*setup.dialogs),
      hid(std::move(setup.bus)) {
    hid.owner = this;
    const DataFolders folders(QDir(setup.folders.factory).absolutePath(),
                              QDir(setup.folders.user).absolutePath());
    controller_ = std::make_unique<Ui_Controler>(this, &hid, dialogs_, folders);
    checkTimer->onTimeout = [this] { checkDevice(); };
    LinkRecovery::Hooks hooks;
    hooks.check = [this] { checkDevice(); };
    hooks.idle = [this] { return hid.waitIdle(0); };
    hooks.show = [this](bool away) {
        view()->callScene("setMouseAway", Qt::DirectConnection, {away});
    };
    recovery_ = std::make_unique<LinkRecovery>(std::move(hooks), std::move(setup.retryTimer));
    // Before the scene runs, a failure belongs to the first check, which ends the program.
    connect(
        &hid, &HidLink::writeFailed, this,
        [this] {
            if (started_)
                recovery_->linkFailed();
        },
        Qt::QueuedConnection);
    connect(view(), &myQQuickView::linkNeeded, this, [this] {
        if (started_)
            recovery_->beforeSend();
    });
    connect(view(), &myQQuickView::linkFailed, this, [this] {
        if (started_)
            recovery_->linkFailed();
    });
}

Widget::~Widget() {
    hid.stopWatch();
    // The scene goes before the link it reaches through its context, not after it with the
    // other children of this widget.
    delete controller_->view();
    controller_.reset();
}

myQQuickView* Widget::view() const {
    return controller_->view();
}

void Widget::checkDevice() {
    // Once the user has been told the device is gone, the program is ending; a late check
    // from a box's event loop must not run the link again.
    if (ending_)
        return;
    hid.readDeviceTable();
    hid.swichCurDevice(static_cast<uint>(hid.curDevice()));
    if (ending_)
        return;
    const bool connected = hid.isConnected.load(std::memory_order_acquire);
    if (started_)
        recovery_->checked(connected);
    if (connected)
        view()->syncFW();
}

void Widget::busChanged() {
    checkTimer->start(kCheckDelayMs);
}

void Widget::startScene() {
    // The pages read the current profile as they start: make it the one the mouse holds.
    view()->adoptAppliedProfile();
    started_ = true;
    view()->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::kRunScene));
}

void Widget::customEvent(QEvent* event) {
    if (event->type() == QEvent::User &&
        static_cast<UserEvent*>(event)->code() == UserEvent::kRunScene)
        view()->runUI();
}

void Widget::showCopyDataMessage(const CopyDataPacket& packet) {
    if (isRaiseRequest(packet)) {
        // Still hidden while its device check runs: it shows itself when that ends.
        if (isVisible() && !ending_) {
            showNormal();
            raise();
            activateWindow();
        }
        return;
    }
    if (const auto text = copyDataText(packet))
        tell(*text);
}

void Widget::tell(const QString& text) {
    // A box runs an event loop of its own: without this guard every message that arrives
    // while it is open opens another box inside it.
    if (boxOpen_) {
        if (text != shown_)
            waiting_ = text;
        return;
    }
    boxOpen_ = true;
    for (QString next = text; !next.isNull(); next = std::exchange(waiting_, QString())) {
        shown_ = next;
        dialogs_.warning(windowTitle(), next);
    }
    shown_.clear();
    boxOpen_ = false;
}

void Widget::reportNotAnswering(const QString& message) {
    // Said once the commands that were under way have given up, not in their middle.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (!ending_)
                tell(message);
        },
        Qt::QueuedConnection);
}

void Widget::keyboardReport(uchar usage, bool isDown) {
    view()->detectKeyboard(isDown, usage);
}

void Widget::mouseReport(uchar button, bool isDown, int x, int y) {
    view()->detectMouse(isDown, button, static_cast<uint>(x), static_cast<uint>(y));
}

QStringList Widget::productNames() const {
    return view()->apConfig().productNames();
}

QString Widget::secrecyCodeText(int row) const {
    return view()->apConfig().secrecyCodeText(row);
}

void Widget::reportDeviceMissing(const QString& message) {
    // Once the window is open, a mouse unplugged for a moment must not close it and lose what
    // the user was editing: checkDevice hands the outcome to the recovery, which waits.
    if (started_)
        return;
    ending_ = true;
    dialogs_.warning(windowTitle(), message);
    // Ends the program from the event loop, also when this happens before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            close();
            QCoreApplication::exit(kExitDeviceMissing);
        },
        Qt::QueuedConnection);
}
