#pragma once

// A copy of x7ctl in a folder of its own, with a modules/ folder beside it that holds only the
// shipped configuration: the profiles, macros and configuration a test's runs write stay there,
// away from the build's own folder and from other tests running at the same time, and a runtime
// folder of its own, so no window open elsewhere stands in its way.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct CtlRun {
    int status = -1;
    QString out;
    QString err;
};

class CtlCopy {
public:
    // `x7ctl` is the built program, `modules` the build's modules/ folder.
    CtlCopy(const QString& x7ctl, const QString& modules) {
        exe_ = dir_.filePath(QStringLiteral("x7ctl"));
        QFile::copy(x7ctl, exe_);
        QFile::setPermissions(exe_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir_.path()).mkpath(QStringLiteral("modules/setting"));
        for (const char* file : {"setting/apConfig.bin", "setting/apConfigD.bin", "setting/pD.bin"})
            QFile::copy(modules + u'/' + QLatin1String(file), modulesPath(QLatin1String(file)));
        for (const char* file : {"setting/apConfig.bin", "setting/apConfigD.bin", "setting/pD.bin"})
            QFile::setPermissions(modulesPath(QLatin1String(file)),
                                  QFile::ReadOwner | QFile::WriteOwner);
    }

    QString path() const { return exe_; }
    QString modulesPath(const QString& relative) const {
        return dir_.filePath(QStringLiteral("modules/") + relative);
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Without a runtime folder in `env`, a run gets the copy's own: x7ctl refuses to work beside
    // an open window, and a developer's window, or one a benchmark left, is not the test's.
    CtlRun run(const QStringList& args, const QProcessEnvironment& env = {}) const {
        QProcess p;
        start(p, args, env);
        return finish(p);
    }
    // The same, started and left running: several can run at once.
    void start(QProcess& p, const QStringList& args, const QProcessEnvironment& env = {}) const {
        QProcessEnvironment e = env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env;
        if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
            const QString runtime = dir_.filePath(QStringLiteral("runtime"));
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        p.setProcessEnvironment(e);
        p.start(exe_, args);
    }
    static CtlRun finish(QProcess& p) {
        CtlRun r;
        if (!p.waitForFinished(30000))
            return r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return r;
    }

private:
    QTemporaryDir dir_;
    QString exe_;
};
