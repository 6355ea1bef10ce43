#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include "DrawingTool.h"

// Draws the application icon at the sizes desktops look up, into
// OUTDIR/hicolor/<N>x<N>/apps/<NAME>.png. The drawing below is the icon's source: it is made
// on a 256-unit canvas and drawn afresh at each size, so small sizes stay sharp.
// Usage: x7icongen NAME OUTDIR
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The colours of the first skin, so the icon matches the window.
const QColor kTop(0x1b, 0x24, 0x2e);
const QColor kBottom(0x05, 0x07, 0x0a);
const QColor kEdge(0x2c, 0x3a, 0x48);
const QColor kAccent(0x00, 0xe5, 0xff);
const QColor kAccent2(0xff, 0x2d, 0x6f);
const QColor kText(0xe8, 0xf6, 0xff);

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const bool small = size < 32;

    // The tile.
    const QRectF tile(8, 8, 240, 240);
    QLinearGradient bg(tile.topLeft(), tile.bottomLeft());
    bg.setColorAt(0, kTop);
    bg.setColorAt(1, kBottom);
    p.setPen(QPen(kEdge, small ? 12 : 6));
    p.setBrush(bg);
    p.drawRoundedRect(tile, 48, 48);

    // A glow behind the mouse.
    QRadialGradient glow(QPointF(128, 120), 110);
    QColor glowColour = kAccent;
    glowColour.setAlpha(70);
    glow.setColorAt(0, glowColour);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(128, 120), 110, 110);

    // The mouse, seen from above: a body, the split between the buttons, the wheel.
    const QRectF body = small ? QRectF(68, 36, 120, 184) : QRectF(80, 30, 96, 150);
    QPainterPath shape;
    shape.addRoundedRect(body, body.width() / 2, body.width() / 2);
    p.setPen(QPen(kAccent, small ? 20 : 10));
    p.setBrush(QColor(0x0d, 0x12, 0x18));
    p.drawPath(shape);
    const qreal split = body.top() + body.height() * 0.42;
    p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
    if (!small) {
        p.drawLine(QPointF(body.left(), split), QPointF(body.right(), split));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent2);
        p.drawRoundedRect(QRectF(body.center().x() - 9, body.top() + 26, 18, 34), 9, 9);

        // The model name under the mouse.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(54);
        p.setFont(font);
        p.setPen(kText);
        p.drawText(QRectF(8, 180, 240, 64), Qt::AlignCenter, QStringLiteral("X7"));
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    drawingtool::preferOffscreen();
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (!drawingtool::hasArguments(args, 2, "x7icongen NAME OUTDIR", err))
        return 2;
    for (int size : kSizes) {
        const QString path = QDir(args[2]).filePath(
            QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(args[1]));
        if (!drawingtool::savePicture(drawIcon(size), path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
