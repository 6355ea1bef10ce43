#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTextStream>

#include "SkinArt.h"

// Draws every skin image described by skins.json into OUTDIR/img/<skin folder>/.
// Usage: x7skingen SKINS_JSON OUTDIR
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: x7skingen SKINS_JSON OUTDIR\n";
        return 2;
    }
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
    const std::vector<SkinImage> images = skinImages();
    int written = 0;
    for (const QJsonValue& value : doc.object().value(QStringLiteral("skins")).toArray()) {
        Palette palette;
        const QString error = Palette::fromJson(value.toObject(), palette);
        if (!error.isEmpty()) {
            err << args[1] << ": " << error << "\n";
            return 1;
        }
        const QDir skinDir(QDir(args[2]).filePath(QStringLiteral("img/") + palette.folder));
        for (const SkinImage& image : images) {
            const QString path = skinDir.filePath(image.path);
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Written beside and renamed, so a running program never reads half a picture.
            QSaveFile out(path);
            if (!out.open(QIODevice::WriteOnly) ||
                !renderSkinImage(image, palette).save(&out, "PNG") || !out.commit()) {
                err << "cannot write " << path << "\n";
                return 1;
            }
            ++written;
        }
    }
    if (written == 0) {
        err << args[1] << ": no skins\n";
        return 1;
    }
    return 0;
}
