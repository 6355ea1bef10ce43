// x7ctl's settings commands in units against the simulated mouse, run as a user runs them:
// a profile edited while the mouse holds another, then put on the mouse whole; what the gets
// read back from the mouse; edits of the profile the mouse holds; values the mouse cannot take.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "CtlCopy.h"

class TestCliSettings : public QObject {
    Q_OBJECT
    CtlCopy* ctl_ = nullptr;

    QString state() const { return ctl_->filePath(QStringLiteral("state.ini")); }
    QString wireLog() const { return ctl_->filePath(QStringLiteral("wire.log")); }
    CtlRun x7ctl(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wireLog());
        return ctl_->run(QStringList{"--simulate=" + state()} + args, env);
    }
    void ok(const QStringList& args, const QString& out = QString()) {
        const CtlRun r = x7ctl(args);
        QVERIFY2(r.status == 0, qPrintable(args.join(u' ') + u'\n' + r.err));
        if (!out.isNull())
            QCOMPARE(r.out, out);
    }

private slots:
    void init() { ctl_ = new CtlCopy(QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR)); }
    void cleanup() { delete ctl_; }

    // A profile edited aside reaches the mouse whole with a switch, and the mouse then reads
    // back every setting in units; no profile number goes over the wire.
    void profileSwitchReachesTheMouse() {
        const QString aside =
            "stored in profile 3; the mouse holds profile 1 (x7ctl profile switch 3 puts it on "
            "the mouse)";
        ok({"rate", "set", "125", "--profile", "3"}, aside);
        ok({"dpi", "set", "750", "1500", "3000", "--stage", "2", "--profile", "3"}, aside);
        ok({"button", "set", "4", "fire", "--profile", "3"}, aside);
        ok({"button", "set", "5", "combo", "L Ctrl", "C", "--profile", "3"}, aside);
        ok({"lighting", "set", "breathing", "--speed", "6", "--profile", "3"}, aside);
        // The mouse still has what it had.
        ok({"rate", "get"}, "500 Hz");

        ok({"profile", "switch", "3"}, "3");
        ok({"profile", "current"}, "3");
        ok({"rate", "get"}, "125 Hz");
        ok({"dpi", "get"}, "750 1500 3000 off off off off off\nstage 2");
        ok({"button", "get", "4"}, "4: fire left --speed 7 --shots 10");
        ok({"button", "get", "5"}, "5: combo \"L Ctrl\" C");
        ok({"lighting", "get"}, "breathing --speed 6");
        ok({"button", "get", "1"}, "1: mouse left");

        QFile log(wireLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray wire = log.readAll();
        QVERIFY2(wire.contains("mouse 12 ") && !wire.contains("mouse 02 "), wire.constData());

        // The profile the mouse holds is edited on the mouse at once.
        ok({"rate", "set", "1000"}, "1000 Hz");
        // Stage 2, the current one, goes off: the stage below it becomes current.
        ok({"dpi", "set", "4000", "off", "250"}, "4000 off 250 off off off off off\nstage 1");
        ok({"lighting", "set", "static", "--brightness", "3"}, "static --brightness 3");
        ok({"button", "set", "16", "media", "Volume", "Up"}, "16: media \"Volume Up\"");
        const CtlRun shown = x7ctl({"profile", "show", "3"});
        QCOMPARE(shown.status, 0);
        for (const char* line :
             {"profile 3 (on the mouse)", "rate: 1000 Hz", "dpi: 4000 off 250 off off off off off",
              "stage: 1", "lighting: static --brightness 3",
              "button 4: fire left --speed 7 "
              "--shots 10",
              "button 16: media \"Volume Up\""})
            QVERIFY2(shown.out.contains(QLatin1String(line)), qPrintable(shown.out));
        // ... and the file keeps what the window's pages keep.
        const QSettings p3(ctl_->modulesPath("setting/p3.bin"), QSettings::IniFormat);
        QCOMPARE(p3.value("sensor/reportRate_X7").toInt(), 1);
        QCOMPARE(p3.value("keydefine_X7/3").toStringList(), QStringList({"10", "240", "10", "10"}));
        QCOMPARE(p3.value("color_X7/ledEffect").toStringList(), QStringList({"1", "3", "6"}));
    }

    // A sensor this program has no table for keeps the stages it holds: a switch sends the
    // rest of the profile and says once what it left out; a DPI set is refused.
    void anUnknownSensorKeepsItsStages() {
        ok({"rate", "set", "125", "--profile", "2"});
        ok({"dpi", "set", "750", "1500", "--profile", "2"});
        const QString before =
            QSettings(state(), QSettings::IniFormat).value("mouse/dpi_codes").toString();
        QSettings(state(), QSettings::IniFormat).setValue("mouse/options", "07020000");
        const CtlRun r = x7ctl({"profile", "switch", "2"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.err.count(QStringLiteral("DPI stages were not sent")), 1);
        QVERIFY2(r.err.contains(QStringLiteral("type 7")), qPrintable(r.err));
        ok({"rate", "get"}, "125 Hz");
        QCOMPARE(QSettings(state(), QSettings::IniFormat).value("mouse/dpi_codes").toString(),
                 before);
        QCOMPARE(x7ctl({"dpi", "set", "800"}).status, 2);
    }

    // Two switches at once take turns: the mouse ends holding one profile whole, the one
    // `profile current` names, and both say they succeeded.
    void twoSwitchesAtOnceTakeTurns() {
        ok({"rate", "set", "125", "--profile", "3"});
        ok({"dpi", "set", "750", "1500", "3000", "--profile", "3"});
        // What the mouse reads back holding each profile alone.
        QMap<QString, QString> held;
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("3")}) {
            ok({"profile", "switch", n});
            held[n] = x7ctl({"rate", "get"}).out + u'\n' + x7ctl({"dpi", "get"}).out;
        }
        QVERIFY(held["1"] != held["3"]);
        for (int round = 0; round < 2; ++round) {
            QProcess three, one;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wireLog());
            ctl_->start(three, {"--simulate=" + state(), "profile", "switch", "3"}, env);
            ctl_->start(one, {"--simulate=" + state(), "profile", "switch", "1"}, env);
            QCOMPARE(CtlCopy::finish(three).status, 0);
            QCOMPARE(CtlCopy::finish(one).status, 0);
            const QString current = x7ctl({"profile", "current"}).out;
            QCOMPARE(x7ctl({"rate", "get"}).out + u'\n' + x7ctl({"dpi", "get"}).out,
                     held.value(current));
        }
    }

    // A switch cut short leaves the mouse holding parts of two profiles: no set without
    // --profile edits either of them, until a switch puts one on whole.
    void aCutSwitchLeavesNoProfileToEdit() {
        ok({"rate", "set", "125", "--profile", "3"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("X7_SIM_FAULTS"), QStringLiteral("failreport=12"));
        QCOMPARE(ctl_->run({"--simulate=" + state(), "profile", "switch", "3"}, env).status, 1);
        const CtlRun current = x7ctl({"profile", "current"});
        QVERIFY2(current.out.startsWith(QStringLiteral("none")), qPrintable(current.out));
        const CtlRun set = x7ctl({"rate", "set", "250"});
        QCOMPARE(set.status, 2);
        QVERIFY2(set.err.contains(QStringLiteral("--profile")), qPrintable(set.err));
        ok({"profile", "switch", "3"}, "3");
        ok({"rate", "set", "250"}, "250 Hz");
    }

    void macroOnAButton() {
        QFile macro(ctl_->filePath("burst.txt"));
        QVERIFY(macro.open(QIODevice::WriteOnly));
        macro.write("A    [Down]\nA      [Up]\n");
        macro.close();
        ok({"macro", "new"});
        const QString name = x7ctl({"macro", "list"}).out.split(u'\n').first().split(u'\t').first();
        ok({"macro", "save", name, macro.fileName()});
        ok({"button", "set", "6", "macro", name, "--mode", "repeat"},
           QStringLiteral("6: macro \"%1\" --mode repeat").arg(name));
        QSettings st(state(), QSettings::IniFormat);
        QVERIFY(st.value("mouse/macro/1").toString().startsWith("00010104"));
    }

    void valuesTheMouseCannotTake_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("dpi the sensor lacks")
            << QStringList{"dpi", "set", "300"} << 2 << "it takes 250, 500, 750, 1000";
        QTest::newRow("dpi: nine stages")
            << (QStringList{"dpi", "set"} + QStringList(9, "500")) << 2 << "1 to 8";
        QTest::newRow("dpi: a word") << QStringList{"dpi", "set", "fast"} << 2 << "not a DPI";
        QTest::newRow("dpi: a stage that is off")
            << QStringList{"dpi", "set", "500", "off", "--stage", "2"} << 2 << "--stage";
        QTest::newRow("rate") << QStringList{"rate", "set", "300"} << 2
                              << "125, 250, 500, 1000 Hz, not 300";
        QTest::newRow("lighting effect")
            << QStringList{"lighting", "set", "disco"} << 2 << "power-on, static, breathing, neon";
        QTest::newRow("lighting speed")
            << QStringList{"lighting", "set", "neon", "--speed", "9"} << 2 << "0 to 7";
        QTest::newRow("button number")
            << QStringList{"button", "set", "17", "off"} << 2 << "1 to 16";
        QTest::newRow("button key")
            << QStringList{"button", "set", "2", "key", "F99"} << 2 << "F99";
        QTest::newRow("button macro")
            << QStringList{"button", "set", "2", "macro", "none"} << 2 << "no macro";
        QTest::newRow("dpi: every stage off")
            << QStringList{"dpi", "set", "off"} << 2 << "at least one stage must be on";
        QTest::newRow("dpi: every stage zero")
            << QStringList{"dpi", "set", "0", "0"} << 2 << "at least one stage must be on";
        QTest::newRow("dpi: minus zero")
            << QStringList{"dpi", "set", "-0", "500"} << 2 << "\"-0\" is not a DPI value";
        QTest::newRow("button: the last left click")
            << QStringList{"button", "set", "1", "key", "A"} << 2
            << "button 1 is the last left click";
        QTest::newRow("profile") << QStringList{"rate", "set", "125", "--profile", "11"} << 2
                                 << "1 to 10";
        QTest::newRow("profile show") << QStringList{"profile", "show", "0"} << 2 << "1 to 10";
        QTest::newRow("raw") << QStringList{"options", "set"} << 2 << "options takes get";
    }
    void valuesTheMouseCannotTake() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const CtlRun r = x7ctl(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.startsWith("x7ctl: ") && r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(ctl_->modulesPath("setting/p1.bin")));
    }

    // The mouse keeps one macro per slot for every profile: a macro put on a button of a
    // profile the mouse does not hold takes a slot no profile plays, and the switch then plays
    // it, not the other profile's macro.
    void aMacroSlotIsPlayedByOneMacroInEveryProfile() {
        for (const char* name : {"alpha", "zeta"})
            ok({"macro", "rename", x7ctl({"macro", "new"}).out, name});
        ok({"button", "set", "13", "macro", "alpha"}, "13: macro alpha");
        ok({"button", "set", "13", "macro", "zeta", "--profile", "2"});
        ok({"profile", "switch", "2"}, "2");
        ok({"button", "get", "13"}, "13: macro zeta");
        QVERIFY(x7ctl({"profile", "show", "2"}).out.contains("button 13: macro zeta"));
        QVERIFY(x7ctl({"profile", "show", "1"}).out.contains("button 13: macro alpha"));
        QVERIFY(x7ctl({"macro", "show", "alpha"}).out.startsWith("# repeat 1, slot 0 "));
        QVERIFY(x7ctl({"macro", "show", "zeta"}).out.startsWith("# repeat 1, slot 1 "));
        // A slot a macro no button plays any more is given to the next one, and the old macro
        // lets it go.
        ok({"button", "set", "13", "off", "--profile", "2"});
        ok({"button", "set", "14", "macro", "alpha", "--profile", "2"});
        ok({"button", "set", "13", "off"});
        const QString third = x7ctl({"macro", "new"}).out;
        ok({"button", "set", "12", "macro", third}, "12: macro \"" + third + "\"");
        QVERIFY(x7ctl({"macro", "show", "zeta"}).out.startsWith("# repeat 1, not on a device"));
    }

    // A set, switch or export whose profile cannot be read or saved fails before anything
    // reaches the mouse, and says why; the files stay as they were.
    void nothingUnsavedIsReportedSaved_data() {
        QTest::addColumn<QString>("file");  // spoiled under modules/setting
        QTest::addColumn<QString>("how");   // read-only, binary or fifo
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("mouseChanges");
        QTest::addColumn<int>("status");
        QTest::newRow("a set of a read-only profile on the mouse")
            << "p1.bin"
            << "read-only" << QStringList{"rate", "set", "125"} << "profile 1 could not be saved"
            << false << 1;
        QTest::newRow("a set of a binary profile aside")
            << "p3.bin"
            << "binary" << QStringList{"rate", "set", "1000", "--profile", "3"}
            << "profile 3 cannot be read" << false << 1;
        QTest::newRow("a switch to a binary profile")
            << "p3.bin"
            << "binary" << QStringList{"profile", "switch", "3"} << "the file holds binary data"
            << false << 1;
        QTest::newRow("a switch to a FIFO") << "p3.bin"
                                            << "fifo" << QStringList{"profile", "switch", "3"}
                                            << "it is not a regular file" << false << 1;
        QTest::newRow("an export of a FIFO")
            << "p3.bin"
            << "fifo" << QStringList{"profile", "export", "3", "out.pf"}
            << "it is not a regular file" << false << 2;
        QTest::newRow("a switch the configuration cannot record")
            << "apConfig.bin"
            << "read-only" << QStringList{"profile", "switch", "2"}
            << "the mouse holds profile 2, but it could not be recorded" << true << 1;
    }
    void nothingUnsavedIsReportedSaved() {
        QFETCH(QString, file);
        QFETCH(QString, how);
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QFETCH(bool, mouseChanges);
        QFETCH(int, status);
        ok({"rate", "set", "1000", "--profile", "2"});
        ok({"rate", "set", "250"}, "250 Hz");
        ok({"profile", "switch", "1"}, "1");
        const QString path = ctl_->modulesPath("setting/" + file);
        if (how == "binary") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[sensor]\0reportRate_X7=1\n", 25));
        } else if (how == "fifo") {
            QVERIFY(QProcess::execute("mkfifo", {path}) == 0);
        } else {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        }
        QFile before(path);
        const QByteArray content =
            how == "fifo" ? QByteArray() : (before.open(QIODevice::ReadOnly), before.readAll());
        const CtlRun r = x7ctl(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains("x7ctl: ") && r.err.contains(said), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        if (how != "fifo") {
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), content);
        }
        QVERIFY(!QFile::exists(ctl_->filePath("out.pf")));
        ok({"rate", "get"}, mouseChanges ? "1000 Hz" : "250 Hz");
        ok({"profile", "current"}, "1");
    }

    void macroNamesFollowOneRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");  // empty: taken
        QTest::newRow("200 bytes") << QString(200, u'm') << "";
        QTest::newRow("201 bytes") << QString(201, u'm') << "at most 200 bytes (201 here)";
        QTest::newRow("100 two-byte letters") << QString(100, QChar(0xE9)) << "";
        QTest::newRow("101 two-byte letters") << QString(101, QChar(0xE9)) << "(202 here)";
        QTest::newRow("a right-to-left override")
            << QStringLiteral("gpj.\u202Eexe") << "formatting character (U+202E)";
        QTest::newRow("a zero-width space")
            << QStringLiteral("a\u200Bb") << "formatting character (U+200B)";
    }
    void macroNamesFollowOneRule() {
        QFETCH(QString, name);
        QFETCH(QString, said);
        const QString made = x7ctl({"macro", "new"}).out;
        const CtlRun r = x7ctl({"macro", "rename", made, name});
        QCOMPARE(r.status, said.isEmpty() ? 0 : 2);
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        QCOMPARE(x7ctl({"macro", "list"}).out, said.isEmpty() ? name : made);
    }

    void theRawCommandsStay() {
        ok({"keymatrix", "get"});
        ok({"options", "get"}, "00 02 00 00");
    }

    void aMissingDeviceIsADeviceFailure() {
        const CtlRun r = ctl_->run({"rate", "get"});  // the real bus: no X7 here
        if (r.status == 0)
            QSKIP("an X7 is connected to this machine");
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("no X7 found"));
    }
};

QTEST_GUILESS_MAIN(TestCliSettings)
#include "tst_cli_settings.moc"
