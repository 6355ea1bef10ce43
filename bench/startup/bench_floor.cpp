// The floor of our stack for bench_startup: the least a window of ours can be — a frameless
// 1000 x 600 QQuickWidget on the software scene graph showing one window-sized picture — built
// from the same Qt as x7config. It stays open until it is ended.
//
// usage: bench_floor [PICTURE]        (default: bench_floor.png beside the program)
//        bench_floor --draw PICTURE   writes the window-sized picture the floor shows
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUrl>

namespace {
// An opaque picture of the window's size with a shade and a grid of thin lines, as a skin's
// background would be drawn in one piece.
bool drawPicture(const QString& path) {
    QImage picture(1000, 600, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(0x12, 0x18, 0x1f));
    shade.setColorAt(1, QColor(0x05, 0x07, 0x0a));
    p.fillRect(picture.rect(), shade);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0xe5, 0xff, 0x14), 1));
    for (int x = 0; x < picture.width(); x += 19)
        p.drawLine(QLineF(x + 0.5, 0, x + 0.5 + picture.height() / 2.0, picture.height()));
    for (int y = 0; y < picture.height(); y += 33)
        p.drawLine(QLineF(0, y + 0.5, picture.width(), y + 0.5));
    p.end();
    return picture.save(path, "PNG");
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--draw") {
        QGuiApplication app(argc, argv);
        return drawPicture(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    const QString picture = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QCoreApplication::applicationDirPath() + "/bench_floor.png";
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
