#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// Colours of one skin, read from skins.json.
struct Palette {
    QString folder;
    QColor bgTop, bgBottom, bgGlow, pattern;
    QColor chrome, chromeLight, chromeEdge;
    QColor panel, panelEdge, field, fieldEdge;
    QColor accent, accent2, icon, iconHot, logoText, fillerOff, record, face, faceEdge;

    // Fills every colour from the object; answers an error text naming what is missing.
    static QString fromJson(const QJsonObject& object, Palette& out);
};

// One image of a skin: its path below the skin folder, its size and how to draw it.
struct SkinImage {
    QString path;
    QSize size;
    std::function<void(QPainter&, const QSize&, const Palette&)> draw;
};

// Every image a skin holds; `functionIcons` are the function menu's icons, one per page, as
// the scene's page table names them.
std::vector<SkinImage> skinImages(const QStringList& functionIcons);

// The layers laid over the whole window (the frame and the two decorations), by the names the
// scene's table of pieces uses. Most of each is transparent, so only the pieces that hold ink
// are stored (see LayerPieces.h).
std::vector<std::pair<QString, SkinImage>> windowLayers();

// Draws one image onto a transparent canvas of its size.
QImage renderSkinImage(const SkinImage& image, const Palette& palette);
