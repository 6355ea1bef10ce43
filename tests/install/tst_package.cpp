// The .deb as a user gets it: built with CPack from this build, unpacked with dpkg-deb into a
// temporary root (no root rights, no system install), and run from there with a fresh HOME.
// The unpacked tree stands for the read-only install: nothing may change in it.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ProbeState.h"
#include "XTestDriver.h"
#include "XWatch.h"

namespace {

// Covers external tools, including the CPack build, which can be slow.
constexpr int kToolMs = 120000;
// How long to wait for the window to map and for the program to exit.
constexpr int kStartMs = 30000;
// How long each UI step may take to settle.
constexpr int kStepMs = 15000;
const QString kAppId = QStringLiteral(X7_APP_ID);

// status stays -1 when the tool did not start, timed out or did not exit normally.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Start and finish each get kToolMs. On either failure, err holds the program name and Qt's error
// string, out stays empty and status stays -1. A crash still reads both outputs but reports status
// -1.
Result runTool(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(kToolMs) || !p.waitForFinished(kToolMs)) {
        r.err = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every entry below `root` with its type, mode and content (or link target).
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Keyed by path relative to root, so two snapshots of the same tree compare entry by entry.
    QMap<QString, QByteArray> entries;
    // Without QDirIterator::FollowSymlinks the walk does not descend through links, so the
    // lib/x7config/modules link is recorded once as a link, not as a second copy of modules.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // In hex, each Qt permission group becomes one digit. For example, rwxr-xr-x owned by the
        // user is 0x7755, written "7755".
        QByteArray entry = QByteArray::number(int(info.permissions()), 16) + ' ';
        // Links are tested first because QFileInfo::isDir follows a link, and a link to a folder
        // would otherwise be recorded as "dir".
        if (info.isSymLink()) {
            entry += "link " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entry += "dir";
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            entry +=
                "file " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        }
        // A change in permissions, link target or content changes the value, so any edit is
        // caught.
        entries.insert(QDir(root).relativeFilePath(path), entry);
    }
    return entries;
}

// The environment of a user who never ran the program.
QProcessEnvironment freshUser(const QString& home) {
    // XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME are removed so the program falls back to
    // folders under the new HOME.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    // A runtime folder of its own: a window already open for this user is not this one's.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // Owner-only access, as an XDG runtime folder must have.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

}  // namespace

