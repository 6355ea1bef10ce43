/*
 * Plays the program's five sounds through players that a factory makes on demand. It also supplies
 * a factory that loads the media module only when a sound could be heard. Sounds keeps one slot
 * per index; player() fills a slot on first use and ties player 1's end to the background loop.
 * The factory from multimediaPlayers probes the machine once per factory and loads the module once
 * per process. It falls back to a silent player, so that factory never hands player() an empty
 * slot.
 */
#include "Sounds.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>

#include "X7Log.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

Sounds::Sounds(QString mediaDir, PlayerFactory factory)
    : mediaDir_(std::move(mediaDir)), factory_(std::move(factory)) {}

Sounds::~Sounds() = default;

// Index 0 is the MP3 background; the others are two-digit WAV names, so 3 gives "03.wav".
QString Sounds::fileName(int index) {
    return index == 0 ? QStringLiteral("00.mp3")
                      : QStringLiteral("%1.wav").arg(index, 2, 10, QLatin1Char('0'));
}

QUrl Sounds::urlOf(int index) const {
    return QUrl::fromLocalFile(QDir(mediaDir_).absoluteFilePath(fileName(index)));
}

SoundPlayer& Sounds::player(int index) {
    auto& slot = players_[static_cast<size_t>(index)];
    if (!slot) {
        slot = factory_(index);
        // The start-up sound hands over to the background track when it ends.
        if (index == 1)
            slot->onFinished = [this] { playBackground(); };
    }
    return *slot;
}

void Sounds::playIndex(int index) {
    // An out-of-range index, or the switch being off, returns before any player is made.
    if (!enabled_ || index < 0 || index >= kPlayers)
        return;
    if (index == 0)
        return playBackground();
    SoundPlayer& p = player(index);
    // Cleared before play, so a sound that is still playing stops before the new one starts.
    p.clear();
    p.play(urlOf(index), false);
}

void Sounds::playBackground() {
    SoundPlayer& p = player(0);
    p.clear();
    p.play(urlOf(0), true);
}

void Sounds::clearAll() {
    // Empty slots are skipped, so clearing never creates a player and never loads the media
    // module.
    for (auto& p : players_)
        if (p)
            p->clear();
}

namespace {

class SilentPlayer final : public SoundPlayer {
public:
    void play(const QUrl&, bool) override {}
    void clear() override {}
};

using CreatePlayer = SoundPlayer* (*)();

// The media framework lives in a module of its own beside the executable, loaded by the first
// sound, so a start without sounds never maps it.
CreatePlayer loadMediaModule() {
    // QLibrary adds the platform's prefix and suffix to this base name. resolve() loads the
    // library when needed and returns null if the library or the symbol is missing.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/x7sound"));
    auto create = reinterpret_cast<CreatePlayer>(module.resolve("x7_create_sound_player"));
    if (!create)
        qCDebug(lcSound).noquote()
            << "sound: no media module; sounds stay off:" << module.errorString();
    return create;
}

}  // namespace

bool Sounds::mayHaveOutput(const QProcessEnvironment& environment, const QString& root) {
#ifdef Q_OS_LINUX
    // A named server counts as an output without any check that it answers.
    if (!environment.value(QStringLiteral("PULSE_SERVER")).isEmpty())
        return true;
    // Where the sound server's client library looks for its socket.
    QStringList sockets;
    const QString runtime = environment.value(QStringLiteral("PULSE_RUNTIME_PATH"));
    if (!runtime.isEmpty())
        sockets << runtime + QStringLiteral("/native");
    const QString userRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!userRuntime.isEmpty())
        sockets << userRuntime + QStringLiteral("/pulse/native");
    // `root` is put in front of each system path so a test can point at a prepared tree: root
    // "/tmp/t" checks "/tmp/t/run/pulse/native". The device listing below uses QDir::System
    // because device nodes are not regular files.
    const QDir system(root);
    sockets << system.filePath(QStringLiteral("run/user/%1/pulse/native").arg(getuid()))
            << system.filePath(QStringLiteral("run/pulse/native"))
            << system.filePath(QStringLiteral("var/run/pulse/native"));
    for (const QString& socket : sockets) {
        if (QFileInfo::exists(socket))
            return true;
    }
    // ALSA names playback devices pcmC<card>D<device>p.
    return !QDir(system.filePath(QStringLiteral("dev/snd")))
                .entryList({QStringLiteral("pcmC*p")}, QDir::System | QDir::Files)
                .isEmpty();
#else
    Q_UNUSED(environment);
    Q_UNUSED(root);
    return true;
#endif
}

Sounds::PlayerFactory Sounds::multimediaPlayers(bool probeFirst) {
    // Without an output nothing is heard: the media framework (its libraries and the sound
    // server's client, some megabytes) then stays unloaded.
    std::optional<bool> heard;
    // With probeFirst false the probe is skipped by presetting the answer.
    if (!probeFirst)
        heard = true;
    // Mutable, so the probe's answer is kept in this lambda's own copy of `heard` and the probe
    // runs at most once per factory.
    return [heard](int) mutable -> std::unique_ptr<SoundPlayer> {
        if (!heard) {
            heard = mayHaveOutput(QProcessEnvironment::systemEnvironment());
            if (!*heard)
                qCDebug(lcSound) << "sound: no sound server and no sound card; sounds stay off";
        }
        if (!*heard)
            return std::make_unique<SilentPlayer>();
        // Static, so the module is looked up once per process and shared by every factory, even
        // when the lookup failed.
        static const CreatePlayer create = loadMediaModule();
        SoundPlayer* player = create ? create() : nullptr;
        // A missing module, or a null from its create function, gives a silent player, so the
        // caller always gets an object.
        if (!player)
            return std::make_unique<SilentPlayer>();
        return std::unique_ptr<SoundPlayer>(player);
    };
}
