// Runs `x7ctl capture` against the X server in DISPLAY and types and clicks on that server with
// XTEST: what x7ctl prints must be what the Windows hooks would have reported for the same keys.
#include <QProcess>
#include <QtTest>

#include "XTestDriver.h"

namespace {

// This one limit covers every wait: starting x7ctl, its "capturing" message, the marker lines and
// each child's exit.
constexpr int kTimeoutMs = 10000;
// X key codes are Linux key codes + 8. F12 ends each case: its lines mark that x7ctl has seen
// everything sent before it.
constexpr unsigned kMarkerKeycode = 88 + 8;
// These are the two lines x7ctl prints for one tap of the marker key. catchUp waits for them as
// the last two lines and then removes them.
const QStringList kMarkerLines{QStringLiteral("key down 45"), QStringLiteral("key up 45")};

}  // namespace

// One `x7ctl capture` runs for every reports row. It starts in initTestCase and is killed in
// cleanupTestCase. readLines appends its stdout to lines_ as it arrives. Each row clears lines_,
// sends its actions through XTEST, calls catchUp and compares what is left.
class TestCapture : public QObject {
    Q_OBJECT

    XTestDriver x_;
    // This is the sum of what x_.sync() returns for every action of the current row. reports
    // expects 0.
    int xErrors_ = 0;
    QProcess capture_;
    QStringList lines_;

    // Only whole lines are taken; a partial line stays buffered until the next readyRead. Trimming
    // drops the newline, so entries compare equal to plain strings like "key up 04".
    void readLines() {
        while (capture_.canReadLine())
            lines_ << QString::fromUtf8(capture_.readLine()).trimmed();
    }

    // Taps the marker key and waits until x7ctl has printed its lines, then drops them: after
    // this, x7ctl has handled everything sent before.
    bool catchUp() {
        perform(QString::number(kMarkerKeycode));
        // qWaitFor runs the event loop, which lets readLines run. The check passes only when the
        // list ends in exactly the marker pair: ["key down 04", "key up 04", "key down 45", "key
        // up 45"] passes, and the two marker lines are then dropped.
        if (!QTest::qWaitFor(
                [&] { return lines_.size() >= 2 && lines_.mid(lines_.size() - 2) == kMarkerLines; },
                kTimeoutMs))
            return false;
        lines_.resize(lines_.size() - 2);
        return true;
    }

    // One action of a case: "38" taps X key code 38, "+38" / "-38" press / release it,
    // "b1" clicks button 1, "+b1" / "-b1" press / release it, "m100,200" moves the pointer,
    // "sync" waits for x7ctl to catch up. Raw events carry no position: x7ctl asks for it when
    // it reads the event, so a case lets it catch up before it moves the pointer again.
    void perform(const QString& action) {
        // The action is copied because a leading + or - is removed below.
        QString a = action;
        if (a == QLatin1String("sync")) {
            QVERIFY2(catchUp(), "x7ctl did not report the marker key");
            return;
        }
        // "38" sets both flags and taps the key, "+38" only presses, and "-38" only releases. The
        // same rule covers "b1", "+b1" and "-b1".
        const bool press = !a.startsWith(u'-');
        const bool release = !a.startsWith(u'+');
        if (a.startsWith(u'+') || a.startsWith(u'-'))
            a.remove(0, 1);
        if (a.startsWith(u'm')) {
            // "m100,200" splits into "100" and "200", which become the pointer's screen position.
            const QStringList xy = a.mid(1).split(u',');
            x_.moveTo(xy[0].toInt(), xy[1].toInt());
        } else if (a.startsWith(u'b')) {
            const unsigned button = a.mid(1).toUInt();
            if (press)
                x_.button(button, true);
            if (release)
                x_.button(button, false);
        } else {
            const unsigned keycode = a.toUInt();
            if (press)
                x_.key(keycode, true);
            if (release)
                x_.key(keycode, false);
        }
        // The X connection is synced after every single action, so events reach the server in the
        // order the case lists them.
        xErrors_ += x_.sync();
    }

private slots:
    void initTestCase() {
        const QByteArray name = qgetenv("DISPLAY");
        // Without a display this fails rather than skips, because the whole file needs an X
        // server.
        if (name.isEmpty())
            QFAIL(
                "DISPLAY is not set: this test needs an X server with XTEST "
                "(scripts/test runs it under xvfb-run)");
        std::string error;
        QVERIFY2(x_.open(&error), qPrintable(QString::fromStdString(error) + " " + name));

        // The signal is connected before start so that no early output is missed.
        connect(&capture_, &QProcess::readyReadStandardOutput, this, &TestCapture::readLines);
        capture_.start(QStringLiteral(X7CTL_PATH), {QStringLiteral("capture")});
        QVERIFY2(capture_.waitForStarted(kTimeoutMs), qPrintable(capture_.errorString()));
        // x7ctl says it is capturing once the server has its selection.
        QByteArray err;
        // readAllStandardError takes what it returns off the buffer, so err builds up over each
        // retry. The wait also ends if x7ctl exits, and the check below then prints everything it
        // wrote.
        QTRY_VERIFY_WITH_TIMEOUT((err += capture_.readAllStandardError()).contains("capturing") ||
                                     capture_.state() == QProcess::NotRunning,
                                 kTimeoutMs);
        QVERIFY2(capture_.state() == QProcess::Running, err.constData());
    }

