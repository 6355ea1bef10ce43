// The rules file of follow-apps: which profile an application gets, the default, what a hand
// edit may get wrong (reported by line and skipped), and edits that keep the rest of the file.
#include <QTemporaryDir>
#include <QtTest>

#include "AppRules.h"

namespace {
AppIdentity app(const QString& cls, const QString& instance = {}, const QString& exe = {}) {
    return AppIdentity{instance, cls, exe};
}
QString problemsOf(const AppRules& rules) {
    QStringList out;
    for (const AppRules::Problem& p : rules.problems())
        out << QStringLiteral("%1: %2").arg(p.line).arg(p.message);
    return out.join(u'\n');
}
QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestAppRules : public QObject {
    Q_OBJECT
private slots:
    void matching_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<AppIdentity>("app");
        QTest::addColumn<int>("profile");  // slot, -1 for none
        const QByteArray rules =
            "[default]\nprofile = 1\n[apps]\nfirefox = 3\nNavigator = 4\nhl2_linux = 7\n";
        QTest::newRow("by class") << rules << app("firefox", "Navigator") << 2;
        QTest::newRow("class before instance") << rules << app("Firefox", "Navigator") << 2;
        QTest::newRow("by instance") << rules << app("Other", "navigator") << 3;
        QTest::newRow("by program file") << rules << app("", "", "hl2_linux") << 6;
        QTest::newRow("no rule: the default") << rules << app("xterm", "xterm", "xterm") << 0;
        QTest::newRow("no rule, no default")
            << QByteArray("[apps]\nfirefox = 3\n") << app("xterm") << -1;
        QTest::newRow("rules before any section")
            << QByteArray("# mine\nsteam = 2\n") << app("Steam") << 1;
        QTest::newRow("a later rule wins")
            << QByteArray("[apps]\nsteam = 2\nSTEAM = 9\n") << app("steam") << 8;
        QTest::newRow("spaces, comments, CRLF")
            << QByteArray("; x\r\n[ Apps ]\r\n  Google-chrome   =  10 \r\n") << app("google-chrome")
            << 9;
        QTest::newRow("empty file") << QByteArray() << app("firefox") << -1;
    }
    void matching() {
        QFETCH(QByteArray, text);
        QFETCH(AppIdentity, app);
        QFETCH(int, profile);
        AppRules rules;
        rules.parse(text);
        QCOMPARE(rules.profileFor(app).value_or(-1), profile);
        QCOMPARE(problemsOf(rules), QString());
    }

    void malformedLinesAreReportedAndSkipped() {
        AppRules rules;
        rules.parse(
            "[default]\n"    // 1
            "profile = 0\n"  // 2  out of range
            "profile = 2\n"  // 3
            "[apps]\n"       // 4
            "firefox 3\n"    // 5  no =
            "= 4\n"          // 6  no application
            "steam = 11\n"   // 7  out of range
            "game = two\n"   // 8  not a number
            "ok = 5\n"       // 9
            "[extra]\n"      // 10 unknown section
            "skipped = 6\n"  // 11 (inside it: not reported again)
            "[apps\n"        // 12 unclosed header
            "[default]\n"    // 13
            "speed = 3\n");  // 14 not profile
        const QList<AppRules::Problem> problems = rules.problems();
        QList<int> lines;
        for (const auto& p : problems)
            lines << p.line;
        QCOMPARE(lines, QList<int>({2, 5, 6, 7, 8, 10, 12, 14}));
        QVERIFY(problems[0].message.contains("not \"0\""));
        QVERIFY(problems[3].message.contains("from 1 to 10, not \"11\""));
        QVERIFY(problems[5].message.contains("[extra]"));
        QCOMPARE(rules.defaultProfile(), std::optional<int>(1));
        QCOMPARE(rules.rules().size(), 1);
        QCOMPARE(rules.rules().first().app, QStringLiteral("ok"));
        QCOMPARE(rules.profileFor(app("steam")), std::optional<int>(1));  // the default
        QCOMPARE(rules.profileFor(app("skipped")), std::optional<int>(1));
    }

