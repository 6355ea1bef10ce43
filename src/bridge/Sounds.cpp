#include "Sounds.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

#include "X7Log.h"

Sounds::Sounds(QString mediaDir, PlayerFactory factory)
    : mediaDir_(std::move(mediaDir)), factory_(std::move(factory)) {}

Sounds::~Sounds() = default;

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
    if (!enabled_ || index < 0 || index >= kPlayers)
        return;
    if (index == 0)
        return playBackground();
    SoundPlayer& p = player(index);
    p.clear();
    p.play(urlOf(index), false);
}

void Sounds::playBackground() {
    SoundPlayer& p = player(0);
    p.clear();
    p.play(urlOf(0), true);
}

void Sounds::clearAll() {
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
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/x7sound"));
    auto create = reinterpret_cast<CreatePlayer>(module.resolve("x7_create_sound_player"));
    if (!create)
        qCDebug(lcSound).noquote()
            << "sound: no media module; sounds stay off:" << module.errorString();
    return create;
}

}  // namespace

Sounds::PlayerFactory Sounds::multimediaPlayers() {
    return [](int) -> std::unique_ptr<SoundPlayer> {
        static const CreatePlayer create = loadMediaModule();
        SoundPlayer* player = create ? create() : nullptr;
        if (!player)
            return std::make_unique<SilentPlayer>();
        return std::unique_ptr<SoundPlayer>(player);
    };
}
