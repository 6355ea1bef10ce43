// The window the controller builds, its slots, and the sounds behind ui_View.
#include <unistd.h>
#include <QLibrary>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "AppFixture.h"
#include "HidLink.h"
#include "LanguageCatalog.h"
#include "ProfileStore.h"
#include "SimulatedBus.h"
#include "Ui_Controler.h"
#include "myQQuickView.h"

namespace {

// Records what each player was told, in one shared log.
struct PlayerLog {
    QStringList lines;
    // One slot per sound index, filled by each RecordingPlayer as it is made, so a test can reach
    // player N to call its onFinished; a slot stays nullptr until that index is asked for.
    std::vector<SoundPlayer*> players = std::vector<SoundPlayer*>(Sounds::kPlayers, nullptr);
    // Counts the players constructed, so a test can see whether the factory was called at all.
    int made = 0;
};

// Writes each request as one line "index verb": player 0 playing 00.mp3 with loop gives "0 play
// 00.mp3 loop", and player 4 playing 04.wav once gives "4 play 04.wav".
class RecordingPlayer final : public SoundPlayer {
public:
    // The index is used unchecked as a position in players, so it must be below Sounds::kPlayers.
    RecordingPlayer(PlayerLog& log, int index) : log_(log), index_(index) {
        log_.players[static_cast<size_t>(index)] = this;
        ++log_.made;
    }
    // Only the file name of the source is kept, so expected lines do not depend on the folder the
    // sounds are read from.
    void play(const QUrl& source, bool loop) override {
        log_.lines << QStringLiteral("%1 play %2%3")
                          .arg(index_)
                          .arg(source.fileName(), loop ? QStringLiteral(" loop") : QString());
    }
    void clear() override { log_.lines << QStringLiteral("%1 clear").arg(index_); }

private:
    PlayerLog& log_;
    int index_;
};

// The factory handed to setSoundPlayers; it captures the log by reference, so every player it
// makes writes into the same log, which must outlive them.
Sounds::PlayerFactory recording(PlayerLog& log) {
    return [&log](int index) { return std::make_unique<RecordingPlayer>(log, index); };
}

// A controller with its window, a simulated bus with no devices yet, dialogs that record warnings
// instead of showing them, and a configuration folder in a temporary directory.
struct Bridge {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    QWidget window;
    // Held as the base type; tests that add devices cast it back to SimulatedBus.
    std::shared_ptr<HidBus> bus = std::make_shared<SimulatedBus>();
    HidLink hid{bus};
    std::unique_ptr<Ui_Controler> controller;

    // Built in the body, after every member above exists; writeConfig fills dir with
    // setting/apConfig.bin, which gives the window its title.
    Bridge() {
        controller = std::make_unique<Ui_Controler>(&window, &hid, dialogs,
                                                    writeConfig(dir, kDefaultSecrecyCode));
    }
    myQQuickView* view() const { return controller->view(); }
};

}  // namespace