    void editsKeepTheRestOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cfg/x7config/apps.ini");
        AppRules rules;
        QString error;
        QVERIFY(rules.load(path, &error));  // missing: no rules
        QVERIFY(rules.rules().isEmpty());
        rules.setRule("firefox", 2);
        rules.setDefaultProfile(0);
        QVERIFY2(rules.save(path, &error), qPrintable(error));
        // A fresh file explains itself; the rules follow in their sections.
        QByteArray text = fileText(path);
        QVERIFY(text.startsWith("# Profiles that follow the application in front"));
        QVERIFY(text.endsWith("[apps]\nfirefox = 3\n\n[default]\nprofile = 1\n"));

        // A hand-edited file: comments, a bad line and the sections in another order.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            "# my games\n[default]\nprofile = 2\n[apps]\n# shooters\ncs2 = 4\nbad line\n"
            "Steam = 5\n\n# end\n");
        f.close();
        QVERIFY(rules.load(path, &error));
        rules.setRule("STEAM", 5);    // replaces, keeps its spelling and place
        rules.setRule("firefox", 3);  // goes after the last rule
        QVERIFY(rules.removeRule("Cs2"));
        QVERIFY(!rules.removeRule("nothing"));
        rules.setDefaultProfile(9);
        QVERIFY(rules.save(path, &error));
        QCOMPARE(fileText(path),
                 QByteArray("# my games\n[default]\nprofile = 10\n[apps]\n# shooters\nbad line\n"
                            "Steam = 6\nfirefox = 4\n\n# end\n"));
        QVERIFY(rules.load(path, &error));
        QCOMPARE(rules.problems().size(), 1);
        QCOMPARE(rules.problems().first().line, 6);
        QCOMPARE(rules.profileFor(app("firefox")), std::optional<int>(3));
    }

    // Lines in another encoding, CRLF endings and stray bytes go back as they came.
    void editsKeepOtherLinesByteForByte() {
        const QByteArray kept =
            "# caf\xe9 (Latin-1)\r\n[apps]\n; \xff\xfe odd bytes\ncs2 = 4\r\n\xc3\x28 = 9\n";
        AppRules rules;
        rules.parse(kept);
        rules.setRule("firefox", 1);
        QVERIFY(rules.text().startsWith(kept));
        QCOMPARE(rules.text().mid(kept.size()), QByteArray("firefox = 2\n"));
    }

    // A later rule for an application replaces its earlier one, also among many.
    void aLargeFileKeepsTheLastRuleOfEach() {
        QByteArray text = "[apps]\n";
        for (int i = 0; i < 80000; ++i)
            text += "app" + QByteArray::number(i % 40000) + " = " + QByteArray::number(1 + i % 10) +
                    "\n";
        AppRules rules;
        rules.parse(text);
        QCOMPARE(rules.rules().size(), 40000);
        QCOMPARE(rules.profileFor(app("app7")), std::optional<int>(7));
    }

    void badApplicationNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bad");
        QTest::newRow("plain") << "firefox" << false;
        QTest::newRow("with spaces") << "Some Game" << false;
        QTest::newRow("empty") << "  " << true;
        QTest::newRow("equals") << "a=b" << true;
        QTest::newRow("section") << "[apps]" << true;
        QTest::newRow("comment") << "#x" << true;
        QTest::newRow("line break") << "a\nb = 3" << true;
    }
    void badApplicationNames() {
        QFETCH(QString, name);
        QFETCH(bool, bad);
        QCOMPARE(!AppRules::badAppName(name).isEmpty(), bad);
    }

    void anUnreadableFileIsAnError() {
        QTemporaryDir dir;
        AppRules rules;
        QString error;
        // A folder where the file should be cannot be read as one.
        QVERIFY(QDir(dir.path()).mkpath("apps.ini"));
        QVERIFY(!rules.load(dir.filePath("apps.ini"), &error));
        QVERIFY(error.contains("apps.ini"));
    }
};

QTEST_GUILESS_MAIN(TestAppRules)
#include "tst_app_rules.moc"
