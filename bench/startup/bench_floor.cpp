// The floor of our stack for bench_startup: the least a window of ours can be — a frameless
// 1000 x 600 QQuickWidget on the software scene graph showing one of the skin's pictures —
// built from the same Qt as x7config. It stays open until it is ended.
//
// usage: bench_floor [PICTURE]   (default: the first skin's background beside the program)
#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUrl>

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    const QString picture =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + "/modules/img/skin1/background.png";
    QQuickWidget view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setFixedSize(1000, 600);
    view.setSource(QUrl(QStringLiteral("qrc:/bench/floor.qml")));
    if (QQuickItem* image = view.rootObject())
        image->setProperty("source", QUrl::fromLocalFile(QDir().absoluteFilePath(picture)));
    view.show();
    return QApplication::exec();
}
