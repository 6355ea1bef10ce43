/*
 * Plays the program's numbered sounds from one media folder, with one player per index made on
 * first use by a factory that either plays through QtMultimedia or, when the machine has no audio
 * output, stays silent. Index 0 is the looping background track. Index 1 plays once and hands over
 * to the background when it ends. Other indices play once. Every play first clears its player, so
 * a repeated sound starts again from the beginning.
 */
#include "Sounds.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QDir>
#include <QMediaDevices>
#include <QMediaPlayer>

Sounds::Sounds(QString mediaDir, PlayerFactory factory)
    : mediaDir_(std::move(mediaDir)), factory_(std::move(factory)) {}

Sounds::~Sounds() = default;

// Index 0 is the one MP3. The others are two-digit, zero-padded WAV names: 3 gives 03.wav and 12
// gives 12.wav.
QString Sounds::fileName(int index) {
    return index == 0 ? QStringLiteral("00.mp3")
                      : QStringLiteral("%1.wav").arg(index, 2, 10, QLatin1Char('0'));
}

QUrl Sounds::urlOf(int index) const {
    return QUrl::fromLocalFile(QDir(mediaDir_).absoluteFilePath(fileName(index)));
}

// A player is made on first use and then kept, so the finish callback is attached only once per
// player, at the moment it is made.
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
    // With sound disabled, or an index outside 0 to kPlayers-1, nothing happens. Index 0 is routed
    // to playBackground so that it loops.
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

class MultimediaPlayer final : public SoundPlayer {
public:
    MultimediaPlayer() {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged,
                         [this](QMediaPlayer::MediaStatus status) {
                             // The finish callback fires only for a non-looping play that reached
                             // its end, so the infinitely looping background track never triggers
                             // it.
                             if (status == QMediaPlayer::EndOfMedia && !looping_ && onFinished)
                                 onFinished();
                         });
        // A missing file or a failing sink leaves this player silent; the others go on.
        QObject::connect(&player_, &QMediaPlayer::errorOccurred,
                         [](QMediaPlayer::Error, const QString& text) {
                             qDebug().noquote() << "sound:" << text;
                         });
    }
    void play(const QUrl& source, bool loop) override {
        looping_ = loop;
        player_.setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        player_.setSource(source);
        player_.play();
    }
    void clear() override {
        // Dropping the source after stopping lets go of the file; the next play sets a new one.
        player_.stop();
        player_.setSource(QUrl());
    }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
    bool looping_ = false;
};

class SilentPlayer final : public SoundPlayer {
public:
    void play(const QUrl&, bool) override {}
    void clear() override {}
};

}  // namespace

Sounds::PlayerFactory Sounds::multimediaPlayers() {
    return [](int) -> std::unique_ptr<SoundPlayer> {
        // This is looked up once per process, when any factory from here makes its first player,
        // and later calls reuse the answer. An output that appears afterwards is not noticed.
        static const bool haveOutput = [] {
            const bool any = !QMediaDevices::audioOutputs().isEmpty();
            if (!any)
                qDebug() << "sound: no audio output on this machine; sounds stay off";
            return any;
        }();
        if (!haveOutput)
            return std::make_unique<SilentPlayer>();
        return std::make_unique<MultimediaPlayer>();
    };
}
