// The QtMultimedia players of the program, in a module loaded on the first sound request.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>

#include "Sounds.h"

namespace {
// The same category as the rest of the sound code; this module is loaded on its own.
Q_LOGGING_CATEGORY(lcSound, "x7.sound", QtInfoMsg)

class MultimediaPlayer final : public SoundPlayer {
public:
    MultimediaPlayer() {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && !looping_ && onFinished)
                                 onFinished();
                         });
        // A missing file or a failing sink leaves this player silent; the others go on.
        QObject::connect(&player_, &QMediaPlayer::errorOccurred,
                         [](QMediaPlayer::Error, const QString& text) {
                             qCDebug(lcSound).noquote() << "sound:" << text;
                         });
    }
    void play(const QUrl& source, bool loop) override {
        looping_ = loop;
        player_.setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        player_.setSource(source);
        player_.play();
    }
    void clear() override {
        player_.stop();
        player_.setSource(QUrl());
    }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
    bool looping_ = false;
};

}  // namespace

// A player, or null on a machine without an audio output (said once on the debug output).
extern "C" Q_DECL_EXPORT SoundPlayer* x7_create_sound_player() {
    static const bool haveOutput = [] {
        const bool any = !QMediaDevices::audioOutputs().isEmpty();
        if (!any)
            qCDebug(lcSound) << "sound: no audio output on this machine; sounds stay off";
        return any;
    }();
    return haveOutput ? new MultimediaPlayer : nullptr;
}
