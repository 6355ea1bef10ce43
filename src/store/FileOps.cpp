#include "FileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace FileOps {

namespace {
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString folder(QStandardPaths::StandardLocation location) {
    // A folder that does not exist would land in a file dialog's name field instead.
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() || !QDir(path).exists() ? QDir::homePath() : path;
}
}  // namespace

bool readWhole(const QString& source, QByteArray& content, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    if (in.size() > kMaxCopySize) {
        setError(error, QStringLiteral("%1 is too large (%2 bytes) to be a settings file")
                            .arg(source)
                            .arg(in.size()));
        return false;
    }
    content = in.read(kMaxCopySize + 1);
    if (in.error() != QFileDevice::NoError || content.size() > kMaxCopySize) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    return true;
}

bool writeAtomically(const QString& target, const QByteArray& content, QString* error) {
    const QFileInfo before(target);
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    const qint64 oldSize = before.exists() ? before.size() : -1;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
        return false;
    }
    if (out.write(content) != content.size() || !out.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
        return false;
    }
    // QSettings keeps a parsed copy of every file it opened and reads the file again only
    // when its size or modification time changed. A replacement of the same size written in
    // the same millisecond would go unseen: move its time on.
    if (oldTime.isValid() && oldSize == content.size() &&
        QFileInfo(target).lastModified() == oldTime) {
        QFile touched(target);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return true;
}

bool copyAtomically(const QString& source, const QString& target, QString* error) {
    QByteArray content;
    return readWhole(source, content, error) && writeAtomically(target, content, error);
}

bool looksLikeIni(const QByteArray& content, QString* error, int* keyCount) {
    if (content.contains('\0')) {
        setError(error, QStringLiteral("the file holds binary data, not settings"));
        return false;
    }
    // QSettings parses files only; a private temporary copy keeps its cache away from ours.
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("probe.ini"));
    if (!dir.isValid() || !writeAtomically(probe, content, error))
        return false;
    QSettings settings(probe, QSettings::IniFormat);
    const int keys = static_cast<int>(settings.allKeys().size());
    if (keyCount)
        *keyCount = keys;
    if (settings.status() != QSettings::NoError) {
        setError(error, QStringLiteral("the file is not a settings file"));
        return false;
    }
    return true;
}

QString desktopFolder() {
    return folder(QStandardPaths::DesktopLocation);
}
QString picturesFolder() {
    return folder(QStandardPaths::PicturesLocation);
}

}  // namespace FileOps