// initTestCase builds and unpacks the package once and records installed_. Every later test runs
// against that tree and compares it with installed_ again.
class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir work_;
    QString deb_;
    QString root_;
    QMap<QString, QByteArray> installed_;

    QString path(const QString& relative) const {
        // Files sit under usr/ in the unpacked root, so "bin/x7ctl" becomes root_/usr/bin/x7ctl.
        return root_ + QStringLiteral("/usr/") + relative;
    }
    void verifyTreeUnchanged() {
        const QMap<QString, QByteArray> now = snapshot(root_);
        // A path that is new since unpacking gets an empty value from installed_ and fails here,
        // naming the path. The size check after the loop catches entries that went away.
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            QVERIFY2(installed_.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(now.size(), installed_.size());
    }

private slots:
    void initTestCase() {
        QVERIFY(work_.isValid());
        const QString out = work_.filePath(QStringLiteral("out"));
        const Result cpack = runTool(QStringLiteral(X7_CPACK),
                                     {QStringLiteral("--config"), QStringLiteral(X7_CPACK_CONFIG),
                                      QStringLiteral("-B"), out});
        QVERIFY2(cpack.status == 0, qPrintable(cpack.out + cpack.err));
        const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one .deb is expected in the fresh output folder.
        QCOMPARE(debs.size(), 1);
        deb_ = QDir(out).filePath(debs.first());
        root_ = work_.filePath(QStringLiteral("root"));
        const Result unpack =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_});
        QVERIFY2(unpack.status == 0, qPrintable(unpack.err));
        // The reference every verifyTreeUnchanged call compares against.
        installed_ = snapshot(root_);
    }

    void holdsTheExpectedFiles() {
        const QStringList files = {
            "lib/x7config/x7config",
            "lib/x7config/x7ctl",
            "lib/x7config/libx7sound.so",
            "share/x7config/modules/INSTALLED",
            "share/x7config/modules/setting/apConfig.bin",
            "share/x7config/modules/setting/apConfigD.bin",
            "share/x7config/modules/setting/pD.bin",
            "share/x7config/modules/i18n/lang_031000.ini",
            "share/x7config/modules/gun/gunData0.bin",
            "share/x7config/modules/gun/selGunData.bin",
            "share/x7config/modules/media/00.mp3",
            "share/x7config/modules/media/04.wav",
            "share/applications/" + kAppId + ".desktop",
            "share/metainfo/" + kAppId + ".metainfo.xml",
            "share/icons/hicolor/16x16/apps/" + kAppId + ".png",
            "share/icons/hicolor/48x48/apps/" + kAppId + ".png",
            "share/icons/hicolor/256x256/apps/" + kAppId + ".png",
            "lib/udev/rules.d/70-x7-mouse.rules",
            "share/man/man1/x7config.1.gz",
            "share/man/man1/x7ctl.1.gz",
            "share/bash-completion/completions/x7ctl",
            "lib/systemd/user/x7-follow-apps.service",
        };
        for (const QString& file : files)
            QVERIFY2(QFileInfo(path(file)).isFile(), qPrintable(file));
        // These folders are checked as folders only; their contents are not listed.
        QVERIFY(QFileInfo(path("share/x7config/modules/macro")).isDir());
        QVERIFY(QFileInfo(path("share/x7config/modules/img/skin1")).isDir());
        QVERIFY(QFileInfo(path("share/x7config/modules/img/skin2")).isDir());
        // The programs find their folder, and modules/ in it, through links.
        const QList<QPair<QString, QString>> links = {
            {"bin/x7config", "../lib/x7config/x7config"},
            {"bin/x7ctl", "../lib/x7config/x7ctl"},
            {"lib/x7config/modules", "../../share/x7config/modules"},
        };
        for (const auto& [link, target] : links) {
            QVERIFY2(QFileInfo(path(link)).isSymLink(), qPrintable(link));
            // symLinkTarget gives an absolute path, so the expected target is resolved the same
            // way. For example, usr/bin/x7ctl with "../lib/x7config/x7ctl" must resolve to
            // root_/usr/lib/x7config/x7ctl.
            QCOMPARE(QFile(path(link)).symLinkTarget(),
                     QFileInfo(QFileInfo(path(link)).path() + u'/' + target).absoluteFilePath());
        }
        // The udev rule gives the seat's user the mouse and the keyboard.
        QFile rule(path("lib/udev/rules.d/70-x7-mouse.rules"));
        QVERIFY(rule.open(QIODevice::ReadOnly));
        const QByteArray rules = rule.readAll();
        // Each product needs its own complete hidraw line carrying the uaccess tag; a partial
        // match fails.
        for (const char* product : {"a09f", "8008"})
            QVERIFY2(rules.contains("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"04d9\", "
                                    "ATTRS{idProduct}==\"" +
                                    QByteArray(product) + "\", TAG+=\"uaccess\""),
                     product);
    }

    // Library dependencies computed from the binaries, the ones loaded by name listed.
    void dependsOnTheRuntimePackages() {
        const Result depends = runTool(QStringLiteral("dpkg-deb"),
                                       {QStringLiteral("-f"), deb_, QStringLiteral("Depends")});
        QCOMPARE(depends.status, 0);
        for (const char* package :
             {"libqt6core6", "libqt6quickwidgets6", "libqt6multimedia6", "libhidapi-hidraw0",
              "qml6-module-qtquick", "gstreamer1.0-plugins-good"})
            QVERIFY2(depends.out.contains(QLatin1String(package)), qPrintable(depends.out));
        // Substrings, so "-dev" rejects any development package and the others reject test and
        // build tools.
        for (const char* package : {"-dev", "qttest", "xvfb", "piper", "clang", "mingw"})
            QVERIFY2(!depends.out.contains(QLatin1String(package)), qPrintable(depends.out));
    }

    void desktopFilesValidate() {
        const Result appstream = runTool(QStringLiteral("appstreamcli"),
                                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          path("share/metainfo/" + kAppId + ".metainfo.xml")});
        QVERIFY2(appstream.status == 0, qPrintable(appstream.out + appstream.err));
        const Result desktop = runTool(QStringLiteral("desktop-file-validate"),
                                       {path("share/applications/" + kAppId + ".desktop")});
        // Any printed message fails the test, not only a non-zero status.
        QVERIFY2(desktop.status == 0 && desktop.out.isEmpty(),
                 qPrintable(desktop.out + desktop.err));
        // The metainfo names the mouse it supports, for software centres that match hardware.
        QFile metainfo(path("share/metainfo/" + kAppId + ".metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        // The match is exact text, including the upper-case hex and the trailing wildcard.
        QVERIFY(metainfo.readAll().contains("<modalias>usb:v04D9pA09F*</modalias>"));
    }

    void manPagesComeFromTheHelp() {
        const QList<QPair<QString, QString>> pages = {{"x7ctl", "paths"}, {"x7config", "simulate"}};
        for (const auto& [program, word] : pages) {
            const Result page =
                runTool(QStringLiteral("gzip"),
                        {QStringLiteral("-dc"), path("share/man/man1/" + program + ".1.gz")});
            QCOMPARE(page.status, 0);
            // The page header names the program in upper case, as in ".TH X7CTL".
            QVERIFY2(page.out.contains(QStringLiteral(".TH ") + program.toUpper()),
                     qPrintable(program));
            // A word that appears in each program's help must reach its man page.
            QVERIFY2(page.out.contains(word), qPrintable(program));
            QVERIFY2(page.out.contains(QStringLiteral("x7config")), qPrintable(program));
        }
    }

    // A user's first start: the data folder appears in HOME, seeded from the shipped files.
    void commandLineRunsWithAFreshHome() {
        QTemporaryDir home;
        const QProcessEnvironment env = freshUser(home.path());
        const Result version = runTool(path("bin/x7ctl"), {QStringLiteral("--version")}, env);
        QCOMPARE(version.status, 0);
        // The exact output, trailing newline included.
        QCOMPARE(version.out, QStringLiteral("x7ctl " X7_VERSION "\n"));

        // Plain --simulate with no state file still lists the simulated device.
        const Result devices = runTool(
            path("bin/x7ctl"), {QStringLiteral("--simulate"), QStringLiteral("devices")}, env);
        QVERIFY2(devices.status == 0, qPrintable(devices.out + devices.err));
        QVERIFY2(devices.out.contains(QStringLiteral("sim/mouse/cmd")), qPrintable(devices.out));

        const QString user = home.filePath(QStringLiteral(".local/share/x7config"));
        // The first run has to create the user's data folder.
        QVERIFY(QFileInfo(user + "/macro").isDir());
        for (const char* file :
             {"setting/apConfig.bin", "gun/gunData0.bin", "gun/selGunData.bin"}) {
            QFile copy(user + u'/' + QLatin1String(file));
            QFile shipped(path("share/x7config/modules/") + QLatin1String(file));
            QVERIFY2(copy.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly), file);
            // Seeded copies must equal the shipped files byte for byte.
            QCOMPARE(copy.readAll(), shipped.readAll());
        }
        // apConfigD.bin is shipped but not seeded into the user's folder.
        QVERIFY(!QFile::exists(user + "/setting/apConfigD.bin"));

        const Result paths = runTool(path("bin/x7ctl"), {QStringLiteral("paths")}, env);
        QCOMPARE(paths.status, 0);
        // The temporary home path is escaped because it may hold characters special to a regular
        // expression, such as '.'.
        QVERIFY2(paths.out.contains(QRegularExpression(QStringLiteral("user files: +") +
                                                       QRegularExpression::escape(user) + u'\n')),
                 qPrintable(paths.out));
        // The shipped files are reported through the lib/x7config/modules link, under /usr rather
        // than the unpacked root.
        QVERIFY2(paths.out.contains(QStringLiteral("/usr/lib/x7config/modules/i18n\n")),
                 qPrintable(paths.out));
        QVERIFY2(paths.out.contains(QRegularExpression(
                     QStringLiteral("application rules: +") +
                     QRegularExpression::escape(home.filePath(".config/x7config/apps.ini")))),
                 qPrintable(paths.out));
        // Running x7ctl, first start included, must leave the unpacked tree exactly as it was.
        verifyTreeUnchanged();
    }

    // The window, clicked as a person does: larger text on the global settings page, Apply.
    // The change lands in the user's folder, not in the install.
    void windowSavesAGlobalSettingInTheUserFolder() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server in DISPLAY");
        XWatch x;
        QVERIFY(x.ok());
        XTestDriver input;
        std::string error;
        QVERIFY2(input.open(&error), error.c_str());

        QTemporaryDir home;
        QProcessEnvironment env = freshUser(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // With dialogs only logged, the run never blocks on one; the check after close rejects any
        // "dialog " in stderr.
        env.insert(QStringLiteral("X7_DIALOGS"), QStringLiteral("log"));
        // Names the scene items whose state the program reports on stderr; the clicks below can
        // only find these.
        env.insert(QStringLiteral("X7_SCENE_PROBE"),
                   QStringLiteral("settingsButton,sizeLarger,globalApplyButton"));
        QProcess program;
        QByteArray err;
        program.setProcessEnvironment(env);
        // With / as working directory, the program can find its files only from its own location
        // or HOME, not from the folder the test runs in.
        program.setWorkingDirectory(QDir::rootPath());
        connect(&program, &QProcess::readyReadStandardError,
                [&] { err += program.readAllStandardError(); });
        program.start(path("bin/x7config"), {QStringLiteral("--simulate")});
        QVERIFY(program.waitForStarted());
        const qint64 pid = program.processId();
        auto text = [&] { return QString::fromUtf8(err); };
        // Polls until the last probe state parsed from stderr is valid, settled and passes ready,
        // for up to kStepMs per step.
        auto settled = [&](const std::function<bool(const ProbeState&)>& ready) {
            return x.waitFor(
                pid,
                [&] {
                    const ProbeState s = ProbeState::last(text());
                    return s.valid && s.settled && ready(s);
                },
                kStepMs);
        };
        auto click = [&](XWatch::Window w, const QString& name) {
            // The item's rectangle comes from the latest probe state and is relative to the
            // window, so the window's origin is added. The item is clicked at its centre.
            const QRect r = ProbeState::last(text()).items.value(name);
            QVERIFY2(r.isValid(), qPrintable(name));
            const QPoint at = x.origin(w) + r.center();
            input.moveTo(at.x(), at.y());
            input.button(1, true);
            input.button(1, false);
            // A non-zero sync result means the X server reported an error for the synthetic input.
            QCOMPARE(input.sync(), 0);
        };

        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(text()));
        // The first window the program maps is the one all clicks target.
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(settled([](const ProbeState& s) { return s.clickable("settingsButton"); }),
                 qPrintable(text()));
        // What the installed program shows, kept beside the test as an artifact of the run.
        QVERIFY(x.grab(w).save(QStringLiteral(X7_ARTIFACT_DIR "/installed-window.png")));
        click(w, QStringLiteral("settingsButton"));
        QVERIFY2(settled([](const ProbeState& s) {
                     return s.clickable("globalApplyButton") && s.clickable("sizeLarger");
                 }),
                 qPrintable(text()));
        click(w, QStringLiteral("sizeLarger"));
        click(w, QStringLiteral("globalApplyButton"));
        // After Apply, the test waits until Apply is no longer clickable and settingsButton is
        // again, before closing.
        QVERIFY2(settled([](const ProbeState& s) {
                     return !s.clickable("globalApplyButton") && s.clickable("settingsButton");
                 }),
                 qPrintable(text()));
        x.requestClose(w);
        QVERIFY2(x.waitFor(
                     pid, [&] { return program.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(text()));
        // The program has to end on the close request alone, with status 0.
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!text().contains(QStringLiteral("dialog ")), qPrintable(text()));

        const QString user = home.filePath(QStringLiteral(".local/share/x7config"));
        const QSettings saved(user + "/setting/apConfig.bin", QSettings::IniFormat);
        // The setting is read back from the user's copy of apConfig.bin; verifyTreeUnchanged then
        // shows the install's own copy did not change.
        QCOMPARE(saved.value(QStringLiteral("common/7")).toString(), QStringLiteral("1"));
        verifyTreeUnchanged();
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
