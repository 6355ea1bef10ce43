/*
 * Synthesises each of the five sounds and writes it as a WAV file under OUTDIR/media, stopping
 * with exit code 1 at the first file that fails, or 2 on wrong arguments.
 */
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

#include "SoundSynth.h"

// Writes the five sounds into OUTDIR/media/: 01.wav ... 04.wav, and 00.wav for the encoder
// that turns it into 00.mp3. Usage: x7soundgen OUTDIR
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: x7soundgen OUTDIR\n";
        return 2;
    }
    const QDir dir(QDir(args[1]).filePath(QStringLiteral("media")));
    QDir().mkpath(dir.path());
    // The lambda wraps backgroundLoop because its default argument is not part of its type, so it
    // cannot convert to a no-argument function pointer on its own.
    const std::pair<const char*, QVector<float> (*)()> sounds[] = {
        {"01.wav", SoundSynth::startUp},
        {"02.wav", SoundSynth::pageChange},
        {"03.wav", SoundSynth::linkClick},
        {"04.wav", SoundSynth::buttonClick},
        {"00.wav", [] { return SoundSynth::backgroundLoop(); }}};
    for (const auto& [name, make] : sounds) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial WAV behind.
        QSaveFile out(dir.filePath(QLatin1String(name)));
        if (!out.open(QIODevice::WriteOnly) || out.write(SoundSynth::toWav(make())) < 0 ||
            !out.commit()) {
            err << "cannot write " << out.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}
