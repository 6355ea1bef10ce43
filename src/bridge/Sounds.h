#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

// One player of a sound file.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts `source` from its beginning; `loop` repeats it until cleared.
    virtual void play(const QUrl& source, bool loop) = 0;
    // Stops and drops the source.
    virtual void clear() = 0;
    // Called when a source that does not loop has played to its end.
    std::function<void()> onFinished;
};

// The program's sound effects: five independent players, so a click never cuts the
// background track. Player k plays sound k of the media folder: 0 the looping background
// ("00.mp3"), 1 the start-up sound after which the background begins, 2 to 4 the clicks.
// One switch gates the scene's requests. Players are made on the first request that needs
// one, so start-up does not pay for the media framework.
class Sounds {
public:
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>(int index)>;

    // `mediaDir` holds 00.mp3 and 01.wav ... 04.wav.
    Sounds(QString mediaDir, PlayerFactory factory);
    ~Sounds();

    static constexpr int kPlayers = 5;
    static QString fileName(int index);

    void setEnableAudio(bool enabled) { enabled_ = enabled; }
    bool audioEnabled() const { return enabled_; }
    // Plays sound `index` (0 ... 4) when the switch is on; other numbers do nothing.
    void playIndex(int index);
    // (Re)starts the background track whatever the switch says.
    void playBackground();
    // Stops every player that exists; with player 0 cleared the background loop ends.
    void clearAll();

    // The QtMultimedia players of the program (GStreamer backend); a machine without an
    // audio output gets silent players and one debug line. Unless `probeFirst` is false, a
    // machine that cannot have an output (mayHaveOutput) gets them without loading the media
    // framework at all.
    static PlayerFactory multimediaPlayers(bool probeFirst = true);

    // Whether a sound could be heard here: on Linux a sound server to talk to (PulseAudio or
    // PipeWire's, named by PULSE_SERVER or found by its socket) or a sound card to start one on
    // (an ALSA playback device). `root` stands for "/" in the system paths. Elsewhere always.
    static bool mayHaveOutput(const QProcessEnvironment& environment,
                              const QString& root = QStringLiteral("/"));

private:
    SoundPlayer& player(int index);
    QUrl urlOf(int index) const;

    QString mediaDir_;
    PlayerFactory factory_;
    std::array<std::unique_ptr<SoundPlayer>, kPlayers> players_;
    bool enabled_ = true;
};
