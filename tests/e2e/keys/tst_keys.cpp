// The key and macro pages of the real x7config, used as a person does: real clicks and keys
// through XTEST where the scene probe (X7_SCENE_PROBE) says the controls lie, a macro recorded
// from real key events through the global key capture, then what the simulated mouse holds.
// The key typed is backslash: its usage, 0x31, must have the same name in the capture, the
// scene and the macro encoding, or it could be neither recorded nor assigned.
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <cstdlib>

#include "SceneDriver.h"

namespace {

// X key codes of the server's evdev keymap.
constexpr unsigned kBackslash = 51;
constexpr unsigned kKey5 = 14;
constexpr unsigned kKey0 = 19;
constexpr unsigned kReturn = 36;
constexpr unsigned kDown = 116;
constexpr unsigned kEscape = 9;

// The mean colour at the right end of row `row` of the list below a drop-down `field` (rows 20
// high, 2 pixels into the list), where no entry's text reaches.
QColor rowTint(const QImage& shot, const QRect& field, int row) {
    const int top = field.bottom() + 4 + 20 * row + 3;
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = top; y < top + 14; ++y)
        for (int x = field.right() - 24; x < field.right() - 8; ++x, ++n) {
            const QColor c = shot.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    return n ? QColor(r / n, g / n, b / n) : QColor();
}
int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

const QStringList kProbed{QStringLiteral("fnButton0"),      QStringLiteral("fnButton1"),
                          QStringLiteral("page0"),          QStringLiteral("page1"),
                          QStringLiteral("buttonSelector"), QStringLiteral("mainChoice2"),
                          QStringLiteral("mediaChoice12"),  QStringLiteral("mainChoice3"),
                          QStringLiteral("comboKey1"),      QStringLiteral("comboModifier"),
                          QStringLiteral("mainChoice4"),    QStringLiteral("macroFiles"),
                          QStringLiteral("keyApplyButton"), QStringLiteral("macroAdd"),
                          QStringLiteral("macroKeepTime"),  QStringLiteral("macroRecord"),
                          QStringLiteral("macroStop"),      QStringLiteral("actionList")};

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

    // Waits until the item can take a click, then clicks its middle.
    void click(const QString& name) {
        QVERIFY2(scene_.waitClickable(name),
                 qPrintable(name + QStringLiteral(" cannot take a click\n") +
                            scene_.text().right(3000)));
        scene_.clickAt(scene_.at(name));
    }
    // What the scene said, and the last probe: the failure message.
    QString sceneLog() const {
        QStringList out;
        const QStringList lines = scene_.text().split(u'\n');
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("scene probe")))
                out << line;
        }
        const int at = scene_.text().lastIndexOf(QLatin1String("scene probe"));
        out << scene_.text().mid(at).section(u'\n', 0, 0);
        return out.join(u'\n');
    }
    static QString ctl(const QString& state, const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(X7CTL_PATH),
                QStringList{QStringLiteral("--simulate=") + state} + args);
        if (!p.waitForFinished(SceneDriver::kStepMs))
            return QStringLiteral("x7ctl did not finish");
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed() +
               QString::fromLatin1(p.readAllStandardError()).trimmed();
    }

