/*
 * Draws the pictures of a skin with QPainter from the colours of one Palette. Small helpers build
 * colours, outlines and glyphs on a 24-unit box; the drawing functions combine them into the
 * window chrome, panels, buttons, mouse and gun pictures, each taking a painter, a target size and
 * the palette. skinImages pairs each stored file path with its size and drawing, windowLayers
 * gives the window-sized layers, and renderSkinImage paints one entry onto a fresh transparent
 * canvas. Palette::fromJson has to succeed first, since the drawings read their colours from the
 * palette.
 */
#include "SkinArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <utility>

namespace {

// ---- colours ------------------------------------------------------------------------------

QColor withAlpha(QColor c, int alpha) {
    // The colour arrives by value, so only the copy changes; alpha runs from 0 (clear) to 255
    // (opaque) and replaces whatever alpha the colour had.
    c.setAlpha(alpha);
    return c;
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Each channel, alpha included, moves the fraction t of the way from a to b: t = 0 gives a, t
    // = 1 gives b, and mixing black with white at 0.25 gives a grey of 0.25 in every channel.
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// ---- shapes -------------------------------------------------------------------------------

// A rectangle with its top-left and bottom-right corners cut, the panels' outline.
QPainterPath chamfered(const QRectF& r, qreal cut) {
    // The outline runs clockwise from the end of the top-left cut; for r = (0, 0, 100, 40) and cut
    // 10 the corners are (10,0), (100,0), (100,30), (90,40), (0,40), (0,10).
    QPainterPath path;
    path.moveTo(r.left() + cut, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - cut);
    path.lineTo(r.right() - cut, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + cut);
    path.closeSubpath();
    return path;
}

QPainterPath rounded(const QRectF& r, qreal radius) {
    // The radius is in pixels, so a radius of half the shorter side turns the rectangle into a
    // pill or, when square, a circle.
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void strokeGlow(QPainter& p, const QPainterPath& path, const QColor& color, qreal width,
                bool glow) {
    // The brush is cleared so that drawPath only strokes and never fills a closed glyph.
    p.setBrush(Qt::NoBrush);
    // The glow is two wider, fainter strokes laid first, width + 5 at alpha 40 and then width +
    // 2.5 at alpha 80, so the sharp line drawn last sits on top of both; the alpha given replaces
    // the colour's own.
    if (glow) {
        p.setPen(QPen(withAlpha(color, 40), width + 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(
            QPen(withAlpha(color, 80), width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Panel: fill, a darker lower half, an edge and an accent stroke on the top edge.
void panel(QPainter& p, const QRectF& r, const Palette& c, qreal cut, bool accentLine = true) {
    // Insetting by half a pixel puts the 1-pixel edge on pixel centres, so it is drawn crisp and
    // wholly inside the picture.
    const QPainterPath shape = chamfered(r.adjusted(0.5, 0.5, -0.5, -0.5), cut);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, mix(c.panel, c.panelEdge, 0.12));
    fill.setColorAt(0.25, c.panel);
    // Black here keeps the panel's own alpha, so mixing darkens a translucent panel without making
    // it more opaque.
    fill.setColorAt(1, mix(c.panel, QColor(0, 0, 0, c.panel.alpha()), 0.35));
    p.fillPath(shape, fill);
    p.setPen(QPen(c.panelEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    if (accentLine) {
        // The accent fades from the end of the top-left cut over 45 % of the panel's width to
        // clear; the line itself runs on to 8 pixels short of the right edge.
        QLinearGradient line(r.left() + cut, 0, r.left() + cut + r.width() * 0.45, 0);
        line.setColorAt(0, c.accent);
        line.setColorAt(1, withAlpha(c.accent, 0));
        p.setPen(QPen(QBrush(line), 2));
        p.drawLine(QPointF(r.left() + cut, r.top() + 1), QPointF(r.right() - 8, r.top() + 1));
        // A second, solid accent stroke follows the chamfer itself, from the left edge just below
        // the cut up to just before the top edge.
        p.setPen(QPen(c.accent, 2));
        p.drawLine(QPointF(r.left() + 1, r.top() + cut + 2),
                   QPointF(r.left() + cut - 1, r.top() + 3));
    }
}

// Input field frame, drawn to be stretched as a border image.
void field(QPainter& p, const QRectF& r, const Palette& c, qreal radius) {
    // The same half-pixel inset as the panels keeps the 1-pixel edge crisp.
    const QPainterPath shape = rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    // The top is 30 % darker than the bottom, which gives the frame a sunken look; the black keeps
    // the field's alpha, as in panel.
    fill.setColorAt(0, mix(c.field, QColor(0, 0, 0, c.field.alpha()), 0.3));
    fill.setColorAt(1, c.field);
    p.fillPath(shape, fill);
    p.setPen(QPen(c.fieldEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---- glyphs, drawn in a 24 x 24 box -------------------------------------------------------

enum class Glyph {
    // Each member has its case in glyphPath; a member without one would draw as an empty path.
    Gear,
    Power,
    Plus,
    Import,
    Trash,
    Record,
    Stop,
    Scissors,
    Paste,
    Copy,
    Check,
    Reset,
    FnKeys,
    FnMacro,
    FnColor,
    FnSensor,
    FnGun,
    Grid,
    FxPowerOn,
    FxStatic,
    FxBreathing,
    FxNeon,
    ChevronDown
};

// Angles are in degrees, counter-clockwise from three o'clock, with 90 at the top of the screen;
// arcMoveTo starts the path on the arc, so no stray line runs from the origin.
QPainterPath arcPath(QPointF centre, qreal radius, qreal startDeg, qreal spanDeg) {
    QPainterPath path;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    return path;
}

// The first point moves and the rest draw lines, so the result is an open path; an empty list
// gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

// The neon glyph and effectIcon both read these centres, so the coloured rings land exactly on the
// outline glyph's rings.
const std::array<QPointF, 3> neonRings = {QPointF(12, 8.2), QPointF(8.4, 14.6),
                                          QPointF(15.6, 14.6)};
const qreal neonRingRadius = 5.2;

// Outline glyphs answer a stroke path; filled glyphs set *filled.
QPainterPath glyphPath(Glyph g, bool* filled) {
    *filled = false;
    // Coordinates below all lie in a 24 x 24 box that drawGlyph maps onto its target; only Record
    // and Stop set *filled, the rest stay outlines.
    QPainterPath path;
    switch (g) {
        case Glyph::Gear: {
            QPolygonF teeth;
            const int n = 8;
            // 32 points go round the circle: steps 1 and 2 of every four sit at radius 8.6 and
            // steps 0 and 3 at 6.6, which makes 8 flat-topped teeth.
            for (int i = 0; i < n * 4; ++i) {
                const qreal a = (i / (n * 4.0)) * 2 * M_PI;
                const qreal r = (i % 4 == 1 || i % 4 == 2) ? 8.6 : 6.6;
                teeth << QPointF(12 + r * qCos(a), 12 + r * qSin(a));
            }
            // Repeating the first point closes the ring of teeth.
            teeth << teeth.first();
            path.addPolygon(teeth);
            // The hub is a separate subpath, stroked as its own circle.
            path.addEllipse(QPointF(12, 12), 2.8, 2.8);
            break;
        }
        case Glyph::Power:
            // The arc starts at 120 degrees and runs 300 to end at 60, leaving a 60-degree gap
            // round the top through which the stem drawn next rises.
            path = arcPath(QPointF(12, 13), 7, 120, 300);
            path.moveTo(12, 3.5);
            path.lineTo(12, 11);
            break;
        case Glyph::Plus:
            path.moveTo(12, 5);
            path.lineTo(12, 19);
            path.moveTo(5, 12);
            path.lineTo(19, 12);
            break;
        case Glyph::Import:
            // A stem, an arrowhead meeting its lower end at (12, 14) and an open tray below.
            path = polyline({{12, 4}, {12, 14}});
            path.addPath(polyline({{8, 10}, {12, 14}, {16, 10}}));
            path.addPath(polyline({{5, 14}, {5, 19}, {19, 19}, {19, 14}}));
            break;
        case Glyph::Trash:
            path = polyline({{5, 7}, {19, 7}});
            path.addPath(polyline({{10, 7}, {10, 4.5}, {14, 4.5}, {14, 7}}));
            path.addPath(polyline({{7, 7}, {8, 19.5}, {16, 19.5}, {17, 7}}));
            path.addPath(polyline({{10.5, 10}, {10.5, 16.5}}));
            path.addPath(polyline({{13.5, 10}, {13.5, 16.5}}));
            break;
        case Glyph::Record:
            *filled = true;
            path.addEllipse(QPointF(12, 12), 5.5, 5.5);
            break;
        case Glyph::Stop:
            *filled = true;
            path.addRoundedRect(QRectF(7, 7, 10, 10), 1.5, 1.5);
            break;
        case Glyph::Scissors:
            path.addEllipse(QPointF(7.5, 17), 2.8, 2.8);
            path.addEllipse(QPointF(16.5, 17), 2.8, 2.8);
            path.addPath(polyline({{9.2, 14.8}, {17, 4}}));
            path.addPath(polyline({{14.8, 14.8}, {7, 4}}));
            break;
        case Glyph::Paste:
            path.addRoundedRect(QRectF(6, 6, 12, 14), 1.5, 1.5);
            path.addRoundedRect(QRectF(9, 4, 6, 3.5), 1, 1);
            path.addPath(polyline({{9, 12}, {15, 12}}));
            path.addPath(polyline({{9, 15.5}, {13.5, 15.5}}));
            break;
        case Glyph::Copy:
            path.addRoundedRect(QRectF(9, 9, 10, 11), 1.5, 1.5);
            path.addPath(polyline({{6, 16}, {5, 16}, {5, 4.5}, {15, 4.5}, {15, 6}}));
            break;
        case Glyph::Check:
            path = polyline({{5, 12.5}, {10, 17.5}, {19, 7}});
            break;
        case Glyph::Reset:
            // The arc runs from 60 to 350 degrees; its start lies at (12 + 7 cos 60°, 12 − 7 sin
            // 60°) ≈ (15.5, 6), where the arrowhead below is drawn.
            path = arcPath(QPointF(12, 12), 7, 60, 290);
            path.addPath(polyline({{14.6, 2.8}, {15.5, 6}, {12.2, 7.2}}));
            break;
        case Glyph::FnKeys:
            // A pill 11 wide with radius 5.5, a line across it at y = 10, a line up its middle
            // above that, and a small rounded slot in that upper half.
            path.addRoundedRect(QRectF(6.5, 2.5, 11, 19), 5.5, 5.5);
            path.addPath(polyline({{6.8, 10}, {17.2, 10}}));
            path.addPath(polyline({{12, 2.5}, {12, 10}}));
            path.addRoundedRect(QRectF(11, 4.5, 2, 3.5), 1, 1);
            break;
        case Glyph::FnMacro:
            path = polyline({{4, 6}, {13, 6}});
            path.addPath(polyline({{4, 11}, {13, 11}}));
            path.addPath(polyline({{4, 16}, {9, 16}}));
            // The last point repeats the first, so this triangle is closed though polyline leaves
            // paths open.
            path.addPath(polyline({{14, 13}, {20, 16.5}, {14, 20}, {14, 13}}));
            break;
        case Glyph::FnColor: {
            // Four curves draw a drop pointed at the top; the short arc added after is a highlight
            // inside its round lower part.
            path.moveTo(12, 3);
            path.cubicTo(12, 3, 5, 11, 5, 15);
            path.cubicTo(5, 19, 8.2, 21, 12, 21);
            path.cubicTo(15.8, 21, 19, 19, 19, 15);
            path.cubicTo(19, 11, 12, 3, 12, 3);
            path.addPath(arcPath(QPointF(12, 15), 3.8, 200, 70));
            break;
        }
        case Glyph::FnSensor:
            path.addEllipse(QPointF(12, 12), 7, 7);
            path.addEllipse(QPointF(12, 12), 2.2, 2.2);
            path.addPath(polyline({{12, 2}, {12, 6}}));
            path.addPath(polyline({{12, 18}, {12, 22}}));
            path.addPath(polyline({{2, 12}, {6, 12}}));
            path.addPath(polyline({{18, 12}, {22, 12}}));
            break;
        case Glyph::FnGun:
            // A ring with four inward ticks is centred at (10, 10), off the box centre, to leave
            // room for the downward arrow at the lower right.
            path.addEllipse(QPointF(10, 10), 6.5, 6.5);
            path.addPath(polyline({{10, 1.5}, {10, 6}}));
            path.addPath(polyline({{1.5, 10}, {6, 10}}));
            path.addPath(polyline({{10, 14}, {10, 18.5}}));
            path.addPath(polyline({{14, 10}, {18.5, 10}}));
            path.addPath(polyline({{19, 15}, {19, 22}}));
            path.addPath(polyline({{16.5, 19.5}, {19, 22}, {21.5, 19.5}}));
            break;
        case Glyph::Grid:
            // Three rows of four cells: x spans 3 to 3 + 3 × 4.8 + 3.6 = 21 and y spans 6 to 6 + 2
            // × 4.4 + 3.2 = 18, roughly centred in the box.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col)
                    path.addRoundedRect(QRectF(3 + col * 4.8, 6 + row * 4.4, 3.6, 3.2), 0.6, 0.6);
            break;
        case Glyph::FxPowerOn:
            // A lamp: the bulb, its neck and the thread.
            path.moveTo(9.2, 15.5);
            path.cubicTo(9.2, 13, 5.5, 11.8, 5.5, 8.5);
            path.cubicTo(5.5, 5, 8.4, 2.5, 12, 2.5);
            path.cubicTo(15.6, 2.5, 18.5, 5, 18.5, 8.5);
            path.cubicTo(18.5, 11.8, 14.8, 13, 14.8, 15.5);
            path.closeSubpath();
            path.addPath(polyline({{9.4, 18}, {14.6, 18}}));
            path.addPath(polyline({{10.2, 20.8}, {13.8, 20.8}}));
            path.addPath(polyline({{12, 15.5}, {12, 10.5}}));
            path.addPath(polyline({{10, 8.8}, {12, 10.5}, {14, 8.8}}));
            break;
        case Glyph::FxStatic:
            // A steady light: a sun with eight even rays.
            path.addEllipse(QPointF(12, 12), 4.2, 4.2);
            // Rays every 45 degrees run from radius 7 to 9.8, leaving a 2.8-unit gap outside the
            // disc of radius 4.2.
            for (int i = 0; i < 8; ++i) {
                const qreal a = i * M_PI / 4;
                path.moveTo(12 + 7 * qCos(a), 12 + 7 * qSin(a));
                path.lineTo(12 + 9.8 * qCos(a), 12 + 9.8 * qSin(a));
            }
            break;
        case Glyph::FxBreathing:
            // Light that swells and fades: two slow waves over a base line.
            path.moveTo(2.5, 15);
            // The first wave rises to y = 5 and the second only to y = 8, over a base line at
            // 19.5.
            path.cubicTo(5.5, 15, 6, 5, 9.2, 5);
            path.cubicTo(12.4, 5, 12.6, 15, 14.8, 15);
            path.cubicTo(17, 15, 17.6, 8, 19.6, 8);
            path.cubicTo(21, 8, 21.2, 15, 21.5, 15);
            path.addPath(polyline({{2.5, 19.5}, {21.5, 19.5}}));
            break;
        case Glyph::FxNeon:
            // Colours that run into each other: three overlapping rings.
            for (const QPointF& centre : neonRings)
                path.addEllipse(centre, neonRingRadius, neonRingRadius);
            break;
        case Glyph::ChevronDown:
            path = polyline({{6, 9}, {12, 15}, {18, 9}});
            break;
    }
    return path;
}

void drawGlyph(QPainter& p, Glyph g, const QRectF& box, const QColor& color, qreal strokeWidth,
               bool glow) {
    // filled is set by glyphPath and decides below between filling and stroking.
    bool filled = false;
    QPainterPath path = glyphPath(g, &filled);
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / 24.0, box.height() / 24.0);
    // The path itself is mapped, not the painter, so the stroke width below stays in pixels
    // whatever the box size; with box (0, 0, 48, 48) the point (12, 12) lands at (24, 24).
    path = t.map(path);
    if (filled) {
        // A filled glyph's glow is a 4-pixel translucent outline drawn before the fill, so half of
        // it shows outside the shape.
        if (glow) {
            p.setPen(QPen(withAlpha(color, 60), 4));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        p.fillPath(path, color);
    } else {
        strokeGlow(p, path, color, strokeWidth, glow);
    }
}

// A round or rounded-square button face with a glyph; hot = hovered or selected.
void iconButton(QPainter& p, const QSize& s, const Palette& c, Glyph g, bool hot, bool round = true,
                QColor glyphColor = QColor()) {
    // The face is inset one pixel each side so its anti-aliased edge stays inside the picture.
    const QRectF face = QRectF(1, 1, s.width() - 2, s.height() - 2);
    const QPainterPath shape =
        round ? rounded(face, qMin(face.width(), face.height()) / 2) : rounded(face, 4);
    // The light centre sits a quarter of the face's height above its middle.
    QRadialGradient fill(face.center() - QPointF(0, face.height() * 0.25), face.width() * 0.8);
    fill.setColorAt(0, mix(c.face, QColor(255, 255, 255), hot ? 0.10 : 0.06));
    fill.setColorAt(1, c.face);
    p.fillPath(shape, fill);
    if (hot) {
        QRadialGradient halo(face.center(), face.width() * 0.6);
        halo.setColorAt(0, withAlpha(c.iconHot, 50));
        halo.setColorAt(1, withAlpha(c.iconHot, 0));
        p.fillPath(shape, halo);
    }
    p.setPen(QPen(hot ? c.iconHot : c.faceEdge, hot ? 1.4 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The glyph box is 60 % of the shorter side, centred: a 26 x 26 button gives inset 5.2, side
    // 15.6 and stroke max(1.4, 15.6 / 11) ≈ 1.42; a 32 x 32 one gives side 19.2 and stroke ≈ 1.75.
    const qreal inset = qMin(s.width(), s.height()) * 0.2;
    const qreal side = qMin(s.width(), s.height()) - 2 * inset;
    const QRectF box(face.center().x() - side / 2, face.center().y() - side / 2, side, side);
    // A default QColor is invalid, so without an explicit colour the palette's icon or iconHot is
    // used; an explicit colour stays pure only when hot.
    QColor color = glyphColor.isValid() ? glyphColor : (hot ? c.iconHot : c.icon);
    if (glyphColor.isValid() && !hot)
        color = mix(glyphColor, c.face, 0.25);
    drawGlyph(p, g, box, color, qMax(1.4, side / 11.0), hot);
}

// ---- large pictures -----------------------------------------------------------------------

// One hexagon grid of cells `size` from centre to corner, whose columns are `columnWidth` apart
// (a regular grid has size * sqrt(3)).
void hexPattern(QPainter& p, const QRectF& area, const QColor& color, qreal size,
                qreal columnWidth) {
    // Every hexagon is only stroked, one pixel wide.
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    const qreal w = columnWidth;
    // Pointy-topped hexagons sit 1.5 × size apart in rows; with size 22 the rows are 33 pixels
    // apart.
    const qreal h = size * 1.5;
    // squeeze scales every hexagon's width so its columns are exactly columnWidth apart; size 22
    // gives a regular width of 22 × √3 ≈ 38.1, and a column of 38 gives squeeze ≈ 0.997.
    const qreal squeeze = w / (size * qSqrt(3.0));
    // Both loops start one cell before the area and run one past it, so cells cut by each edge are
    // still drawn.
    for (int row = -1; row * h < area.height() + h; ++row) {
        for (int col = -1; col * w < area.width() + w; ++col) {
            // Odd rows shift by half a column; in C++ -1 % 2 is -1, which is true, so row -1
            // shifts as well.
            const QPointF centre(area.left() + col * w + (row % 2 ? w / 2 : 0),
                                 area.top() + row * h);
            QPolygonF hex;
            // Seven points close the outline; starting at 30 degrees puts a vertex at 90 and one
            // at 270, the pointed top and bottom.
            for (int i = 0; i <= 6; ++i) {
                const qreal a = M_PI / 6 + i * M_PI / 3;
                hex << centre + QPointF(squeeze * size * qCos(a), size * qSin(a));
            }
            p.drawPolyline(hex);
        }
    }
}

// The window's background is a smooth shade under a fine hexagon grid. A window-sized picture
// of it cost 2.4 MB to decode and hold, so a skin stores the shade small (the scene stretches
// it; nothing in it is sharp) and one period of the grid (the scene tiles it).
constexpr int kHexSize = 22;
// One period of the grid: two rows high, one column wide. A regular column is 38.1 pixels;
// 38 repeats in whole pixels and is not told apart.
constexpr QSize kPatternPeriod(38, 3 * kHexSize);

void backgroundShade(QPainter& p, const QSize& s, const Palette& c) {
    // Three passes stack on one canvas: a vertical shade, then a glow just right of and above
    // centre with a radius of 55 % of the width, then the vignette.
    const QRectF r(QPointF(0, 0), s);
    QLinearGradient base(0, 0, 0, s.height());
    base.setColorAt(0, c.bgTop);
    base.setColorAt(1, c.bgBottom);
    p.fillRect(r, base);
    QRadialGradient glow(QPointF(s.width() * 0.52, s.height() * 0.48), s.width() * 0.55);
    glow.setColorAt(0, c.bgGlow);
    glow.setColorAt(1, withAlpha(c.bgGlow, 0));
    p.fillRect(r, glow);
    // A soft vignette keeps the eye in the middle.
    QRadialGradient vignette(QPointF(s.width() / 2.0, s.height() / 2.0), s.width() * 0.75);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    // Skins whose top colour is light (lightness above 128) get a faint vignette of alpha 40; dark
    // ones get 120.
    vignette.setColorAt(1, QColor(0, 0, 0, c.bgTop.lightness() > 128 ? 40 : 120));
    p.fillRect(r, vignette);
}

void backgroundPattern(QPainter& p, const QSize& s, const Palette& c) {
    // The tile's own width is the column spacing; at kPatternPeriod, 38 x 66, rows fall at y = 0,
    // 33 and 66, so the row on the bottom edge matches the one on the top and tiles meet without a
    // seam.
    hexPattern(p, QRectF(QPointF(0, 0), s), c.pattern, kHexSize, s.width());
}

void frameBackground(QPainter& p, const QSize& s, const Palette& c) {
    // The half-pixel inset keeps the outer 1-pixel border crisp; the second border sits 3 pixels
    // inside at lower alpha.
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.chromeEdge, 1));
    p.drawRect(r);
    p.setPen(QPen(withAlpha(c.chromeEdge, 90), 1));
    p.drawRect(r.adjusted(3, 3, -3, -3));
    // Corner brackets in the accent colour.
    const qreal len = 26;
    p.setPen(QPen(c.accent, 2, Qt::SolidLine, Qt::SquareCap));
    // Corner points sit 2 pixels in from each window corner.
    const std::array<QPointF, 4> corners = {QPointF(2, 2), QPointF(s.width() - 2, 2),
                                            QPointF(2, s.height() - 2),
                                            QPointF(s.width() - 2, s.height() - 2)};
    for (const QPointF& pt : corners) {
        // Each bracket's arms point toward the centre; in a 1000 x 600 window the top-left one
        // runs to (28, 2) and (2, 28), the bottom-right one to (972, 598) and (998, 572).
        const qreal dx = pt.x() < s.width() / 2 ? len : -len;
        const qreal dy = pt.y() < s.height() / 2 ? len : -len;
        p.drawLine(pt, pt + QPointF(dx, 0));
        p.drawLine(pt, pt + QPointF(0, dy));
    }
}

void decoration1(QPainter& p, const QSize& s, const Palette& c) {
    // Wings beside the logo under the upper bar.
    const qreal y = 44;
    // side is −1 for the left wing and +1 for the right, mirroring every x offset; in a 1000-wide
    // window the left wing runs from x0 = 382 out to x1 = 120.
    for (int side = -1; side <= 1; side += 2) {
        const qreal x0 = s.width() / 2.0 + side * 118;
        const qreal x1 = s.width() / 2.0 + side * 380;
        // The gradient runs from x0 outward, so each wing fades away from the logo.
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0, withAlpha(c.accent, 200));
        g.setColorAt(1, withAlpha(c.accent, 0));
        p.setPen(QPen(QBrush(g), 1.5));
        // A short slant from 10 pixels above the line leads into it, 16 pixels wide.
        p.drawLine(QPointF(x0, y - 10), QPointF(x0 + side * 16, y));
        p.drawLine(QPointF(x0 + side * 16, y), QPointF(x1, y));
        p.setPen(QPen(withAlpha(c.accent, 70), 1));
        p.drawLine(QPointF(x0 + side * 30, y + 5), QPointF(x1 - side * 60, y + 5));
    }
    // Ticks along the left edge beside the function menu.
    p.setPen(QPen(withAlpha(c.accent, 110), 1));
    // 24 ticks 11 pixels apart run from y = 170 to 423; every fourth one reaches out to x = 10
    // instead of 6.
    for (int i = 0; i < 24; ++i) {
        const qreal ty = 170 + i * 11;
        p.drawLine(QPointF(3, ty), QPointF(i % 4 == 0 ? 10 : 6, ty));
    }
}

void decoration2(QPainter& p, const QSize& s, const Palette& c) {
    // A line above the lower bar and a slanted accent block at its left.
    const qreal y = s.height() - 52;
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, withAlpha(c.accent, 0));
    g.setColorAt(0.2, withAlpha(c.accent, 150));
    g.setColorAt(0.8, withAlpha(c.accent2, 110));
    g.setColorAt(1, withAlpha(c.accent2, 0));
    p.setPen(QPen(QBrush(g), 1));
    p.drawLine(QPointF(0, y), QPointF(s.width(), y));
    // Six slashes, 11 pixels apart from x = 24, each parallelograms slanting back; their alpha
    // falls by 28 from 180 to 40.
    for (int i = 0; i < 6; ++i) {
        QPolygonF slash;
        const qreal x = 24 + i * 11;
        slash << QPointF(x, y + 12) << QPointF(x + 6, y + 12) << QPointF(x + 1, y + 30)
              << QPointF(x - 5, y + 30);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.accent, 180 - i * 28));
        p.drawPolygon(slash);
    }
    // Ticks along the right edge beside the profile menu.
    p.setPen(QPen(withAlpha(c.accent2, 110), 1));
    // The mirror of the left ticks, in accent2, from y = 110 to 363.
    for (int i = 0; i < 24; ++i) {
        const qreal ty = 110 + i * 11;
        p.drawLine(QPointF(s.width() - 3, ty), QPointF(s.width() - (i % 4 == 0 ? 10 : 6), ty));
    }
}

void logo(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    // Two fonts: a large bold italic mark and a small, widely spaced word set after it.
    QFont mark("DejaVu Sans");
    mark.setPixelSize(22);
    mark.setBold(true);
    mark.setItalic(true);
    QFont word("DejaVu Sans");
    word.setPixelSize(12);
    word.setBold(true);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QPainterPath path;
    path.addText(QPointF(8, 21), mark, QStringLiteral("X7"));
    // The word starts 8 pixels past the right edge of the mark's ink.
    const qreal markWidth = path.boundingRect().right() + 8;
    QPainterPath text;
    text.addText(QPointF(markWidth, 18), word, QStringLiteral("GAMING"));
    // Centre both in the image.
    const QRectF bounds = path.boundingRect().united(text.boundingRect());
    QTransform t;
    t.translate((s.width() - bounds.width()) / 2 - bounds.left(), 0);
    path = t.map(path);
    text = t.map(text);
    // The hover glow is stroked before the fills, so it shows only round the letters.
    if (hot) {
        p.setPen(QPen(withAlpha(c.accent, 70), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.drawPath(text);
    }
    QLinearGradient g(0, 2, 0, 24);
    g.setColorAt(0, hot ? mix(c.accent, QColor(255, 255, 255), 0.35) : c.accent);
    g.setColorAt(1, mix(c.accent, QColor(0, 0, 0), 0.25));
    p.fillPath(path, g);
    p.fillPath(text, hot ? mix(c.logoText, c.accent, 0.35) : c.logoText);
    // Underline bar.
    const QRectF tb = text.boundingRect();
    // The underline sits at y = 22 under the word alone, full strength when hot and alpha 150
    // otherwise.
    p.fillRect(QRectF(tb.left(), 22, tb.width(), 1.5), withAlpha(c.accent, hot ? 255 : 150));
}

void chromeBar(QPainter& p, const QSize& s, const Palette& c, bool top) {
    const QRectF r(QPointF(0, 0), s);
    QLinearGradient g(0, 0, 0, s.height());
    // The top bar is light at its top and the lower bar light at its bottom, so both darken toward
    // the window's middle.
    g.setColorAt(0, top ? c.chromeLight : c.chrome);
    g.setColorAt(1, top ? c.chrome : c.chromeLight);
    p.fillRect(r, g);
    p.setPen(QPen(c.chromeEdge, 1));
    // The edge line lies on the side facing the window content, half a pixel in for a crisp line.
    const qreal edgeY = top ? s.height() - 0.5 : 0.5;
    p.drawLine(QPointF(0, edgeY), QPointF(s.width(), edgeY));
    if (top) {
        // The notch that holds the logo.
        QPolygonF notch;
        const qreal cx = s.width() / 2.0;
        // The notch is a trapezoid 244 wide at the top and 208 at the bottom; in a 1000-wide bar
        // it spans 378 to 622 above and 396 to 604 below.
        notch << QPointF(cx - 122, 0) << QPointF(cx + 122, 0) << QPointF(cx + 104, s.height() - 1)
              << QPointF(cx - 104, s.height() - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(c.chrome, QColor(0, 0, 0), 0.08));
        p.drawPolygon(notch);
        p.setPen(QPen(c.accent, 2));
        p.drawLine(QPointF(cx - 104, s.height() - 1), QPointF(cx + 104, s.height() - 1));
        p.setPen(QPen(c.chromeEdge, 1));
        p.drawLine(QPointF(cx - 122, 0), QPointF(cx - 104, s.height() - 1));
        p.drawLine(QPointF(cx + 122, 0), QPointF(cx + 104, s.height() - 1));
    } else {
        // A dark tray on the right for the "ALL RESET" / "ALL SAVE" buttons and their texts.
        QPainterPath tray;
        // The tray runs from 400 to 14 pixels short of the right edge, with a slanted left side, 6
        // pixels below the top.
        tray.moveTo(s.width() - 400, s.height());
        tray.lineTo(s.width() - 380, 6);
        tray.lineTo(s.width() - 14, 6);
        tray.lineTo(s.width() - 14, s.height());
        tray.closeSubpath();
        QLinearGradient tg(0, 6, 0, s.height());
        tg.setColorAt(0, c.face);
        tg.setColorAt(1, mix(c.face, QColor(0, 0, 0), 0.3));
        p.fillPath(tray, tg);
        p.setPen(QPen(c.faceEdge, 1));
        p.drawPath(tray);
        p.setPen(QPen(c.accent, 2));
        p.drawLine(QPointF(s.width() - 380, 7), QPointF(s.width() - 300, 7));
    }
}

// ---- the mouse pictures -------------------------------------------------------------------

QPainterPath mouseBody(const QSize& s) {
    const qreal w = s.width();
    const qreal h = s.height();
    QPainterPath body;
    // Every point is a fraction of the size, so the same body fits any picture; the path starts
    // and ends at the top centre and runs clockwise through five curves.
    body.moveTo(w * 0.5, h * 0.02);
    body.cubicTo(w * 0.86, h * 0.02, w * 0.95, h * 0.22, w * 0.93, h * 0.42);
    body.cubicTo(w * 0.91, h * 0.62, w * 0.98, h * 0.8, w * 0.86, h * 0.92);
    body.cubicTo(w * 0.74, h * 1.0, w * 0.26, h * 1.0, w * 0.14, h * 0.92);
    body.cubicTo(w * 0.02, h * 0.8, w * 0.09, h * 0.62, w * 0.07, h * 0.42);
    body.cubicTo(w * 0.05, h * 0.22, w * 0.14, h * 0.02, w * 0.5, h * 0.02);
    return body;
}

// The light zones of the mouse: a strip along each flank and the logo.
std::array<QPainterPath, 2> lightStrips(const QSize& s) {
    const qreal w = s.width();
    const qreal h = s.height();
    std::array<QPainterPath, 2> strips;
    int i = 0;
    // Sides 0.14 and 0.86 mirror each other, and the control points mirror with them; i steps
    // through the two slots of the array.
    for (qreal side : {0.14, 0.86}) {
        QPainterPath& strip = strips[i++];
        // Each strip is an open curve from 0.42 to 0.9 of the height, drawn as a stroke, never
        // filled.
        strip.moveTo(w * side, h * 0.42);
        strip.cubicTo(w * side, h * 0.6, w * (side < 0.5 ? 0.12 : 0.88), h * 0.78,
                      w * (side < 0.5 ? 0.22 : 0.78), h * 0.9);
    }
    return strips;
}

// How the zones glow: the strips' colours from top to bottom and the logo's colour.
struct ZoneLight {
    // Stops laid along the strips from the top of the body to the bottom.
    QGradientStops strip;
    // The colour at the centre of the logo glow.
    QColor logo;
};

ZoneLight accentLight(const Palette& c) {
    // Accent at both ends and accent2 in the middle.
    return {{{0, c.accent}, {0.5, c.accent2}, {1, c.accent}}, c.accent2};
}

// A colour wheel running down the strips, for the effects that cycle colours.
ZoneLight spectrumLight() {
    // Fixed colours, not the palette's, so this zone picture is the same in every skin.
    return {{{0, QColor(255, 40, 40)},
             {0.2, QColor(255, 200, 0)},
             {0.4, QColor(40, 255, 80)},
             {0.6, QColor(0, 220, 255)},
             {0.8, QColor(70, 90, 255)},
             {1, QColor(255, 40, 220)}},
            QColor(0, 230, 255)};
}

void lightZones(QPainter& p, const QSize& s, const ZoneLight& light) {
    const qreal w = s.width();
    const qreal h = s.height();
    // The gradient runs from 0.3 to 0.95 of the height, which covers the strips' span of 0.42 to
    // 0.9.
    QLinearGradient rgb(0, h * 0.3, 0, h * 0.95);
    rgb.setStops(light.strip);
    for (const QPainterPath& strip : lightStrips(s)) {
        // Each strip gets a 7-pixel stroke at quarter opacity as its glow, then a 2.5-pixel core
        // at full opacity; opacity goes back to 1 first, or the core would be faint too.
        p.setPen(QPen(QBrush(rgb), 7, Qt::SolidLine, Qt::RoundCap));
        p.setOpacity(0.25);
        p.drawPath(strip);
        p.setOpacity(1);
        p.setPen(QPen(QBrush(rgb), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip);
    }
    // The logo glow sits at 0.72 of the height with a radius of 0.18 of the width, centred where
    // unlitZones draws the dark window; in a 102-wide picture that is 18.4 pixels.
    QRadialGradient logoGlow(QPointF(w * 0.5, h * 0.72), w * 0.18);
    logoGlow.setColorAt(0, light.logo);
    logoGlow.setColorAt(1, withAlpha(light.logo, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(logoGlow);
    p.drawEllipse(QPointF(w * 0.5, h * 0.72), w * 0.18, w * 0.18);
}

void mouseShell(QPainter& p, const QSize& s, const Palette& c) {
    QLinearGradient shell(0, 0, s.width(), s.height());
    shell.setColorAt(0, mix(c.face, QColor(255, 255, 255), 0.12));
    shell.setColorAt(1, mix(c.face, QColor(0, 0, 0), 0.3));
    p.fillPath(mouseBody(s), shell);
}

// Where the zones sit when they are dark: recessed channels and the logo's window.
void unlitZones(QPainter& p, const QSize& s, const Palette& c) {
    const qreal w = s.width();
    const qreal h = s.height();
    // A dark 3.5-pixel channel, then a thin edge shifted by 0.8 pixels on both axes, which shows
    // as a lip along one side.
    for (const QPainterPath& strip : lightStrips(s)) {
        p.setPen(QPen(mix(c.face, QColor(0, 0, 0), 0.45), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip);
        p.setPen(QPen(withAlpha(c.faceEdge, 150), 1, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip.translated(0.8, 0.8));
    }
    p.setPen(QPen(withAlpha(c.faceEdge, 170), 1));
    p.setBrush(mix(c.face, QColor(0, 0, 0), 0.35));
    // The dark logo window, radius 0.07 of the width, on the glow's centre.
    p.drawEllipse(QPointF(w * 0.5, h * 0.72), w * 0.07, w * 0.07);
}

// Buttons: the split between left and right, their lower edge, the wheel, side buttons.
void mouseLines(QPainter& p, const QSize& s, const Palette& c, bool lighting) {
    const qreal w = s.width();
    const qreal h = s.height();
    // With the zones lit, the lines are a neutral light edge colour so they do not compete with
    // the light; otherwise they take the accent.
    const QColor line = lighting ? mix(c.faceEdge, QColor(255, 255, 255), 0.2) : c.accent;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 1.4));
    // The split between the buttons breaks from 0.18 to 0.31 of the height, where the wheel (0.17
    // to 0.32) sits.
    p.drawLine(QPointF(w * 0.5, h * 0.03), QPointF(w * 0.5, h * 0.18));
    p.drawLine(QPointF(w * 0.5, h * 0.31), QPointF(w * 0.5, h * 0.36));
    QPainterPath edge;
    edge.moveTo(w * 0.08, h * 0.38);
    edge.cubicTo(w * 0.3, h * 0.34, w * 0.7, h * 0.34, w * 0.92, h * 0.38);
    p.drawPath(edge);
    p.setPen(QPen(line, 1.2));
    p.setBrush(mix(c.face, QColor(0, 0, 0), 0.4));
    p.drawRoundedRect(QRectF(w * 0.44, h * 0.17, w * 0.12, h * 0.15), 4, 4);
    p.setPen(QPen(withAlpha(line, 160), 1));
    // Four ridges across the wheel, 0.03 of the height apart from 0.19.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(w * 0.46, h * (0.19 + i * 0.03)),
                   QPointF(w * 0.54, h * (0.19 + i * 0.03)));
    p.setPen(QPen(line, 1.2));
    p.setBrush(Qt::NoBrush);
    // Two side buttons on the left flank and a small button just below the wheel.
    p.drawRoundedRect(QRectF(w * 0.03, h * 0.45, w * 0.06, h * 0.08), 2, 2);
    p.drawRoundedRect(QRectF(w * 0.03, h * 0.55, w * 0.06, h * 0.08), 2, 2);
    p.drawRoundedRect(QRectF(w * 0.46, h * 0.4, w * 0.08, h * 0.06), 2, 2);
    p.setPen(QPen(c.faceEdge, 1.2));
    // The body outline goes last, so it lies over everything drawn before.
    p.drawPath(mouseBody(s));
}

void mouseModel(QPainter& p, const QSize& s, const Palette& c, bool lighting) {
    // The order is shell, optional lit zones, lines, so the lines lie over the zones.
    mouseShell(p, s, c);
    if (lighting)
        lightZones(p, s, accentLight(c));
    mouseLines(p, s, c, lighting);
}

// The lighting page's picture in layers: the mouse with its zones dark, over which the page
// lays a zone layer whose opacity follows the effect.
void mouseModelUnlit(QPainter& p, const QSize& s, const Palette& c) {
    // Passing true gives the lines the colour they have in the lit picture, so the separate zone
    // layer, drawn at the same 102 x 191 size, lines up with this base.
    mouseShell(p, s, c);
    unlitZones(p, s, c);
    mouseLines(p, s, c, true);
}

// The floor the lighting page's mouse stands on: a lit ring seen at a slant.
void modelStage(QPainter& p, const QSize& s, const Palette& c) {
    // rx and ry leave a 4-pixel margin; in a 180 x 64 picture they are 86 and 28.
    const QPointF centre(s.width() / 2.0, s.height() / 2.0);
    const qreal rx = s.width() / 2.0 - 4;
    const qreal ry = s.height() / 2.0 - 4;
    QRadialGradient floor(centre, rx);
    floor.setColorAt(0, withAlpha(c.accent, 70));
    floor.setColorAt(0.7, withAlpha(c.accent, 18));
    floor.setColorAt(1, withAlpha(c.accent, 0));
    // A radial gradient is circular, so the painter is squeezed vertically by ry / rx round the
    // centre (0.326 here) to flatten it into an ellipse; restore undoes the squeeze before the
    // rings.
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(centre, rx, rx);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(c.accent, 200), 1.5));
    p.drawEllipse(centre, rx * 0.78, ry * 0.78);
    p.setPen(QPen(withAlpha(c.accent, 90), 1));
    p.drawEllipse(centre, rx * 0.98, ry * 0.98);
    // Ticks around the ring, as on a turntable.
    p.setPen(QPen(withAlpha(c.accent2, 150), 1.2));
    // 24 ticks every 15 degrees, each from 0.84 to 0.9 of the radii.
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * M_PI / 12;
        const QPointF dir(qCos(a), qSin(a));
        p.drawLine(centre + QPointF(dir.x() * rx * 0.84, dir.y() * ry * 0.84),
                   centre + QPointF(dir.x() * rx * 0.9, dir.y() * ry * 0.9));
    }
}

// ---- guns ---------------------------------------------------------------------------------

enum class GunKind { Smg, Rifle, Sniper, Shotgun, Lmg, Pistol };

struct GunShape {
    GunKind kind;
    // Added to the 30 units every barrel reaches past the receiver.
    qreal barrel;  // extra barrel length
    int stock;     // 0 none, 1 solid, 2 skeleton, 3 folded
    int magazine;  // 0 straight, 1 curved, 2 drum, 3 box under grip, 4 none (tube)
    // True draws a scope on mounts; false draws iron sights, except on pistols, which get neither.
    bool scope;
};

GunShape gunShape(int game, int gun) {
    // Game 0 follows its named guns (four SMGs, four rifles, then four more kinds); the
    // other games mix every kind.
    static const GunShape named[12] = {
        {GunKind::Smg, 10, 3, 0, false},   {GunKind::Smg, 0, 0, 3, false},
        {GunKind::Smg, 18, 1, 2, false},   {GunKind::Smg, 14, 2, 0, true},
        {GunKind::Rifle, 30, 1, 1, false}, {GunKind::Rifle, 36, 1, 0, true},
        {GunKind::Rifle, 28, 1, 0, false}, {GunKind::Rifle, 32, 2, 0, true},
        {GunKind::Sniper, 60, 1, 3, true}, {GunKind::Shotgun, 40, 1, 4, false},
        {GunKind::Lmg, 44, 1, 2, false},   {GunKind::Pistol, 0, 0, 3, false}};
    // Game 0 takes its guns from the table; gun % 12 keeps the index inside it.
    if (game == 0)
        return named[gun % 12];
    static const GunKind kinds[6] = {GunKind::Rifle,   GunKind::Smg, GunKind::Sniper,
                                     GunKind::Shotgun, GunKind::Lmg, GunKind::Pistol};
    // Other games derive every trait from one seed. Game 1, gun 0: seed 31, kind kinds[1] = Smg,
    // barrel 10 + 403 % 40 = 13, stock 1 + 1 = 2, magazine 10 % 3 = 1, scope 31 % 4 = 3, so none.
    const int seed = game * 31 + gun * 7;
    // The barrel spans 10 to 49, the stock 1 to 3 and the magazine 0 to 2 before the overrides
    // below; the kind steps through the six as gun rises.
    GunShape shape{kinds[(gun + game) % 6], qreal(10 + (seed * 13) % 40), 1 + seed % 3,
                   (seed / 3) % 3, (seed % 4) == 1};
    // A pistol keeps only what fits in the hand: no stock or extra barrel, and its magazine in the
    // grip.
    if (shape.kind == GunKind::Pistol) {
        shape.stock = 0;
        shape.barrel = 0;
        shape.magazine = 3;
    }
    // A sniper always has a scope and a barrel of at least 50.
    if (shape.kind == GunKind::Sniper) {
        shape.scope = true;
        shape.magazine = 3;
        shape.barrel = qMax<qreal>(shape.barrel, 50);
    }
    if (shape.kind == GunKind::Shotgun)
        shape.magazine = 4;  // the tube under the barrel holds the shells
    // The machine gun swaps a curved magazine for a drum.
    if (shape.kind == GunKind::Lmg && shape.magazine == 1)
        shape.magazine = 2;
    return shape;
}

void gunPicture(QPainter& p, const QSize& s, const Palette& c, int game, int gun) {
    const GunShape g = gunShape(game, gun);
    const bool pistol = g.kind == GunKind::Pistol;

    // Shapes are drawn in their own units and fitted into the picture at the end, so these numbers
    // are not pixels.
    const qreal left = pistol ? 100 : 70;
    const qreal receiverEnd = pistol ? 190 : 175;
    const qreal top = 72;
    // Parts all go into one path, merged and outlined together at the end.
    QPainterPath solid;
    // Receiver and slide.
    solid.addRoundedRect(QRectF(left + (pistol ? 0 : 40), top,
                                receiverEnd - left - (pistol ? 0 : 40), pistol ? 20 : 22),
                         3, 3);
    // Barrel and handguard.
    const qreal barrelEnd = receiverEnd + 30 + g.barrel;
    // Lines drawn over the filled shape: ribs, vents, cooling holes.
    QPainterPath details;
    if (g.kind == GunKind::Shotgun) {
        // A long barrel over its shell tube, and the ribbed pump on the tube.
        solid.addRect(QRectF(receiverEnd, top + 3, barrelEnd - receiverEnd, 6));
        // The shell tube stops 12 units short of the muzzle.
        solid.addRect(QRectF(receiverEnd, top + 11, barrelEnd - receiverEnd - 12, 6));
        const QRectF pump(receiverEnd + 14, top + 8, 44, 13);
        solid.addRoundedRect(pump, 3, 3);
        // Six ribs 6.2 units apart across the pump.
        for (int i = 1; i < 7; ++i)
            details.addRect(QRectF(pump.left() + i * 6.2, pump.top() + 2, 0.8, pump.height() - 4));
        solid.addEllipse(QPointF(barrelEnd - 3, top + 2), 2, 2);  // bead sight
    } else if (g.kind == GunKind::Sniper) {
        // A slim free-floating barrel with a muzzle brake, and the bolt handle.
        solid.addRoundedRect(QRectF(receiverEnd, top + 3, 34, 13), 2, 2);
        solid.addRect(QRectF(receiverEnd, top + 6, barrelEnd - receiverEnd, 4));
        const QRectF brake(barrelEnd - 6, top + 3, 14, 10);
        solid.addRect(brake);
        details.addRect(QRectF(brake.left() + 4, brake.top() + 2, 1, brake.height() - 4));
        details.addRect(QRectF(brake.left() + 9, brake.top() + 2, 1, brake.height() - 4));
        QPainterPath bolt;
        bolt.moveTo(left + 50, top + 8);
        bolt.lineTo(left + 38, top + 20);
        QPainterPathStroker boltStroke;
        boltStroke.setWidth(3);
        // Strokers turn thin lines (bolt, handle, legs, trigger guard) into filled outlines, so
        // they join the silhouette when it is merged.
        solid.addPath(boltStroke.createStroke(bolt));
        solid.addEllipse(QPointF(left + 37, top + 21), 4, 4);
    } else if (g.kind == GunKind::Lmg) {
        // A heavy barrel in a vented shroud, a carrying handle and a splayed bipod.
        const QRectF shroud(receiverEnd, top + 1, 30 + g.barrel * 0.6, 18);
        solid.addRect(QRectF(receiverEnd, top + 5, barrelEnd - receiverEnd, 8));
        solid.addRoundedRect(shroud, 3, 3);
        // The vent count follows the shroud's width: barrel 44 gives a width of 30 + 26.4 = 56.4,
        // int(6.27) − 1 = 5 holes.
        for (int i = 0; i < int(shroud.width() / 9) - 1; ++i)
            details.addEllipse(QPointF(shroud.left() + 8 + i * 9, shroud.center().y()), 2.2, 2.2);
        solid.addRect(QRectF(barrelEnd - 6, top + 2, 12, 14));  // flash hider
        QPainterPath handle;
        handle.moveTo(left + 58, top);
        handle.cubicTo(left + 62, top - 16, left + 98, top - 16, left + 102, top);
        QPainterPathStroker handleStroke;
        handleStroke.setWidth(4);
        solid.addPath(handleStroke.createStroke(handle));
        QPainterPath legs;
        const QPointF hinge(shroud.right() - 6, top + 17);
        legs.moveTo(hinge);
        legs.lineTo(hinge + QPointF(-14, 34));
        legs.moveTo(hinge);
        legs.lineTo(hinge + QPointF(14, 34));
        QPainterPathStroker legStroke;
        legStroke.setWidth(3);
        solid.addPath(legStroke.createStroke(legs));
    } else if (!pistol) {
        solid.addRect(QRectF(receiverEnd, top + 5, barrelEnd - receiverEnd, 6));
        // The handguard grows with the barrel; barrel 30 gives 39.5 units and int(4.94) − 1 = 3
        // vents.
        const QRectF guard(receiverEnd, top + 2, 26 + g.barrel * 0.45, 16);
        solid.addRoundedRect(guard, 2, 2);
        for (int i = 0; i < int(guard.width() / 8) - 1; ++i)  // handguard vents
            details.addRoundedRect(QRectF(guard.left() + 5 + i * 8, guard.top() + 5, 4, 6), 1, 1);
        solid.addRect(QRectF(barrelEnd - 4, top + 3, 10, 10));  // muzzle
    }
    // Pistol grip.
    QPolygonF grip;
    // The grip sits 10 units in on a pistol and 52 on a long gun.
    const qreal gx = pistol ? left + 10 : left + 52;
    grip << QPointF(gx, top + 18) << QPointF(gx + 16, top + 18) << QPointF(gx + 10, top + 52)
         << QPointF(gx - 6, top + 50);
    solid.addPolygon(grip);
    // Magazine.
    QPainterPath mag;
    const qreal mx = pistol ? gx + 2 : gx + 34;
    switch (g.magazine) {
        case 0:
            mag.addRect(QRectF(mx, top + 20, 11, 36));
            break;
        case 1:
            mag.moveTo(mx, top + 20);
            mag.lineTo(mx + 12, top + 20);
            mag.quadTo(mx + 16, top + 44, mx + 26, top + 56);
            mag.lineTo(mx + 14, top + 60);
            mag.quadTo(mx + 4, top + 46, mx, top + 20);
            break;
        case 2:
            mag.addEllipse(QPointF(mx + 8, top + 38), 15, 15);
            break;
        case 3:
            // A pistol's magazine stays inside the grip, so nothing is drawn for it.
            if (!pistol)
                mag.addRect(QRectF(mx, top + 20, 10, 16));
            break;
        default:  // fed from a tube: nothing below the receiver
            break;
    }
    solid.addPath(mag);
    // Stock.
    if (g.stock == 1) {
        // The stock reaches up to 26 units left of the receiver's start, so it widens the gun's
        // bounds.
        QPolygonF stock;
        stock << QPointF(left + 40, top + 2) << QPointF(left - 22, top + 8)
              << QPointF(left - 26, top + 34) << QPointF(left - 14, top + 36)
              << QPointF(left + 40, top + 20);
        solid.addPolygon(stock);
    } else if (g.stock == 2) {
        solid.addRect(QRectF(left - 20, top + 6, 60, 4));
        solid.addRect(QRectF(left - 20, top + 24, 40, 4));
        solid.addRect(QRectF(left - 24, top + 6, 6, 26));
    } else if (g.stock == 3) {
        solid.addRect(QRectF(left + 10, top + 22, 32, 4));
    }
    // Scope or sights.
    if (g.scope) {
        solid.addRoundedRect(QRectF(left + 62, top - 16, 66, 11), 5, 5);
        solid.addRect(QRectF(left + 80, top - 6, 6, 6));
        solid.addRect(QRectF(left + 104, top - 6, 6, 6));
    } else if (!pistol) {
        solid.addRect(QRectF(left + 70, top - 5, 10, 5));
        solid.addRect(QRectF(barrelEnd - 14, top - 2, 4, 4));
    }
    // Trigger guard.
    QPainterPath guard;
    guard.moveTo(gx + 16, top + 20);
    guard.quadTo(gx + 30, top + 36, pistol ? gx + 38 : gx + 34, top + 20);
    QPainterPathStroker stroker;
    stroker.setWidth(2.5);
    solid.addPath(stroker.createStroke(guard));
    if (pistol) {
        for (int i = 0; i < 5; ++i)  // slide serrations
            solid.addRect(QRectF(left + 8 + i * 5, top + 3, 1.5, 8));
        solid.addRect(QRectF(receiverEnd - 2, top + 4, 8, 7));  // muzzle
    }
    // Merging overlapping subpaths into one outline keeps the edge stroke from tracing seams
    // between parts.
    solid = solid.simplified();

    // Fit the gun into the picture with a margin.
    const QRectF bounds = solid.boundingRect();
    // The gun fills the picture less a 30-unit margin across and 40 down, but is never enlarged
    // beyond 1.6, or 1.5 for a pistol.
    const qreal scale =
        qMin(qMin((s.width() - 30) / bounds.width(), (s.height() - 40) / bounds.height()),
             pistol ? 1.5 : 1.6);
    p.save();
    // Read in reverse: the gun's bounds centre moves to the origin, is scaled, then moved to the
    // picture centre.
    p.translate(s.width() / 2.0, s.height() / 2.0);
    p.scale(scale, scale);
    p.translate(-bounds.center());

    // The gradient runs in gun units from the scope's height to below the grip, light to dark.
    QLinearGradient fill(0, top - 16, 0, top + 60);
    fill.setColorAt(0, mix(c.icon, QColor(255, 255, 255), 0.25));
    fill.setColorAt(1, mix(c.icon, QColor(0, 0, 0), 0.45));
    p.fillPath(solid, fill);
    // Dividing by the scale keeps the outline 1.2 pixels wide in the picture.
    p.setPen(QPen(withAlpha(c.accent, 200), 1.2 / scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(solid);
    // Details are filled after the outline so ribs and vents sit over it.
    p.fillPath(details, mix(c.icon, QColor(0, 0, 0), 0.6));
    // A light line along the top edge of the receiver.
    p.setPen(QPen(withAlpha(QColor(255, 255, 255), 90), 1 / scale));
    p.drawLine(QPointF(left + 44, top + 2), QPointF(receiverEnd - 2, top + 2));
    p.restore();
}

// ---- small parts ----------------------------------------------------------------------------

void sliderBase(QPainter& p, const QSize& s, const Palette& c) {
    // In a 14-high track the radius is 6, within half of the 13-pixel inset height.
    field(p, QRectF(QPointF(0, 0), s), c, s.height() / 2.0 - 1);
}

void filler(QPainter& p, const QSize& s, const Palette& c, bool on) {
    // A parallelogram slanted 3 pixels, inset one pixel at each side.
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(1, 0, -1, 0);
    QPolygonF shape;  // a slanted segment
    shape << QPointF(r.left() + 3, r.top()) << QPointF(r.right(), r.top())
          << QPointF(r.right() - 3, r.bottom()) << QPointF(r.left(), r.bottom());
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    if (on) {
        QLinearGradient g(0, 0, 0, s.height());
        g.setColorAt(0, mix(c.accent, QColor(255, 255, 255), 0.35));
        g.setColorAt(1, c.accent);
        p.fillPath(path, g);
    } else {
        p.fillPath(path, c.fillerOff);
        p.setPen(QPen(withAlpha(c.fieldEdge, 200), 1));
        p.drawPath(path);
    }
}

void buttonGroupBase(QPainter& p, const QSize& s, const Palette& c) {
    field(p, QRectF(QPointF(0, 0), s), c, 3);
}

void groupFiller(QPainter& p, const QSize& s, const Palette& c, bool on) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    if (on) {
        QLinearGradient g(0, 0, 0, s.height());
        g.setColorAt(0, withAlpha(c.accent, 70));
        g.setColorAt(1, withAlpha(c.accent, 20));
        p.fillPath(rounded(r, 2), g);
        p.setPen(QPen(withAlpha(c.accent, 160), 1));
        p.drawPath(rounded(r, 2));
        // An accent bar 6 pixels in from each side marks the chosen button.
        p.fillRect(QRectF(r.left() + 6, r.bottom() - 1.5, r.width() - 12, 2), c.accent);
    } else {
        p.fillPath(rounded(r, 2), withAlpha(c.fillerOff, 160));
        p.setPen(QPen(withAlpha(c.fieldEdge, 160), 1));
        p.drawPath(rounded(r, 2));
    }
}

void checkbox(QPainter& p, const QSize& s, const Palette& c, bool on) {
    // A 16 x 16 box becomes a 13 x 13 frame; the check below gets an 11 x 11 box and a 2-pixel
    // stroke, not scaled.
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(1.5, 1.5, -1.5, -1.5);
    p.fillPath(rounded(r, 2.5), c.field);
    p.setPen(QPen(on ? c.accent : c.fieldEdge, 1.2));
    p.drawPath(rounded(r, 2.5));
    if (on)
        drawGlyph(p, Glyph::Check, r.adjusted(1, 1, -1, -1), c.accent, 2, false);
}

void frame2Buttons(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(rounded(r, r.height() / 2), withAlpha(c.field, 150));
    p.setPen(QPen(c.fieldEdge, 1));
    p.drawPath(rounded(r, r.height() / 2));
    p.setPen(QPen(withAlpha(c.accent, 160), 1));
    // A divider down the middle, 8 pixels short of each end, splits the frame into two halves.
    p.drawLine(QPointF(s.width() / 2.0, 8), QPointF(s.width() / 2.0, s.height() - 8));
}

void paletteIndex(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(1, 1, -1, -1);
    p.setPen(QPen(c.accent, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
    // An accent tab 8 pixels wide sits centred on the bottom edge.
    p.fillRect(QRectF(r.center().x() - 4, r.bottom() - 1, 8, 2), c.accent);
}

void paletteFrame(QPainter& p, const QSize& s, const Palette& c) {
    field(p, QRectF(QPointF(0, 0), s), c, 4);
}

void line(QPainter& p, const QSize& s, const Palette& c) {
    // The line is faint at both ends and strongest in the middle.
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, withAlpha(c.panelEdge, 40));
    g.setColorAt(0.5, withAlpha(c.panelEdge, 200));
    g.setColorAt(1, withAlpha(c.panelEdge, 40));
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

void listFrame(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(rounded(r, 4), mix(c.field, c.panel, 0.3));
    p.setPen(QPen(c.panelEdge, 1));
    p.drawPath(rounded(r, 4));
    p.setPen(QPen(withAlpha(c.accent, 180), 1));
    // A short accent mark on the top edge near the left.
    p.drawLine(QPointF(6, 1), QPointF(30, 1));
}

void fieldFrame(QPainter& p, const QSize& s, const Palette& c, bool withTab) {
    field(p, QRectF(QPointF(0, 0), s), c, 3);
    // A left accent tab, stronger with withTab.
    p.fillRect(QRectF(1, 5, 2, s.height() - 10), withAlpha(c.accent, withTab ? 230 : 120));
}

void profileButton(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    // The cut is 6 pixels, the same as the chamfer of the context menu's cells.
    QPainterPath shape = chamfered(r, 6);
    // An opaque face under the tint: the label (in any of the user's text colours) stands on
    // a dark ground in either skin, whatever lies behind the button.
    p.fillPath(shape, c.face);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, hot ? withAlpha(c.accent, 70) : withAlpha(QColor(255, 255, 255), 13));
    g.setColorAt(1, hot ? withAlpha(c.accent, 20) : QColor(0, 0, 0, 0));
    p.fillPath(shape, g);
    p.setPen(QPen(hot ? c.accent : c.faceEdge, 1));
    p.drawPath(shape);
    // A hot button gets a 2-pixel accent bar down its left.
    if (hot)
        p.fillRect(QRectF(2, 6, 2, s.height() - 12), c.accent);
}

void profileContainer(QPainter& p, const QSize& s, const Palette& c) {
    panel(p, QRectF(QPointF(0, 0), s), c, 12);
    // Stacked-layers emblem in the header.
    const QPointF centre(s.width() / 2.0, 48);
    // Layers are drawn from the bottom (i = 2, centre y 57) up to the top (i = 0, y 39), so the
    // filled top layer lies over the outlines below it.
    for (int i = 2; i >= 0; --i) {
        QPolygonF layer;
        const qreal y = centre.y() + (i - 1) * 9;
        layer << QPointF(centre.x(), y - 9) << QPointF(centre.x() + 20, y)
              << QPointF(centre.x(), y + 9) << QPointF(centre.x() - 20, y);
        p.setBrush(i == 0 ? withAlpha(c.accent, 70) : Qt::NoBrush);
        p.setPen(QPen(i == 0 ? c.accent : withAlpha(c.icon, 160), 1.4));
        p.drawPolygon(layer);
    }
    // A rule under the header at y = 84, 14 pixels in from each side.
    p.fillRect(QRectF(14, 84, s.width() - 28, 1), withAlpha(c.panelEdge, 200));
}

void functionButton(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape = chamfered(r, 10);
    // Opaque, as the profile buttons: the label's ground is the face, not the backdrop.
    p.fillPath(shape, c.face);
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, hot ? withAlpha(c.accent, 70) : QColor(0, 0, 0, 0));
    g.setColorAt(1, hot ? withAlpha(c.accent, 10) : withAlpha(QColor(255, 255, 255), 8));
    p.fillPath(shape, g);
    p.setPen(QPen(hot ? c.accent : c.faceEdge, 1));
    p.drawPath(shape);
    // The left bar shows in both states, accent when hot and dimmed icon colour otherwise.
    p.fillRect(QRectF(1, 8, 3, s.height() - 16), hot ? c.accent : withAlpha(c.icon, 90));
}

void gunList(QPainter& p, const QSize& s, const Palette& c) {
    p.fillPath(rounded(QRectF(QPointF(0, 0), s), 6), QColor(0, 0, 0, 110));
    // A 52-pixel box in the middle of the list with a grid emblem inset 8 pixels.
    const QRectF box(s.width() / 2.0 - 26, s.height() / 2.0 - 26, 52, 52);
    p.fillPath(rounded(box, 10), withAlpha(c.face, 230));
    p.setPen(QPen(c.accent, 1.4));
    p.drawPath(rounded(box, 10));
    drawGlyph(p, Glyph::Grid, box.adjusted(8, 8, -8, -8), c.accent, 1.6, true);
}

void gunFrame(QPainter& p, const QSize& s, const Palette& c, bool selected) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape = chamfered(r, 8);
    p.fillPath(shape, selected ? withAlpha(c.accent, 40) : withAlpha(c.face, 120));
    p.setPen(QPen(selected ? c.accent : c.faceEdge, selected ? 1.6 : 1));
    p.drawPath(shape);
    // The selected frame also gets an accent bracket in its top-right corner, 14 pixels each way.
    if (selected) {
        p.setPen(QPen(c.accent, 2.5));
        p.drawLine(QPointF(r.right() - 14, r.top() + 1), QPointF(r.right() - 1, r.top() + 1));
        p.drawLine(QPointF(r.right() - 1, r.top() + 1), QPointF(r.right() - 1, r.top() + 14));
    }
}

void fireKey(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(1, 1, -1, -1);
    QLinearGradient g(0, 0, 0, s.height());
    // Idle keys shade from the face colour down; hot keys from a lightened accent down to the
    // accent.
    g.setColorAt(0, hot ? mix(c.accent, QColor(255, 255, 255), 0.2) : c.face);
    g.setColorAt(1, hot ? c.accent : mix(c.face, QColor(0, 0, 0), 0.3));
    p.fillPath(rounded(r, 4), g);
    p.setPen(QPen(hot ? mix(c.accent, QColor(255, 255, 255), 0.4) : c.faceEdge, 1));
    p.drawPath(rounded(r, 4));
}

void fireKeyFrame(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    // Same chamfer of 8 as the gun frames.
    p.fillPath(chamfered(r, 8), withAlpha(c.field, 170));
    p.setPen(QPen(c.fieldEdge, 1));
    p.drawPath(chamfered(r, 8));
}

void pageBackground(QPainter& p, const QSize& s, const Palette& c, Glyph emblem) {
    // The page uses the left 720 pixels; the rest stays free for the profile menu.
    const QRectF r(0, 0, 720, s.height());
    panel(p, r, c, 18);
    // The inner frame starts 34 pixels down, leaving a header band for the emblem and marks.
    QPainterPath inner = chamfered(r.adjusted(10, 34, -10, -10), 10);
    p.setPen(QPen(withAlpha(c.panelEdge, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    // The emblem sits in a 20-pixel box 44 pixels from the page's right edge.
    drawGlyph(p, emblem, QRectF(r.right() - 44, 8, 20, 20), withAlpha(c.accent, 200), 1.5, false);
    p.setPen(QPen(withAlpha(c.accent, 90), 1));
    // Five slanted marks 12 pixels apart to the emblem's left.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(r.right() - 120 + i * 12, 14), QPointF(r.right() - 126 + i * 12, 24));
}

// The sensor page: two columns, the settings of the pointer on the left and the DPI stages
// with their indicator colours on the right, split by a faint rule.
void sensorBackground(QPainter& p, const QSize& s, const Palette& c) {
    pageBackground(p, s, c, Glyph::FnSensor);
    QLinearGradient rule(0, 44, 0, s.height() - 20);
    rule.setColorAt(0, withAlpha(c.panelEdge, 0));
    rule.setColorAt(0.5, withAlpha(c.panelEdge, 150));
    rule.setColorAt(1, withAlpha(c.panelEdge, 0));
    // The rule at x = 360 halves the 720-pixel page; it fades out toward both ends.
    p.fillRect(QRectF(360, 44, 1, s.height() - 64), rule);
    // A DPI gauge in the header: bars rising left to right.
    for (int i = 0; i < 8; ++i) {
        const qreal bh = 3 + i * 1.6;
        p.fillRect(QRectF(28 + i * 6, 26 - bh, 3.5, bh),
                   i < 5 ? withAlpha(c.accent, 90 + i * 30) : withAlpha(c.icon, 70));
    }
}

// A labelled group on a page: a header strip for the label over a framed body. Meant to be
// stretched (BorderImage, borders 14 left and right, 22 top, 10 bottom).
void sectionFrame(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = chamfered(r, 8);
    p.fillPath(shape, withAlpha(c.field, 110));
    QLinearGradient header(0, 0, s.width(), 0);
    header.setColorAt(0, withAlpha(c.accent, 55));
    header.setColorAt(0.6, withAlpha(c.accent, 8));
    header.setColorAt(1, withAlpha(c.accent, 0));
    // The 18-pixel header strip is clipped to the outline so it keeps the chamfer of the whole
    // frame.
    QPainterPath top = chamfered(QRectF(r.left(), r.top(), r.width(), 18), 8);
    p.fillPath(top.intersected(shape), header);
    p.setPen(QPen(withAlpha(c.panelEdge, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(QPen(withAlpha(c.panelEdge, 120), 1));
    // A divider under the header at 18.5, on pixel centres.
    p.drawLine(QPointF(r.left() + 6, 18.5), QPointF(r.right() - 6, 18.5));
    p.fillRect(QRectF(1.5, 10, 2, 6), c.accent);
    p.setPen(QPen(c.accent, 1.5));
    // An accent stroke parallel to the bottom-right chamfer.
    p.drawLine(QPointF(r.right() - 12, r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - 12));
}

// A drop-down panel (the profile context menu, the DPI pick menu): dark glass with an accent
// edge on top. Stretchable (borders 8).
void popupFrame(QPainter& p, const QSize& s, const Palette& c) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    // A translucent black fill behind the body shows as a one-pixel dark rim round it.
    p.fillPath(rounded(r, 4), QColor(0, 0, 0, 90));
    const QRectF body = r.adjusted(1, 1, -1, -1);
    QLinearGradient fill(0, 0, 0, s.height());
    fill.setColorAt(0, mix(c.face, QColor(0, 0, 0), 0.1));
    fill.setColorAt(1, mix(c.face, QColor(0, 0, 0), 0.45));
    p.fillPath(rounded(body, 3.5), fill);
    p.setPen(QPen(c.faceEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(body, 3.5));
    p.setPen(QPen(c.accent, 2));
    p.drawLine(QPointF(body.left() + 5, body.top() + 1), QPointF(body.right() - 5, body.top() + 1));
}

// One entry of the profile context menu.
void contextItem(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    // The hot item gets a fading accent fill and a bar on its left; an idle one a faint face and a
    // divider along its bottom.
    if (hot) {
        QLinearGradient g(0, 0, s.width(), 0);
        g.setColorAt(0, withAlpha(c.accent, 110));
        g.setColorAt(1, withAlpha(c.accent, 25));
        p.fillPath(rounded(r, 2), g);
        p.fillRect(QRectF(1, 4, 2, s.height() - 8), c.accent);
    } else {
        p.fillPath(rounded(r, 2), withAlpha(c.face, 120));
        p.setPen(QPen(withAlpha(c.faceEdge, 120), 1));
        p.drawLine(QPointF(4, r.bottom()), QPointF(s.width() - 4, r.bottom()));
    }
}

// The "▼" that opens a stage's DPI menu.
void opener(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const qreal side = qMin(s.width(), s.height()) - 2;
    // A 16 x 17 opener gives a 14-pixel box at (1, 2.5), one pixel below centre.
    const QRectF box((s.width() - side) / 2.0, (s.height() - side) / 2.0 + 1, side, side);
    drawGlyph(p, Glyph::ChevronDown, box, hot ? c.iconHot : c.icon, 1.8, hot);
}

// A stage cell of the indicator colour group; the page lays the stage's colour bar (65 x 6)
// into it and the number beside.
void colorCell(QPainter& p, const QSize& s, const Palette& c, bool current) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(rounded(r, 2), current ? withAlpha(c.accent, 40) : withAlpha(c.fillerOff, 150));
    p.setPen(QPen(current ? c.accent : withAlpha(c.fieldEdge, 170), current ? 1.3 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, 2));
    // The bar's well.
    const QRectF well(6 - 0.5, (s.height() - 6) / 2.0 - 0.5, 66, 7);
    p.fillPath(rounded(well, 2), QColor(0, 0, 0, 150));
    if (current) {
        p.setPen(QPen(c.accent, 2));
        p.drawLine(QPointF(r.left() + 1, r.top() + 4), QPointF(r.left() + 1, r.bottom() - 4));
    }
}

// Highlight laid over a colour bar or swatch so the flat colour reads as lit glass.
void gloss(QPainter& p, const QSize& s, const Palette&) {
    // The palette goes unused, so the gloss is the same in every skin.
    const QRectF r(QPointF(0, 0), s);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(255, 255, 255, 120));
    g.setColorAt(0.45, QColor(255, 255, 255, 20));
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 70));
    // A quarter of the shorter side: 1.5 for a 65 x 6 bar, 5 for a 20 x 20 swatch.
    const qreal radius = qMin(s.width(), s.height()) / 4.0;
    p.fillPath(rounded(r, radius), g);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

// A cell of the fixed-palette row: a 20 x 20 swatch sits centred in its upper part.
void paletteCell(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(rounded(r, 3), hot ? withAlpha(c.accent, 35) : withAlpha(c.fillerOff, 120));
    p.setPen(QPen(hot ? c.accent : withAlpha(c.fieldEdge, 160), hot ? 1.3 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, 3));
    // The 22-pixel well holds a 20-pixel swatch with one pixel to spare each side; in a cell 30
    // wide it starts at x = 4.
    const QRectF swatch((s.width() - 22) / 2.0, 4, 22, 22);
    p.fillPath(rounded(swatch, 3), QColor(0, 0, 0, 160));
    // A pointer under the swatch marks the chosen one.
    QPolygonF tip;
    const qreal cx = s.width() / 2.0;
    tip << QPointF(cx - 4, s.height() - 5) << QPointF(cx + 4, s.height() - 5)
        << QPointF(cx, s.height() - 10);
    p.setPen(Qt::NoPen);
    p.setBrush(hot ? c.accent : withAlpha(c.icon, 90));
    p.drawPolygon(tip);
}

// An entry of the lighting page's effect list: room for the icon on the left and the label.
void effectButton(QPainter& p, const QSize& s, const Palette& c, bool hot) {
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = chamfered(r, 7);
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, hot ? withAlpha(c.accent, 85) : mix(c.face, QColor(255, 255, 255), 0.04));
    g.setColorAt(1, hot ? withAlpha(c.accent, 12) : withAlpha(c.face, 150));
    p.fillPath(shape, g);
    p.setPen(QPen(hot ? c.accent : c.faceEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The icon's socket.
    const QRectF socket(4, (s.height() - 24) / 2.0, 24, 24);
    p.fillPath(rounded(socket, 4), withAlpha(QColor(0, 0, 0), hot ? 60 : 90));
    p.setPen(QPen(withAlpha(hot ? c.accent : c.faceEdge, 160), 1));
    // A divider at x = 33 separates the icon's room from the label's.
    p.drawLine(QPointF(33, 6), QPointF(33, s.height() - 6));
    if (hot)
        p.fillRect(QRectF(s.width() - 5, 8, 2, s.height() - 16), c.accent);
}

void effectIcon(QPainter& p, const QSize& s, const Palette& c, Glyph g, bool hot) {
    const QRectF box(2, 2, s.width() - 4, s.height() - 4);
    // Neon repeats drawGlyph's transform but strokes each ring alone in its own colour; idle rings
    // are toned 55 % toward the icon colour.
    if (g == Glyph::FxNeon) {
        // Each ring in its own colour, the way the effect mixes them.
        QTransform t;
        t.translate(box.left(), box.top());
        t.scale(box.width() / 24.0, box.height() / 24.0);
        const QColor colours[3] = {
            hot ? QColor(255, 60, 90) : mix(QColor(255, 60, 90), c.icon, 0.55),
            hot ? QColor(60, 230, 110) : mix(QColor(60, 230, 110), c.icon, 0.55),
            hot ? QColor(70, 140, 255) : mix(QColor(70, 140, 255), c.icon, 0.55)};
        for (int i = 0; i < 3; ++i) {
            QPainterPath ring;
            ring.addEllipse(neonRings[i], neonRingRadius, neonRingRadius);
            strokeGlow(p, t.map(ring), colours[i], 1.6, hot);
        }
        // Neon is drawn in full above, so the common glyph path is skipped.
        return;
    }
    drawGlyph(p, g, box, hot ? c.iconHot : c.icon, 1.7, hot);
}

using Draw = std::function<void(QPainter&, const QSize&, const Palette&)>;

Draw button(Glyph g, bool hot, bool round = true) {
    // The lambda captures the glyph and both flags by value, so each entry keeps its own settings.
    return
        [=](QPainter& p, const QSize& s, const Palette& c) { iconButton(p, s, c, g, hot, round); };
}

Draw colouredButton(Glyph g, bool hot, QColor Palette::*colour) {
    // The colour is read from the palette at draw time through the member pointer, so each skin's
    // record colour applies; these buttons are always square.
    return [=](QPainter& p, const QSize& s, const Palette& c) {
        iconButton(p, s, c, g, hot, false, c.*colour);
    };
}

}  // namespace

QString Palette::fromJson(const QJsonObject& object, Palette& out) {
    // out is written field by field, so after an error it holds what was read up to that point.
    out.folder = object.value(QStringLiteral("folder")).toString();
    if (out.folder.isEmpty())
        return QStringLiteral("a skin has no folder");
    // Every colour listed here is required; one missing key rejects the whole skin.
    const std::pair<const char*, QColor Palette::*> keys[] = {
        {"bgTop", &Palette::bgTop},
        {"bgBottom", &Palette::bgBottom},
        {"bgGlow", &Palette::bgGlow},
        {"pattern", &Palette::pattern},
        {"chrome", &Palette::chrome},
        {"chromeLight", &Palette::chromeLight},
        {"chromeEdge", &Palette::chromeEdge},
        {"panel", &Palette::panel},
        {"panelEdge", &Palette::panelEdge},
        {"field", &Palette::field},
        {"fieldEdge", &Palette::fieldEdge},
        {"accent", &Palette::accent},
        {"accent2", &Palette::accent2},
        {"icon", &Palette::icon},
        {"iconHot", &Palette::iconHot},
        {"logoText", &Palette::logoText},
        {"fillerOff", &Palette::fillerOff},
        {"record", &Palette::record},
        {"face", &Palette::face},
        {"faceEdge", &Palette::faceEdge}};
    for (const auto& [key, member] : keys) {
        // A missing key reads as an empty string and gives an invalid colour, caught below; Qt
        // accepts forms such as "#rrggbb" and "#aarrggbb" and SVG colour names.
        const QColor colour(object.value(QLatin1String(key)).toString());
        if (!colour.isValid())
            return QStringLiteral("%1: colour \"%2\" is missing or invalid")
                .arg(out.folder, QLatin1String(key));
        out.*member = colour;
    }
    // An empty string means success.
    return {};
}

// The function menu's drawings by icon name; a page with none of its own gets a plain grid.
Glyph functionGlyph(const QString& icon) {
    const std::pair<const char*, Glyph> drawn[] = {{"fnKeydefine", Glyph::FnKeys},
                                                   {"fnMacro", Glyph::FnMacro},
                                                   {"fnColor", Glyph::FnColor},
                                                   {"fnSensor", Glyph::FnSensor},
                                                   {"fnpressGun", Glyph::FnGun}};
    for (const auto& [name, glyph] : drawn) {
        // The match is exact and case-sensitive; any other name falls through to the grid.
        if (icon == QLatin1String(name))
            return glyph;
    }
    return Glyph::Grid;
}

std::vector<SkinImage> skinImages(const QStringList& functionIcons) {
    // Each entry is a path under the skin folder, a pixel size and a drawing; most come in pairs,
    // _0 idle and _1 hot, from the same function.
    std::vector<SkinImage> list = {
        // An eighth of the window each way.
        {"background_shade.png", {125, 75}, backgroundShade},
        {"background_pattern.png", kPatternPeriod, backgroundPattern},
        {"frame/web_0.png",
         {200, 26},
         [](QPainter& p, const QSize& s, const Palette& c) { logo(p, s, c, false); }},
        {"frame/web_1.png",
         {200, 26},
         [](QPainter& p, const QSize& s, const Palette& c) { logo(p, s, c, true); }},
        {"common/slider_BASE.png", {134, 14}, sliderBase},
        {"common/slider_FILLER_0.png",
         {20, 10},
         [](QPainter& p, const QSize& s, const Palette& c) { filler(p, s, c, false); }},
        {"common/slider_FILLER_1.png",
         {20, 10},
         [](QPainter& p, const QSize& s, const Palette& c) { filler(p, s, c, true); }},
        {"common/slider_11_BASE.png", {328, 14}, sliderBase},
        {"common/slider_11_FILLER_0.png",
         {28, 10},
         [](QPainter& p, const QSize& s, const Palette& c) { filler(p, s, c, false); }},
        {"common/slider_11_FILLER_1.png",
         {28, 10},
         [](QPainter& p, const QSize& s, const Palette& c) { filler(p, s, c, true); }},
        {"common/draw_line.png", {200, 1}, line},
        {"common/filelist_BASE.png", {151, 208}, listFrame},
        {"common/draw_inputValue.png",
         {36, 20},
         [](QPainter& p, const QSize& s, const Palette& c) {
             // Radius 3, as the button frames.
             field(p, QRectF(QPointF(0, 0), s), c, 3);
         }},
        {"common/draw_paletteIndex.png", {38, 20}, paletteIndex},
        {"common/checkbox_0.png",
         {16, 16},
         [](QPainter& p, const QSize& s, const Palette& c) { checkbox(p, s, c, false); }},
        {"common/checkbox_1.png",
         {16, 16},
         [](QPainter& p, const QSize& s, const Palette& c) { checkbox(p, s, c, true); }},
        {"common/draw_palette.png", {300, 24}, paletteFrame},
        {"common/reset_0.png", {32, 32}, button(Glyph::Reset, false)},
        {"common/reset_1.png", {32, 32}, button(Glyph::Reset, true)},
        {"common/apply_0.png", {32, 32}, button(Glyph::Check, false)},
        {"common/apply_1.png", {32, 32}, button(Glyph::Check, true)},
        {"common/fram_2btn.png", {92, 40}, frame2Buttons},
        {"common/add_0.png", {26, 26}, button(Glyph::Plus, false, false)},
        {"common/add_1.png", {26, 26}, button(Glyph::Plus, true, false)},
        {"common/import_0.png", {26, 26}, button(Glyph::Import, false, false)},
        {"common/import_1.png", {26, 26}, button(Glyph::Import, true, false)},
        {"common/delete_0.png", {26, 26}, button(Glyph::Trash, false, false)},
        {"common/delete_1.png", {26, 26}, button(Glyph::Trash, true, false)},
        {"common/record_0.png", {26, 26}, colouredButton(Glyph::Record, false, &Palette::record)},
        {"common/record_1.png", {26, 26}, colouredButton(Glyph::Record, true, &Palette::record)},
        {"common/stop_0.png", {26, 26}, button(Glyph::Stop, false, false)},
        {"common/stop_1.png", {26, 26}, button(Glyph::Stop, true, false)},
        {"common/solid-delete_0.png", {26, 26}, button(Glyph::Trash, false, false)},
        {"common/solid-delete_1.png", {26, 26}, button(Glyph::Trash, true, false)},
        {"common/solid-cut_0.png", {26, 26}, button(Glyph::Scissors, false, false)},
        {"common/solid-cut_1.png", {26, 26}, button(Glyph::Scissors, true, false)},
        {"common/solid-paste_0.png", {26, 26}, button(Glyph::Paste, false, false)},
        {"common/solid-paste_1.png", {26, 26}, button(Glyph::Paste, true, false)},
        {"common/solid-copy_0.png", {26, 26}, button(Glyph::Copy, false, false)},
        {"common/solid-copy_1.png", {26, 26}, button(Glyph::Copy, true, false)},
        {"common/btnGroup_4_BASE.png", {314, 24}, buttonGroupBase},
        {"common/btnGroup_8_BASE.png", {314, 48}, buttonGroupBase},
        {"common/btnGroup_FILLER_0.png",
         {74, 18},
         [](QPainter& p, const QSize& s, const Palette& c) { groupFiller(p, s, c, false); }},
        {"common/btnGroup_FILLER_1.png",
         {74, 18},
         [](QPainter& p, const QSize& s, const Palette& c) { groupFiller(p, s, c, true); }},
        {"common/btnGroup2_FILLER_0.png",
         {74, 17},
         [](QPainter& p, const QSize& s, const Palette& c) { groupFiller(p, s, c, false); }},
        {"common/btnGroup2_FILLER_1.png",
         {74, 17},
         [](QPainter& p, const QSize& s, const Palette& c) { groupFiller(p, s, c, true); }},
        {"common/btnFileListFrame.png",
         {151, 23},
         [](QPainter& p, const QSize& s, const Palette& c) { fieldFrame(p, s, c, true); }},
        {"common/btnFrame.png",
         {151, 23},
         [](QPainter& p, const QSize& s, const Palette& c) { fieldFrame(p, s, c, false); }},
        {"list_up/applicationSetting_0.png", {30, 24}, button(Glyph::Gear, false, false)},
        {"list_up/applicationSetting_1.png", {30, 24}, button(Glyph::Gear, true, false)},
        {"list_up/applicationMinimize_0.png", {30, 24}, button(Glyph::Power, false, false)},
        {"list_up/applicationMinimize_1.png", {30, 24}, button(Glyph::Power, true, false)},
        {"list_up/listUpContainer.png",
         {1000, 32},
         [](QPainter& p, const QSize& s, const Palette& c) { chromeBar(p, s, c, true); }},
        {"list_dn/listDnContainer.png",
         {1000, 46},
         [](QPainter& p, const QSize& s, const Palette& c) { chromeBar(p, s, c, false); }},
        {"list_pf/listPfContainer.png", {95, 420}, profileContainer},
        {"list_pf/profileFW_0.png",
         {49, 26},
         [](QPainter& p, const QSize& s, const Palette& c) { profileButton(p, s, c, false); }},
        {"list_pf/profileFW_1.png",
         {49, 26},
         [](QPainter& p, const QSize& s, const Palette& c) { profileButton(p, s, c, true); }},
        {"list_fn/listFnBtn_0.png",
         {150, 37},
         [](QPainter& p, const QSize& s, const Palette& c) { functionButton(p, s, c, false); }},
        {"list_fn/listFnBtn_1.png",
         {150, 37},
         [](QPainter& p, const QSize& s, const Palette& c) { functionButton(p, s, c, true); }},
        {"list_center/globalsettingBackground.png",
         {340, 440},
         [](QPainter& p, const QSize& s, const Palette& c) {
             panel(p, QRectF(QPointF(0, 0), s), c, 16);
         }},
        {"list_center/fnColorBackground.png",
         {759, 396},
         [](QPainter& p, const QSize& s, const Palette& c) {
             pageBackground(p, s, c, Glyph::FnColor);
         }},
        {"list_center/fnKeydefineBackground.png",
         {759, 396},
         [](QPainter& p, const QSize& s, const Palette& c) {
             pageBackground(p, s, c, Glyph::FnKeys);
         }},
        {"list_center/fnMacroBackground.png",
         {759, 396},
         [](QPainter& p, const QSize& s, const Palette& c) {
             pageBackground(p, s, c, Glyph::FnMacro);
         }},
        {"list_center/fnCommonBackground.png",
         {759, 396},
         [](QPainter& p, const QSize& s, const Palette& c) {
             pageBackground(p, s, c, Glyph::FnSensor);
         }},
        {"model_ms/model_X7_Color.png",
         {102, 191},
         [](QPainter& p, const QSize& s, const Palette& c) { mouseModel(p, s, c, true); }},
        {"model_ms/model_X7_KeyDefine.png",
         {102, 191},
         [](QPainter& p, const QSize& s, const Palette& c) { mouseModel(p, s, c, false); }},
        {"gun/gunlist.png", {300, 180}, gunList},
        {"gun/apply_gun0.png", {32, 32}, button(Glyph::Check, false)},
        {"gun/apply_gun1.png", {32, 32}, button(Glyph::Check, true)},
        {"gun/gunFrame.png",
         {108, 64},
         [](QPainter& p, const QSize& s, const Palette& c) { gunFrame(p, s, c, false); }},
        {"gun/gunFrame_s.png",
         {108, 64},
         [](QPainter& p, const QSize& s, const Palette& c) { gunFrame(p, s, c, true); }},
        {"gun/fireKey.png",
         {36, 24},
         [](QPainter& p, const QSize& s, const Palette& c) { fireKey(p, s, c, false); }},
        {"gun/fireKey_H.png",
         {36, 24},
         [](QPainter& p, const QSize& s, const Palette& c) { fireKey(p, s, c, true); }},
        {"gun/frame.png", {132, 34}, fireKeyFrame},
    };
    // The mouse pages' own pieces.
    const std::vector<SkinImage> pages = {
        {"list_center/fnSensorBackground.png", {759, 396}, sensorBackground},
        {"list_center/sectionFrame.png", {340, 76}, sectionFrame},
        {"list_pf/contextMenu.png", {55, 96}, popupFrame},
        {"list_pf/contextItem_0.png",
         {45, 20},
         [](QPainter& p, const QSize& s, const Palette& c) { contextItem(p, s, c, false); }},
        {"list_pf/contextItem_1.png",
         {45, 20},
         [](QPainter& p, const QSize& s, const Palette& c) { contextItem(p, s, c, true); }},
        {"sensor/dpiMenuFrame.png", {154, 120}, popupFrame},
        {"sensor/dpiOpener_0.png",
         {16, 17},
         [](QPainter& p, const QSize& s, const Palette& c) { opener(p, s, c, false); }},
        {"sensor/dpiOpener_1.png",
         {16, 17},
         [](QPainter& p, const QSize& s, const Palette& c) { opener(p, s, c, true); }},
        {"sensor/colorCell_0.png",
         {77, 19},
         [](QPainter& p, const QSize& s, const Palette& c) { colorCell(p, s, c, false); }},
        {"sensor/colorCell_1.png",
         {77, 19},
         [](QPainter& p, const QSize& s, const Palette& c) { colorCell(p, s, c, true); }},
        {"sensor/colorBarGloss.png", {65, 6}, gloss},
        {"sensor/paletteCell_0.png",
         {30, 40},
         [](QPainter& p, const QSize& s, const Palette& c) { paletteCell(p, s, c, false); }},
        {"sensor/paletteCell_1.png",
         {30, 40},
         [](QPainter& p, const QSize& s, const Palette& c) { paletteCell(p, s, c, true); }},
        {"sensor/paletteSwatchGloss.png", {20, 20}, gloss},
        {"model_ms/model_X7_ColorBase.png", {102, 191}, mouseModelUnlit},
        {"model_ms/model_X7_ColorZones.png",
         {102, 191},
         [](QPainter& p, const QSize& s, const Palette& c) { lightZones(p, s, accentLight(c)); }},
        {"model_ms/model_X7_ColorZonesNeon.png",
         {102, 191},
         [](QPainter& p, const QSize& s, const Palette&) { lightZones(p, s, spectrumLight()); }},
        {"model_ms/modelStage.png", {180, 64}, modelStage},
        {"color/effectBtn_0.png",
         {190, 30},
         [](QPainter& p, const QSize& s, const Palette& c) { effectButton(p, s, c, false); }},
        {"color/effectBtn_1.png",
         {190, 30},
         [](QPainter& p, const QSize& s, const Palette& c) { effectButton(p, s, c, true); }},
    };
    // The page pieces follow the common ones in the list.
    list.insert(list.end(), pages.begin(), pages.end());
    const std::pair<const char*, Glyph> effects[] = {{"fxPowerOn", Glyph::FxPowerOn},
                                                     {"fxStatic", Glyph::FxStatic},
                                                     {"fxBreathing", Glyph::FxBreathing},
                                                     {"fxNeon", Glyph::FxNeon}};
    // Each effect gives two entries: fxStatic yields color/fxStatic_0.png idle and
    // color/fxStatic_1.png hot.
    for (const auto& [name, glyph] : effects) {
        for (int state = 0; state < 2; ++state) {
            // Structured bindings cannot be captured by a lambda before C++20, so the glyph is
            // copied into a plain variable first.
            const Glyph g = glyph;
            list.push_back({QStringLiteral("color/%1_%2.png").arg(QLatin1String(name)).arg(state),
                            {24, 24},
                            [g, state](QPainter& p, const QSize& s, const Palette& c) {
                                effectIcon(p, s, c, g, state == 1);
                            }});
        }
    }
    // Each page icon yields an idle and a hot picture, such as list_fn/fnMacro_0.png and _1; names
    // without a drawing of their own get the grid.
    for (const QString& icon : functionIcons) {
        for (int state = 0; state < 2; ++state) {
            const Glyph g = functionGlyph(icon);
            list.push_back({QStringLiteral("list_fn/%1_%2.png").arg(icon).arg(state),
                            {24, 24},
                            [g, state](QPainter& p, const QSize& s, const Palette& c) {
                                drawGlyph(p, g, QRectF(2, 2, s.width() - 4, s.height() - 4),
                                          state ? c.iconHot : c.icon, 1.7, state == 1);
                            }});
        }
    }
    // 3 games × 12 guns make 36 pictures, gun/0/0.png to gun/2/11.png, each drawn from gunShape.
    for (int game = 0; game < 3; ++game) {
        for (int gun = 0; gun < 12; ++gun) {
            list.push_back({QStringLiteral("gun/%1/%2.png").arg(game).arg(gun),
                            {300, 180},
                            [game, gun](QPainter& p, const QSize& s, const Palette& c) {
                                gunPicture(p, s, c, game, gun);
                            }});
        }
    }
    return list;
}

std::vector<std::pair<QString, SkinImage>> windowLayers() {
    // The layers are drawn at the full 1000 x 600 window size with an empty path; each is given by
    // its name instead.
    const QSize window(1000, 600);
    return {{QStringLiteral("frame"), {{}, window, frameBackground}},
            {QStringLiteral("decoration1"), {{}, window, decoration1}},
            {QStringLiteral("decoration2"), {{}, window, decoration2}}};
}

QImage renderSkinImage(const SkinImage& image, const Palette& palette) {
    // A new QImage holds no defined pixels, so the canvas is cleared to transparent; premultiplied
    // ARGB is the format QPainter draws into fastest.
    QImage canvas(image.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The drawing receives the entry's own size, so one function can serve entries of different
    // sizes.
    image.draw(painter, image.size, palette);
    // Ending the painter finishes drawing before the canvas is handed back.
    painter.end();
    return canvas;
}
