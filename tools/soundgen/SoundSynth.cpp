#include "SoundSynth.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace SoundSynth {
namespace {

constexpr double kTwoPi = 2 * M_PI;

QVector<float> silence(double seconds) {
    return QVector<float>(int(seconds * kSampleRate), 0.0f);
}

// Adds a sine partial with an attack / exponential decay envelope starting at `at` seconds.
void addTone(QVector<float>& out, double at, double freq, double amp, double attack, double decay,
             double glideTo = 0) {
    const int start = int(at * kSampleRate);
    double phase = 0;
    for (int i = start; i < out.size(); ++i) {
        const double t = double(i - start) / kSampleRate;
        const double env =
            (t < attack ? t / attack : 1.0) * std::exp(-(t - std::min(t, attack)) / decay);
        if (env < 1e-4 && t > attack)
            break;
        const double f =
            glideTo > 0 ? freq * std::pow(glideTo / freq, std::min(1.0, t / (decay * 3))) : freq;
        phase += kTwoPi * f / kSampleRate;
        out[i] += float(amp * env * std::sin(phase));
    }
}

// Deterministic noise, so every build makes the same files.
struct Noise {
    quint32 state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(0xFFFFFFFFu) * 2.0f - 1.0f;
    }
};

void normalise(QVector<float>& s, float peak) {
    float max = 0;
    for (float v : s)
        max = std::max(max, std::abs(v));
    if (max <= 0)
        return;
    for (float& v : s)
        v = v * peak / max;
}

// Short fades at both ends so an effect never starts or stops with a click of its own.
void fadeEnds(QVector<float>& s, double inSeconds, double outSeconds) {
    const int in = std::min<int>(s.size(), int(inSeconds * kSampleRate));
    const int out = std::min<int>(s.size(), int(outSeconds * kSampleRate));
    for (int i = 0; i < in; ++i)
        s[i] *= float(i) / in;
    for (int i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= float(i) / out;
}

}  // namespace

QVector<float> startUp() {
    QVector<float> s = silence(1.2);
    // A rising sweep into a bright major chord.
    addTone(s, 0.0, 220, 0.35, 0.25, 0.12, 880);
    const double chord[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        addTone(s, 0.22 + i * 0.05, chord[i], 0.28, 0.01, 0.35);
    addTone(s, 0.22, 2093.0, 0.06, 0.005, 0.2);
    normalise(s, 0.7f);
    fadeEnds(s, 0.005, 0.05);
    return s;
}

QVector<float> pageChange() {
    QVector<float> s = silence(0.22);
    Noise noise;
    double low = 0;
    for (int i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double env = std::sin(M_PI * std::min(1.0, t / 0.2));
        // A one-pole filter whose cut-off rises then falls gives the swish its sweep.
        const double cut = 0.05 + 0.25 * std::sin(M_PI * std::min(1.0, t / 0.2));
        low += cut * (noise.next() - low);
        s[i] = float(low * env);
    }
    addTone(s, 0.02, 1318.5, 0.12, 0.005, 0.05);
    normalise(s, 0.5f);
    fadeEnds(s, 0.002, 0.02);
    return s;
}

QVector<float> linkClick() {
    QVector<float> s = silence(0.2);
    addTone(s, 0.0, 880, 0.5, 0.003, 0.04);
    addTone(s, 0.07, 1318.5, 0.5, 0.003, 0.05);
    normalise(s, 0.55f);
    fadeEnds(s, 0.001, 0.02);
    return s;
}

QVector<float> buttonClick() {
    QVector<float> s = silence(0.05);
    Noise noise;
    for (int i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        s[i] = float(noise.next() * std::exp(-t / 0.0015) * 0.6);
    }
    addTone(s, 0.0, 2400, 0.5, 0.0005, 0.008);
    addTone(s, 0.0, 1200, 0.25, 0.0005, 0.012);
    normalise(s, 0.55f);
    fadeEnds(s, 0.0003, 0.01);
    return s;
}

QVector<float> backgroundLoop(int seconds) {
    const int n = seconds * kSampleRate;
    QVector<float> s(n, 0.0f);
    // Every frequency and every envelope completes a whole number of cycles in the loop, so
    // the signal at sample n continues exactly as sample 0 does.
    auto loopFreq = [seconds](double hz) { return std::round(hz * seconds) / seconds; };
    const double chords[4][3] = {{110.0, 164.81, 261.63},  // A minor colour
                                 {87.31, 130.81, 220.0},   // F
                                 {98.0, 146.83, 246.94},   // G
                                 {82.41, 123.47, 196.0}};  // E minor
    const int chordCount = 4;
    const double phrase = double(seconds) / chordCount;
    for (int c = 0; c < chordCount; ++c) {
        for (double hz : chords[c]) {
            for (int octave = 0; octave < 2; ++octave) {
                const double f = loopFreq(hz * (octave ? 2.0 : 1.0));
                const double amp = octave ? 0.05 : 0.09;
                for (int i = 0; i < n; ++i) {
                    const double t = double(i) / kSampleRate;
                    // Raised-cosine window centred on this chord's phrase, wrapping around
                    // the loop, so neighbouring chords cross-fade.
                    double d = std::fmod(t - (c + 0.5) * phrase + seconds, double(seconds));
                    if (d > seconds / 2.0)
                        d -= seconds;
                    const double w =
                        std::abs(d) < phrase ? 0.5 * (1 + std::cos(M_PI * d / phrase)) : 0.0;
                    s[i] += float(amp * w * std::sin(kTwoPi * f * t));
                }
            }
        }
    }
    // A slow pulse: soft low thumps twice a second, which divides the loop exactly.
    const double kick = loopFreq(55.0);
    const int beat = kSampleRate / 2;
    for (int start = 0; start < n; start += beat) {
        for (int i = 0; i < beat && start + i < n; ++i) {
            const double t = double(i) / kSampleRate;
            s[start + i] += float(0.18 * std::exp(-t / 0.09) * std::sin(kTwoPi * kick * t));
        }
    }
    // A shimmer whose tremolo also divides the loop.
    const double shimmer = loopFreq(1318.5);
    const double tremolo = 1.0 / 2.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        s[i] += float(0.012 * (0.5 + 0.5 * std::sin(kTwoPi * tremolo * t)) *
                      std::sin(kTwoPi * shimmer * t));
    }
    normalise(s, 0.35f);
    return s;
}

QByteArray toWav(const QVector<float>& samples, int sampleRate) {
    QByteArray out;
    const quint32 dataBytes = quint32(samples.size()) * 2;
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(quint32(sampleRate));
    put32(quint32(sampleRate) * 2);
    put16(2);
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    for (float v : samples)
        put16(quint16(qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

}  // namespace SoundSynth
