/*
 * Gives each test a fresh temporary modules folder with setting/, macro/, i18n/ and gun/ made,
 * plus helpers that write, read and check files by paths relative to it; the folder goes away with
 * the object.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throw-away modules folder with setting/, macro/, i18n/ and gun/.
struct Modules {
    QTemporaryDir tmp;
    QString path;
    // path is taken from tmp, so tmp must stay declared before path.
    Modules() : path(tmp.path()) {
        for (const char* d : {"setting", "macro", "i18n", "gun"})
            QDir(path).mkpath(QLatin1String(d));
    }
    QString file(const QString& rel) const { return path + QLatin1Char('/') + rel; }
    void write(const QString& rel, const QByteArray& content) const {
        QFile f(file(rel));
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }
    QByteArray read(const QString& rel) const {
        QFile f(file(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& rel) const { return QFile::exists(file(rel)); }
};