    void cleanupTestCase() {
        if (capture_.state() != QProcess::NotRunning) {
            capture_.kill();
            capture_.waitForFinished(kTimeoutMs);
        }
    }

    void reports_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("letters") << QStringList{"38", "52"}
                                 << QStringList{"key down 04", "key up 04", "key down 1D",
                                                "key up 1D"};
        // Three presses before one release must give a single key down.
        QTest::newRow("held A reports once")
            << QStringList{"+38", "+38", "+38", "-38"} << QStringList{"key down 04", "key up 04"};
        QTest::newRow("digits") << QStringList{"10", "19"}
                                << QStringList{"key down 1E", "key up 1E", "key down 27",
                                               "key up 27"};
        QTest::newRow("Enter and keypad Enter")
            << QStringList{"36", "104"}
            << QStringList{"key down 28", "key up 28", "key down 58", "key up 58"};
        QTest::newRow("keypad") << QStringList{"87", "106", "63", "91"}
                                << QStringList{"key down 59", "key up 59",   "key down 54",
                                               "key up 54",   "key down 55", "key up 55",
                                               "key down 63", "key up 63"};
        QTest::newRow("arrows") << QStringList{"111", "113", "114", "116"}
                                << QStringList{"key down 52", "key up 52",   "key down 50",
                                               "key up 50",   "key down 4F", "key up 4F",
                                               "key down 51", "key up 51"};
        QTest::newRow("editing block")
            << QStringList{"110", "118", "119", "112", "115", "117"}
            << QStringList{"key down 4A", "key up 4A", "key down 49", "key up 49",
                           "key down 4C", "key up 4C", "key down 4B", "key up 4B",
                           "key down 4D", "key up 4D", "key down 4E", "key up 4E"};
        QTest::newRow("modifiers")
            << QStringList{"+37",  "+105", "+50", "+62", "+64", "+108", "+133",
                           "-133", "-108", "-64", "-62", "-50", "-105", "-37"}
            << QStringList{"key down E0", "key down E4", "key down E1", "key down E5",
                           "key down E2", "key down E6", "key down E3", "key up E3",
                           "key up E6",   "key up E2",   "key up E5",   "key up E1",
                           "key up E4",   "key up E0"};
        // Some keys must produce no line at all. catchUp still confirms x7ctl handled them, so an
        // empty list is a real result.
        QTest::newRow("Right Windows reports nothing") << QStringList{"134"} << QStringList{};
        QTest::newRow("Menu, Escape, F1")
            << QStringList{"135", "9", "67"}
            << QStringList{"key down 65", "key up 65",   "key down 29",
                           "key up 29",   "key down 3A", "key up 3A"};
        QTest::newRow("Print Screen")
            << QStringList{"107"} << QStringList{"key down 46", "key up 46"};
        QTest::newRow("Alt+Print Screen")
            << QStringList{"+64", "107", "-64"}
            << QStringList{"key down E2", "key down 46", "key up 46", "key up E2"};
        QTest::newRow("Pause, Num Lock, Scroll Lock")
            << QStringList{"127", "77", "78"}
            << QStringList{"key down 48", "key up 48",   "key down 53",
                           "key up 53",   "key down 47", "key up 47"};
        QTest::newRow("Ctrl+Break")
            << QStringList{"+37", "127", "-37"}
            << QStringList{"key down E0", "key down 48", "key up 48", "key up E0"};
        QTest::newRow("media keys report nothing")
            << QStringList{"121", "123", "172"} << QStringList{};
        // The "sync" before the second move lets x7ctl read the first clicks' position at 100,200
        // before the pointer moves to 7,9.
        QTest::newRow("buttons") << QStringList{"m100,200", "b1", "b3", "sync", "m7,9", "b2"}
                                 << QStringList{"mouse down F0 100 200", "mouse up F0 100 200",
                                                "mouse down F1 100 200", "mouse up F1 100 200",
                                                "mouse down F2 7 9",     "mouse up F2 7 9"};
        QTest::newRow("double click reports each press")
            << QStringList{"m640,512", "b1", "b1"}
            << QStringList{"mouse down F0 640 512", "mouse up F0 640 512", "mouse down F0 640 512",
                           "mouse up F0 640 512"};
        // The release is reported at 300,400, where the pointer was when x7ctl read it, not at 5,6
        // where the button went down.
        QTest::newRow("held left button")
            << QStringList{"m5,6", "+b1", "sync", "m300,400", "-b1"}
            << QStringList{"mouse down F0 5 6", "mouse up F0 300 400"};
        QTest::newRow("wheel and extra buttons report nothing")
            << QStringList{"b4", "b5", "b6", "b7", "b8", "b9"} << QStringList{};
    }

    void reports() {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        // x7ctl is not restarted between rows, so if an earlier row ended it, every later row
        // fails here.
        QVERIFY(capture_.state() == QProcess::Running);
        lines_.clear();
        xErrors_ = 0;
        for (const QString& a : actions)
            perform(a);
        QCOMPARE(xErrors_, 0);
        QVERIFY2(catchUp(), "x7ctl did not report the marker key");
        QCOMPARE(lines_, expected);
    }

    void endsAfterTheSecondsGiven() {
        QProcess p;
        // A separate x7ctl with `--seconds 1` must end by itself, cleanly and with code 0, well
        // inside kTimeoutMs, after saying it is capturing.
        p.start(QStringLiteral(X7CTL_PATH), {"capture", "--seconds", "1"});
        QVERIFY(p.waitForFinished(kTimeoutMs));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardError().contains("capturing"));
    }

    void failsClearlyWithoutADisplay() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        // Both display variables are removed, so x7ctl has no display of either kind to use. It
        // must exit 1 with this message and print nothing on stdout.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(X7CTL_PATH), {"capture"});
        QVERIFY(p.waitForFinished(kTimeoutMs));
        QCOMPARE(p.exitCode(), 1);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.contains("x7ctl: cannot capture keys: no X11 display"), err.constData());
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    void rejectsBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no number") << QStringList{"--seconds"};
        QTest::newRow("not a number") << QStringList{"--seconds", "soon"};
        QTest::newRow("zero") << QStringList{"--seconds", "0"};
        QTest::newRow("negative") << QStringList{"--seconds", "-3"};
        // A number this large must be rejected like zero or a negative one.
        QTest::newRow("too long") << QStringList{"--seconds", "99999999"};
        QTest::newRow("stray word") << QStringList{"now"};
    }
    void rejectsBadArguments() {
        QFETCH(QStringList, args);
        QProcess p;
        p.start(QStringLiteral(X7CTL_PATH), QStringList{"capture"} + args);
        QVERIFY(p.waitForFinished(kTimeoutMs));
        // Each bad argument list must give exit code 2 and a message starting "x7ctl: ".
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().startsWith("x7ctl: "));
    }
};

QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
