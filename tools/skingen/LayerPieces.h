#pragma once

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One piece of a window layer: its path below the skin folder and where it lies in the window.
struct LayerPiece {
    QString path;
    QRect rect;
};

// The value named `name` in one of the scene's script tables (a QML script library); invalid
// with *error set when the file cannot be read or does not define it.
QVariant readSceneTable(const QString& tableFile, const QString& name, QString* error);

// The function menu's icon names, in page order, from the scene's page table (Pages.js).
// Empty with *error set when the table cannot be read or a page names no icon.
QStringList readPageIcons(const QString& tableFile, QString* error);

// The scene's table of the window layers' pieces (WindowArt.js), by layer name. Empty with
// *error set when the table cannot be read.
QMap<QString, QVector<LayerPiece>> readLayerPieces(const QString& tableFile, QString* error);

// The pieces of `layer` cut out of it, in the order of `pieces`. Empty with *error set when the
// layer has ink outside every piece (the table no longer matches the drawing) or a piece lies
// outside the layer.
QVector<QImage> cutLayer(const QImage& layer, const QVector<LayerPiece>& pieces, QString* error);

// A picture without a single translucent pixel, stored without alpha: the scene takes such a
// picture as it decodes, where one with alpha is converted (a second copy) first.
QImage storedForm(const QImage& image);
