#include "Ui_Controler.h"

#include <QQmlContext>
#include <QWidget>

#include "ApConfig.h"
#include "HidLink.h"
#include "myQQuickView.h"

Ui_Controler::Ui_Controler(QWidget* window, HidLink* hid, DialogService& dialogs,
                           const DataFolders& folders)
    : window_(window) {
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Widget"));
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    // Translucent with nothing painting a background: no style sheet is needed for that, and
    // one would load the style sheet engine at start (about 0.45 MB) and pass its transparent
    // background on to every dialog parented to the window.
    window->setAttribute(Qt::WA_TranslucentBackground, true);

    view_ = new myQQuickView(dialogs, hid, folders, window);
    view_->setObjectName(QStringLiteral("ui_View"));
    view_->setSource(QUrl(kScene));

    QQmlContext* context = view_->rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), view_);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);

    window->resize(view_->size());
    window->setWindowTitle(view_->apConfig().windowTitle());
}

void Ui_Controler::onMinimize() {
    if (window_)
        window_->close();
}

void Ui_Controler::onXChanged(int x) {
    if (window_)
        window_->move(window_->x() + x, window_->y());
}

void Ui_Controler::onYChanged(int y) {
    if (window_)
        window_->move(window_->x(), window_->y() + y);
}

void Ui_Controler::setBusy(int busyTime) {
    if (view_)
        view_->callScene("setProtectUI", Qt::DirectConnection, {busyTime});
}

void Ui_Controler::setBusy() {
    setBusy(0);
}
