/*
 * Renders each skin listed in a JSON file into image files under the output folder. It first reads
 * three inputs: the skin list, the layer piece table and the page icon list. Any unreadable or
 * empty input ends the run with exit code 1, while too few arguments return 2. For each palette,
 * main draws the plain skin images, then cuts each window layer into the pieces the table names.
 * Every file is written through save, which passes the image through storedForm first.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include "DrawingTool.h"
#include "LayerPieces.h"
#include "SkinArt.h"

namespace {
// Answers false when the picture cannot be written; main reports the path and stops.
bool save(const QImage& image, const QString& path) {
    return drawingtool::savePicture(storedForm(image), path);
}
}  // namespace

// Draws every skin image described by skins.json into OUTDIR/img/<skin folder>/, the window
// layers as the pieces the scene's table (WindowArt.js) places and a function menu icon for
// each page of the scene's page table (Pages.js).
// Usage: x7skingen SKINS_JSON WINDOW_ART_JS PAGES_JS OUTDIR
int main(int argc, char** argv) {
    drawingtool::preferOffscreen();
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (!drawingtool::hasArguments(args, 4, "x7skingen SKINS_JSON WINDOW_ART_JS PAGES_JS OUTDIR",
                                   err))
        return 2;
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (doc.isNull()) {
        err << args[1] << ": " << parseError.errorString() << "\n";
        return 1;
    }
    QString tableError;
    // An empty map is taken as failure, so a table with no pieces at all is reported through
    // tableError.
    const QMap<QString, QVector<LayerPiece>> pieces = readLayerPieces(args[2], &tableError);
    if (pieces.isEmpty()) {
        err << tableError << "\n";
        return 1;
    }
    QString pagesError;
    const QStringList icons = readPageIcons(args[3], &pagesError);
    if (icons.isEmpty()) {
        err << pagesError << "\n";
        return 1;
    }
    const std::vector<SkinImage> images = skinImages(icons);
    const std::vector<std::pair<QString, SkinImage>> layers = windowLayers();
    int written = 0;
    // A missing or non-array "skins" value gives an empty loop, which the written check at the end
    // reports.
    for (const QJsonValue& value : doc.object().value(QStringLiteral("skins")).toArray()) {
        Palette palette;
        // The first bad palette stops the run, and files already written for earlier skins stay on
        // disk.
        const QString error = Palette::fromJson(value.toObject(), palette);
        if (!error.isEmpty()) {
            err << args[1] << ": " << error << "\n";
            return 1;
        }
        const QDir skinDir(QDir(args[4]).filePath(QStringLiteral("img/") + palette.folder));
        for (const SkinImage& image : images) {
            const QString path = skinDir.filePath(image.path);
            if (!save(renderSkinImage(image, palette), path)) {
                err << "cannot write " << path << "\n";
                return 1;
            }
            ++written;
        }
        for (const auto& [name, layer] : layers) {
            // A layer name absent from the table gives an empty list, which the error below
            // reports as "no pieces".
            const QVector<LayerPiece> layerPieces = pieces.value(name);
            QString cutError;
            const QVector<QImage> cut =
                cutLayer(renderSkinImage(layer, palette), layerPieces, &cutError);
            if (cut.isEmpty()) {
                err << args[2] << ": layer " << name << " of " << palette.folder << ": "
                    << (layerPieces.isEmpty() ? QStringLiteral("no pieces") : cutError) << "\n";
                return 1;
            }
            // cut[i] is saved under layerPieces[i].path, so images and pieces are paired by index.
            for (int i = 0; i < cut.size(); ++i) {
                const QString path = skinDir.filePath(layerPieces[i].path);
                if (!save(cut[i], path)) {
                    err << "cannot write " << path << "\n";
                    return 1;
                }
            }
        }
    }
    // written counts only the plain skin images, so zero means no skin produced any, as when the
    // skins array is empty or absent.
    if (written == 0) {
        err << args[1] << ": no skins\n";
        return 1;
    }
    return 0;
}