private slots:
    void initTestCase() { scene_.open(); }

    void keysAndMacroReachTheMouse_data() { SceneDriver::skinRows(); }
    void keysAndMacroReachTheMouse() {
        QFETCH(int, skin);
        SceneInstall install(skin);
        const QString state = install.state();
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                SceneDriver::probing(kProbed));
        QVERIFY2(scene_.start(run), qPrintable(sceneLog()));

        // ---- the macro page: a new macro recorded from real keys, one delay edited ----
        click(QStringLiteral("fnButton1"));
        QVERIFY(scene_.waitClickable(QStringLiteral("page1")));
        click(QStringLiteral("macroAdd"));
        const QString macroFile = install.modulesPath(QStringLiteral("macro/Macro. 001.bin"));
        QVERIFY2(scene_.waitUntil([&] { return QFile::exists(macroFile); }),
                 qPrintable(sceneLog()));
        click(QStringLiteral("macroKeepTime"));
        click(QStringLiteral("macroRecord"));
        QVERIFY(scene_.waitClickable(QStringLiteral("macroStop")));
        scene_.input().key(kBackslash, true);
        QCOMPARE(scene_.input().sync(), 0);
        QVERIFY2(scene_.waitLog(QStringLiteral("scene macro recorded 1")), qPrintable(sceneLog()));
        scene_.input().key(kBackslash, false);
        QCOMPARE(scene_.input().sync(), 0);
        // A press, the real time between, the release.
        QVERIFY2(scene_.waitLog(QStringLiteral("scene macro recorded 3")), qPrintable(sceneLog()));
        click(QStringLiteral("macroStop"));
        const auto lines = [&] {
            const QSettings ini(macroFile, QSettings::IniFormat);
            QStringList out;
            const int total = ini.value(QStringLiteral("config/total")).toInt();
            for (int i = 0; i < total; ++i)
                out << ini.value(QStringLiteral("macro/%1").arg(i)).toString();
            return out;
        };
        QVERIFY2(scene_.waitUntil([&] { return lines().size() == 3; }),
                 qPrintable(lines().join(u'|')));
        QCOMPARE(lines()[0], QStringLiteral("\\ |    [Down]"));
        QVERIFY2(lines()[1].endsWith(QStringLiteral("   [Delay]")), qPrintable(lines()[1]));
        QCOMPARE(lines()[2], QStringLiteral("\\ |      [Up]"));

        // A double click on the delay line edits it; the new value replaces the selected text.
        QVERIFY(scene_.waitClickable(QStringLiteral("actionList")));
        const QPoint delayRow = scene_.at(QStringLiteral("actionList"), QPoint(40, 30));
        scene_.clickAt(delayRow);
        scene_.input().button(1, true);
        scene_.input().button(1, false);
        QCOMPARE(scene_.input().sync(), 0);
        for (unsigned k : {kKey5, kKey0, kKey0, kReturn})
            scene_.tap(k);
        QVERIFY2(
            scene_.waitUntil([&] { return lines().value(1) == QStringLiteral("500   [Delay]"); }),
            qPrintable(lines().join(u'|') + QStringLiteral("\n") + run.text().right(2000)));
        QVERIFY(scene_.waitSettled());
        scene_.saveShot(QStringLiteral("skin%1-macro.png").arg(skin));

        // ---- the key page: a media key on button 3, a combination on 4, the macro on 5 ----
        click(QStringLiteral("fnButton0"));
        QVERIFY(scene_.waitClickable(QStringLiteral("page0")));
        // Entry 3 (button 3) is chosen when the language is loaded. The open list marks that
        // entry alone, not the one that lay under the pointer as the list slid out.
        click(QStringLiteral("buttonSelector"));
        const QRect field = scene_.item(QStringLiteral("buttonSelector"));
        QString tints;
        const auto onlyChosenMarked = [&] {
            const QImage shot = scene_.grab();
            const QColor plain = rowTint(shot, field, 0);
            const int chosen = distance(rowTint(shot, field, 3), plain);
            tints = QStringLiteral("chosen %1, others").arg(chosen);
            bool alone = chosen > 10;
            for (int row = 1; row < 9; ++row) {
                const int d = distance(rowTint(shot, field, row), plain);
                tints += QStringLiteral(" %1").arg(d);
                alone = alone && (row == 3 || 3 * d < chosen);
            }
            return alone;
        };
        QVERIFY2(scene_.waitSettled() && scene_.waitUntil(onlyChosenMarked), qPrintable(tints));
        scene_.tap(kEscape);
        click(QStringLiteral("mainChoice2"));
        click(QStringLiteral("mediaChoice12"));
        QVERIFY2(scene_.waitLog(QStringLiteral("scene key button 3 code 03 00 23 02")),
                 qPrintable(sceneLog()));

        click(QStringLiteral("buttonSelector"));
        scene_.tap(kDown);
        scene_.tap(kReturn);
        click(QStringLiteral("mainChoice3"));
        click(QStringLiteral("comboKey1"));
        // The key reaches the scene through the global capture, apart from the click.
        QVERIFY2(scene_.waitLog(QStringLiteral("scene key capture armed comboKey1")),
                 qPrintable(sceneLog()));
        scene_.tap(kBackslash);
        QVERIFY2(scene_.waitLog(QStringLiteral("scene key button 4 code 00 00 31 00")),
                 qPrintable(sceneLog()));
        // The list shows the combination's "no modifier"; the next entry is L Ctrl.
        click(QStringLiteral("comboModifier"));
        scene_.tap(kDown);
        scene_.tap(kReturn);
        QVERIFY2(scene_.waitLog(QStringLiteral("scene key button 4 code 00 01 31 00")),
                 qPrintable(sceneLog()));

        click(QStringLiteral("buttonSelector"));
        scene_.tap(kDown);
        scene_.tap(kReturn);
        click(QStringLiteral("mainChoice4"));
        click(QStringLiteral("macroFiles"));
        scene_.tap(kDown);
        QVERIFY2(scene_.waitLog(QStringLiteral("scene key button 5 code 09 00 01 00")),
                 qPrintable(sceneLog()));
        QVERIFY(scene_.waitSettled());
        scene_.saveShot(QStringLiteral("skin%1-keys.png").arg(skin));

        click(QStringLiteral("keyApplyButton"));
        QString matrix;
        QVERIFY2(scene_.waitUntil([&] {
            matrix = ctl(state, {QStringLiteral("keymatrix"), QStringLiteral("get")});
            return matrix.mid(12 * 3, 12 * 3 - 1) ==
                   QStringLiteral("03 00 23 02 00 01 31 00 09 00 01 00");
        }),
                 qPrintable(matrix));
        // The buttons left alone keep their functions.
        QVERIFY2(matrix.startsWith(QStringLiteral("01 00 F0 00 01 00 F1 00 01 00 F2 00")),
                 qPrintable(matrix));

        // Macro 1 holds the recorded lines: repeat 1, backslash down with the 500 ms as its
        // delay (50 tens), backslash up, the end mark.
        QByteArray expected = QByteArray::fromHex("0001323181310000");
        expected.append(128 - expected.size(), '\0');
        const auto slot = [&] {
            const QSettings ini(state, QSettings::IniFormat);
            return QByteArray::fromHex(ini.value(QStringLiteral("mouse/macro/1")).toByteArray());
        };
        QVERIFY2(scene_.waitUntil([&] { return slot() == expected; }),
                 slot().toHex(' ').constData());

        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        scene_.close([this] { return sceneLog(); });
    }
};

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
