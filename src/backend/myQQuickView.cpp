#include "myQQuickView.h"

#include <QDir>
#include <QQuickItem>

#include "Hid_Thread.h"

myQQuickView::myQQuickView(DialogService& dialogs, QWidget* parent)
    : QQuickWidget(parent),
      dialogs_(dialogs),
      sounds_(std::make_unique<Sounds>(QStringLiteral("./modules/media"),
                                       Sounds::multimediaPlayers())) {}

myQQuickView::~myQQuickView() = default;

void myQQuickView::callScene(const char* function, Qt::ConnectionType type,
                             const QVariantList& args) {
    QQuickItem* root = rootObject();
    if (!root)
        return;
    QGenericArgument a[4];
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = Q_ARG(QVariant, args[i]);
    QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

void myQQuickView::detectKeyboard(bool isDown, uchar usbCode) {
    callScene("detectKeyboard", Qt::QueuedConnection, {isDown, int(usbCode)});
}

void myQQuickView::detectMouse(bool isDown, uchar ravnCode, uint x, uint y) {
    callScene("detectMouse", Qt::QueuedConnection, {isDown, uint(ravnCode), x, y});
}

void myQQuickView::initUI() {
    callScene("initUI", Qt::QueuedConnection);
}

void myQQuickView::runUI() {
    callScene("run", Qt::QueuedConnection);
}

void myQQuickView::syncFW() {}

void myQQuickView::setSoundPlayers(Sounds::PlayerFactory factory) {
    sounds_ = std::make_unique<Sounds>(QStringLiteral("./modules/media"), std::move(factory));
}

void myQQuickView::setEnableAudio(bool isEnable) {
    sounds_->setEnableAudio(isEnable);
}

void myQQuickView::playMedia_Index(uchar index) {
    sounds_->playIndex(index);
}

void myQQuickView::playMedia_Background() {
    sounds_->playBackground();
}

void myQQuickView::clearAllMedia() {
    sounds_->clearAll();
}
