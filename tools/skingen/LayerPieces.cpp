/*
 * Reads the scene's script tables by running them in a throwaway JavaScript engine, turns the page
 * table into icon names and the layer table into pieces, and cuts a drawn window layer into those
 * pieces. readSceneTable is the first step of both readers, and its error text passes through them
 * unchanged. cutLayer checks the table against the drawing pixel by pixel, and storedForm drops
 * alpha from pictures that are wholly opaque. Each failure returns an empty value and writes
 * *error.
 */
#include "LayerPieces.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QRegion>

QVariant readSceneTable(const QString& tableFile, const QString& name, QString* error) {
    QFile file(tableFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(tableFile);
        return {};
    }
    // A QML script library: its pragma line is no JavaScript.
    QString source = QString::fromUtf8(file.readAll());
    source.replace(QLatin1String(".pragma library"), QString());
    QJSEngine engine;
    // A script's completion value is that of its last statement, so appending `name;` makes
    // evaluate answer the named value; asking for "pages" yields whatever the script assigned to
    // pages. The file name labels positions in error text.
    const QJSValue result = engine.evaluate(source + u'\n' + name + u';', tableFile);
    // Arrays count as objects here, so both a map table and a list table pass; a number or
    // undefined is refused, and after an exception toString gives its message.
    if (result.isError() || !result.isObject()) {
        *error = QStringLiteral("%1: %2").arg(tableFile, result.toString());
        return {};
    }
    // JavaScript objects become QVariantMap and arrays QVariantList, which the two readers unpack.
    return result.toVariant();
}

QStringList readPageIcons(const QString& tableFile, QString* error) {
    // On failure the variant is invalid, toList gives an empty list and the loop is skipped, with
    // *error already written.
    const QVariant table = readSceneTable(tableFile, QStringLiteral("pages"), error);
    QStringList icons;
    for (const QVariant& row : table.toList()) {
        const QString icon = row.toMap().value(QStringLiteral("icon")).toString();
        if (icon.isEmpty()) {
            *error = QStringLiteral("%1: a page has no icon").arg(tableFile);
            return {};
        }
        icons << icon;
    }
    // The isEmpty check keeps the message readSceneTable wrote instead of replacing it with "no
    // pages".
    if (icons.isEmpty() && error->isEmpty())
        *error = QStringLiteral("%1: no pages").arg(tableFile);
    return icons;
}

QMap<QString, QVector<LayerPiece>> readLayerPieces(const QString& tableFile, QString* error) {
    const QVariant result = readSceneTable(tableFile, QStringLiteral("layers"), error);
    if (!result.isValid())
        return {};
    QMap<QString, QVector<LayerPiece>> layers;
    // A value that is not a map, an array for instance, converts to an empty map and ends as "no
    // layers".
    const QVariantMap table = result.toMap();
    for (auto layer = table.cbegin(); layer != table.cend(); ++layer) {
        for (const QVariant& entry : layer.value().toList()) {
            const QVariantMap piece = entry.toMap();
            // Missing keys read as 0, so a piece without a width or height makes an empty rect and
            // is refused below; {x: 10, y: 20, width: 0} fails.
            const QRect rect(piece.value(QStringLiteral("x")).toInt(),
                             piece.value(QStringLiteral("y")).toInt(),
                             piece.value(QStringLiteral("width")).toInt(),
                             piece.value(QStringLiteral("height")).toInt());
            const QString path = piece.value(QStringLiteral("path")).toString();
            if (path.isEmpty() || rect.isEmpty()) {
                *error = QStringLiteral("%1: a piece of %2 has no path or no size")
                             .arg(tableFile, layer.key());
                return {};
            }
            // A layer is created only by its first piece, so a layer listed with no pieces does
            // not appear in the result.
            layers[layer.key()].append({path, rect});
        }
    }
    if (layers.isEmpty())
        *error = QStringLiteral("%1: no layers").arg(tableFile);
    return layers;
}

QVector<QImage> cutLayer(const QImage& drawn, const QVector<LayerPiece>& pieces, QString* error) {
    // Converting fixes a 32-bit pixel layout, so each scan line can be read as QRgb and qAlpha
    // works whatever format the drawing came in.
    const QImage layer = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRegion covered;
    QVector<QImage> cut;
    for (const LayerPiece& piece : pieces) {
        if (!layer.rect().contains(piece.rect)) {
            *error = QStringLiteral("%1 lies outside the window").arg(piece.path);
            return {};
        }
        // Pieces may overlap; the region is their union.
        covered += piece.rect;
        cut.append(layer.copy(piece.rect));
    }
    // Every pixel with any ink must fall in some piece; the first stray pixel in row order is
    // reported with its coordinates.
    for (int y = 0; y < layer.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (qAlpha(line[x]) != 0 && !covered.contains(QPoint(x, y))) {
                *error = QStringLiteral("ink at (%1, %2) lies in no piece").arg(x).arg(y);
                return {};
            }
        }
    }
    return cut;
}

QImage storedForm(const QImage& image) {
    // Non-premultiplied ARGB32 gives each pixel's alpha directly; this copy is only read.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // A single pixel below 255 is enough to keep the original, unconverted image.
            if (qAlpha(line[x]) != 255)
                return image;
        }
    }
    // With every pixel opaque, RGB32 holds the same colours without an alpha channel. A picture
    // with no pixels also ends here.
    return image.convertToFormat(QImage::Format_RGB32);
}
