#pragma once

#include <QByteArray>
#include <QVector>

// The program's sounds, synthesised: four short effects and a background track whose last
// sample runs on into its first, so it loops without a seam.
namespace SoundSynth {

constexpr int kSampleRate = 44100;

// Mono samples in -1..1.
QVector<float> startUp();                         // 01: rising chime when the window opens
QVector<float> pageChange();                      // 02: soft swish for page and menu changes
QVector<float> linkClick();                       // 03: two-tone blip for the web link
QVector<float> buttonClick();                     // 04: short tick for buttons
QVector<float> backgroundLoop(int seconds = 16);  // 00: ambient loop

// A 16-bit PCM mono WAV file of the samples.
QByteArray toWav(const QVector<float>& samples, int sampleRate = kSampleRate);

}  // namespace SoundSynth