class TestBridge : public QObject {
    Q_OBJECT
private slots:
    // Software rendering lets the scene load without a GPU.
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The debug lines these tests check are off unless asked for.
        QLoggingCategory::setFilterRules(QStringLiteral("x7.*.debug=true"));
    }

    void buildsTheWindow() {
        Bridge b;
        QCOMPARE(b.window.objectName(), QStringLiteral("Widget"));
        QCOMPARE(b.view()->objectName(), QStringLiteral("ui_View"));
        QCOMPARE(b.view()->parentWidget(), &b.window);
        const Qt::WindowFlags flags = b.window.windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(b.window.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(b.view()->rootObject());
        // The controller sizes the window to the scene, 1000 by 600, and takes its title from
        // common/name in the configuration.
        QCOMPARE(b.window.size(), QSize(1000, 600));
        QCOMPARE(b.window.windowTitle(), QStringLiteral("X7 Gaming Mouse"));
        QQmlContext* context = b.view()->rootContext();
        QCOMPARE(context->contextProperty(QStringLiteral("ui_View")).value<QObject*>(),
                 static_cast<QObject*>(b.view()));
        QCOMPARE(context->contextProperty(QStringLiteral("ui_Ctl")).value<QObject*>(),
                 static_cast<QObject*>(b.controller.get()));
        // The scene reaches the mouse through the page objects alone.
        QVERIFY(!context->contextProperty(QStringLiteral("hid")).isValid());
    }

    // With no configuration written the title stays empty, and a window that already has a name is
    // not renamed to "Widget".
    void keepsAnExistingObjectName() {
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QWidget window;
        window.setObjectName(QStringLiteral("Main"));
        HidLink hid(std::make_shared<SimulatedBus>());
        Ui_Controler c(&window, &hid, dialogs, dir.path());
        QCOMPARE(window.objectName(), QStringLiteral("Main"));
        QCOMPARE(window.windowTitle(), QString());
    }

    // A change the window writes later, to a profile it may not write: the user is told, in
    // the language shown.
    void aChangeThatCannotBeSavedIsSaid() {
        Bridge b;
        // Key 4 of [msg] becomes the warning's title and key 6 the start of its text, once
        // getGlobalStrings loads the language with code 042000.
        QDir(b.dir.path()).mkpath(QStringLiteral("i18n"));
        QFile language(b.dir.filePath(QStringLiteral("i18n/lang_042000.ini")));
        QVERIFY(language.open(QIODevice::WriteOnly));
        language.write("[msg]\n4=WARNUNG\n6=\"Nicht gespeichert:\"\n");
        language.close();
        b.view()->languages().getGlobalStrings(QStringLiteral("042000"));
        // An empty profile file made read-only, so the write that setValueOf schedules for profile
        // 0 fails; the warning is expected to name p1.bin.
        const QString profile = b.dir.filePath(QStringLiteral("setting/p1.bin"));
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
        b.view()->profiles().setValueOf(0, QStringLiteral("sensor/rate"), 3);
        // The write happens at a later turn of the event loop; QTRY_COMPARE spins the loop until
        // the warning arrives.
        QCOMPARE(b.dialogs.warnings.size(), 0);  // written at the next turn
        QTRY_COMPARE(b.dialogs.warnings.size(), 1);
        QCOMPARE(b.dialogs.warnings[0].title, QStringLiteral("WARNUNG"));
        QVERIFY2(b.dialogs.warnings[0].text.startsWith(QStringLiteral("Nicht gespeichert:\n")),
                 qPrintable(b.dialogs.warnings[0].text));
        QVERIFY(b.dialogs.warnings[0].text.contains(QStringLiteral("p1.bin")));
        // Gives the owner write permission back before the temporary folder is removed.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Only the keyboard keeps pictures: with the mouse current nothing is read or stored;
    // with the keyboard current the five pictures are read, and a picture that could not be
    // read does not overwrite the one the profile keeps.
    void syncFWReadsPicturesOfTheKeyboardOnly() {
        Bridge b;
        // A mouse in the device table; with it current, syncFW sends it nothing and stores nothing
        // in profile 0.
        auto mouse =
            std::static_pointer_cast<SimulatedBus>(b.bus)->addDevice(VirtualDevice::Kind::Mouse);
        b.hid.readDeviceTable();
        b.view()->syncFW();
        QVERIFY(mouse->log().empty());
        ProfileStore& profiles = b.view()->profiles();
        QVERIFY(profiles.settings(0)->allKeys().isEmpty());

        profiles.setCurrentProfile(2);
        // The expected debug line is only printed because initTestCase turned x7 debug output on.
        QTest::ignoreMessage(QtDebugMsg, "Device Error");  // nothing answers in row 0
        b.hid.swichCurDevice(0);
        // Picture 3 is stored beforehand as 512 values of 7; after syncFW index 511 still holds 7
        // and only profile 2 has keys, so a failed read neither replaced it nor wrote other
        // profiles.
        profiles.setValue(QStringLiteral("userPicture/3"), QVariantList(512, 7));
        b.view()->syncFW();
        QCOMPARE(profiles.settings(2)->allKeys(), QStringList{"userPicture/3"});
        QCOMPARE(profiles.value(QStringLiteral("userPicture/3")).toList().value(511).toInt(), 7);
        QVERIFY(profiles.settings(0)->allKeys().isEmpty());
        QVERIFY(profiles.settings(1)->allKeys().isEmpty());
    }

    // The scene's drag area reports offsets from the press point: x first, then y.
    void dragMovesTheWindow() {
        Bridge b;
        b.window.move(100, 50);
        // Each offset is added to the window's current position, one axis per call: (100, 50) plus
        // x 30 is (130, 50), then y -20 gives (130, 30).
        b.controller->onXChanged(30);
        QCOMPARE(b.window.pos(), QPoint(130, 50));
        b.controller->onYChanged(-20);
        QCOMPARE(b.window.pos(), QPoint(130, 30));
    }

    // setBusy runs the scene's setProtectUI before it returns.
    void setBusyLocksTheSceneAtOnce() {
        Bridge b;
        b.controller->setBusy(60'000);
        QVERIFY(!b.view()->isEnabled());
        // Without an argument setBusy still leaves the view locked when it returns; it unlocks
        // later from the event loop, within QTRY_VERIFY's default five seconds.
        b.controller->setBusy();
        QVERIFY(!b.view()->isEnabled());
        QTRY_VERIFY(b.view()->isEnabled());
    }

    void minimizeClosesTheWindow() {
        Bridge b;
        QWidget other;  // keeps the application alive
        b.window.show();
        QVERIFY(b.window.isVisible());
        // onMinimize hides the window rather than leaving it visible.
        b.controller->onMinimize();
        QVERIFY(!b.window.isVisible());
    }

    // Each call is one word and an optional number: "play N" asks for sound N, "off" switches
    // audio off, "background" starts the background directly, "clear" clears all, "end N" reports
    // player N finished. Index 0 is the looping 00.mp3, the others play a .wav once, and every
    // play clears its player first.
    void soundRequests_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("click") << QStringList{"play 4"} << QStringList{"4 clear", "4 play 04.wav"};
        QTest::newRow("click twice restarts it")
            << QStringList{"play 4", "play 4"}
            << QStringList{"4 clear", "4 play 04.wav", "4 clear", "4 play 04.wav"};
        QTest::newRow("background loops")
            << QStringList{"play 0"} << QStringList{"0 clear", "0 play 00.mp3 loop"};
        // Indexes past the last player reach no player at all, not even a clear.
        QTest::newRow("out of range") << QStringList{"play 5", "play 255"} << QStringList{};
        QTest::newRow("switched off")
            << QStringList{"off", "play 0", "play 1", "play 2", "play 3", "play 4"}
            << QStringList{};
        QTest::newRow("off leaves the background playing")
            << QStringList{"play 0", "off"} << QStringList{"0 clear", "0 play 00.mp3 loop"};
        QTest::newRow("background ignores the switch")
            << QStringList{"off", "background"} << QStringList{"0 clear", "0 play 00.mp3 loop"};
        // When the start-up sound on player 1 finishes, the background starts on player 0.
        QTest::newRow("start-up sound hands over to the background")
            << QStringList{"play 1", "end 1"}
            << QStringList{"1 clear", "1 play 01.wav", "0 clear", "0 play 00.mp3 loop"};
        // Only players already made are cleared, in index order: 0 then 3, not 1, 2 or 4.
        QTest::newRow("clear stops what exists")
            << QStringList{"play 0", "play 3", "clear"}
            << QStringList{"0 clear", "0 play 00.mp3 loop", "3 clear", "3 play 03.wav", "0 clear",
                           "3 clear"};
    }
    void soundRequests() {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, expected);
        Bridge b;
        PlayerLog log;
        b.view()->setSoundPlayers(recording(log));
        for (const QString& call : calls) {
            const QStringList w = call.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("play"))
                b.view()->playMedia_Index(static_cast<uchar>(w[1].toInt()));
            else if (w[0] == QLatin1String("off"))
                b.view()->setEnableAudio(false);
            else if (w[0] == QLatin1String("background"))
                b.view()->sounds().playBackground();
            else if (w[0] == QLatin1String("clear"))
                b.view()->clearAllMedia();
            else if (w[0] == QLatin1String("end"))
                log.players[static_cast<size_t>(w[1].toInt())]->onFinished();
        }
        // The whole log is compared, so the order of clears and plays across players matters.
        QCOMPARE(log.lines, expected);
    }

    // Nothing is made until a sound is asked for, and only the players asked for.
    void playersAreMadeWhenFirstNeeded() {
        Bridge b;
        PlayerLog log;
        b.view()->setSoundPlayers(recording(log));
        // Clearing before any sound makes no player.
        b.view()->clearAllMedia();
        QCOMPARE(log.made, 0);
        b.view()->playMedia_Index(2);
        QCOMPARE(log.made, 1);
    }

    // The media framework is mapped by the first sound, not before: start-up does not pay for
    // it. And the real players on a machine that may have no audio device: no crash, no error
    // box.
    void multimediaPlayersLoadWithTheFirstSound() {
        // Reads the process's memory map from /proc, so it only works on Linux.
        const auto mediaMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
        };
        Bridge b;
        QVERIFY(!mediaMapped());
        // A media folder that does not exist: playing must neither crash nor show an error box.
        Sounds sounds(QStringLiteral("/nonexistent/media"), Sounds::multimediaPlayers(false));
        sounds.clearAll();
        QVERIFY(!mediaMapped());
        sounds.playIndex(4);
        QVERIFY(mediaMapped());
        sounds.playIndex(0);
        sounds.clearAll();
    }

    // A machine where nothing could be heard never loads the media framework for a sound.
    void mayHaveOutput_data() {
        // ROOT in an environment value becomes the temporary root folder, and each listed file is
        // created empty under that root; Sounds::mayHaveOutput looks up run/ and dev/ under the
        // root it is given. In ALSA names a pcm node ending in p plays and one ending in c
        // captures, so only the first row with dev/snd counts as output.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("expected");
        // The user's own server sits under run/user/UID when XDG_RUNTIME_DIR is unset.
        const QString uid = QString::number(getuid());
        QTest::newRow("nothing") << QStringList{} << QStringList{} << false;
        QTest::newRow("a server named")
            << QStringList{"PULSE_SERVER=tcp:studio"} << QStringList{} << true;
        QTest::newRow("the user's server")
            << QStringList{"XDG_RUNTIME_DIR=ROOT/xdg"} << QStringList{"xdg/pulse/native"} << true;
        QTest::newRow("a runtime folder of its own")
            << QStringList{"PULSE_RUNTIME_PATH=ROOT/rt"} << QStringList{"rt/native"} << true;
        QTest::newRow("the user's server, no XDG_RUNTIME_DIR")
            << QStringList{} << QStringList{"run/user/" + uid + "/pulse/native"} << true;
        QTest::newRow("the system's server")
            << QStringList{} << QStringList{"run/pulse/native"} << true;
        QTest::newRow("a sound card") << QStringList{} << QStringList{"dev/snd/pcmC0D0p"} << true;
        QTest::newRow("a microphone only")
            << QStringList{} << QStringList{"dev/snd/pcmC0D0c", "dev/snd/controlC0"} << false;
        QTest::newRow("a runtime folder without a server")
            << QStringList{"XDG_RUNTIME_DIR=ROOT/xdg"} << QStringList{"xdg/bus"} << false;
    }
    void mayHaveOutput() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, files);
        QFETCH(bool, expected);
        QTemporaryDir root;
        // Starts empty, so the real environment of the test run does not affect the result.
        QProcessEnvironment env;
        for (const QString& entry : environment) {
            // Splits at the first '=', so a value may itself contain '='.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            env.insert(entry.left(eq),
                       entry.mid(eq + 1).replace(QLatin1String("ROOT"), root.path()));
        }
        for (const QString& file : files) {
            const QString path = root.filePath(file);
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile f(path);
            // Opening for writing creates the file; only its existence matters.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Sounds::mayHaveOutput(env, root.path()), expected);
    }
};

QTEST_MAIN(TestBridge)
#include "tst_bridge.moc"
