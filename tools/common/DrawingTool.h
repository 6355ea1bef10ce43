#pragma once

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

// What the build's drawing tools share: a GUI application (painting text needs one) that needs
// no display, their arguments, and pictures that appear whole or not at all.
namespace drawingtool {

// Call before the application object exists.
inline void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// True when the command has `count` arguments after its name; otherwise says `usage` on `err`.
inline bool hasArguments(const QStringList& args, int count, const char* usage, QTextStream& err) {
    if (args.size() == count + 1)
        return true;
    err << "usage: " << usage << "\n";
    return false;
}

// Written beside and renamed, so a running program never reads half a picture.
inline bool savePicture(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}

}  // namespace drawingtool
