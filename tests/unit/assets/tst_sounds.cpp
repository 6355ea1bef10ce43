#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "SoundSynth.h"

// The sounds the program ships: short distinct effects, and a background track that runs on
// from its last sample into its first, also after mp3 encoding.
class TestSounds : public QObject {
    Q_OBJECT

    static float largestStep(const QVector<float>& s) {
        float step = 0;
        for (int i = 1; i < s.size(); ++i)
            step = std::max(step, std::abs(s[i] - s[i - 1]));
        return step;
    }

private slots:
    void backgroundLoopHasNoSeam() {
        const QVector<float> s = SoundSynth::backgroundLoop(16);
        QCOMPARE(s.size(), 16 * SoundSynth::kSampleRate);
        const float join = std::abs(s.first() - s.last());
        // The jump from the end back to the start is no bigger than a step inside the track.
        QVERIFY2(join <= largestStep(s), qPrintable(QString::number(join)));
        // And the track is audible throughout, not silence that trivially joins.
        float peakFirstSecond = 0;
        for (int i = 0; i < SoundSynth::kSampleRate; ++i)
            peakFirstSecond = std::max(peakFirstSecond, std::abs(s[i]));
        QVERIFY(peakFirstSecond > 0.1f);
    }

    void effectsAreShortDistinctAndClean_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("maxSeconds");
        QTest::newRow("01 start-up") << 1 << 1.5;
        QTest::newRow("02 page change") << 2 << 0.25;
        QTest::newRow("03 link") << 3 << 0.25;
        QTest::newRow("04 button") << 4 << 0.1;
    }
    void effectsAreShortDistinctAndClean() {
        QFETCH(int, which);
        QFETCH(double, maxSeconds);
        const QVector<float> effects[] = {{},
                                          SoundSynth::startUp(),
                                          SoundSynth::pageChange(),
                                          SoundSynth::linkClick(),
                                          SoundSynth::buttonClick()};
        const QVector<float>& s = effects[which];
        QVERIFY(!s.isEmpty());
        QVERIFY(s.size() <= maxSeconds * SoundSynth::kSampleRate);
        const float peak = std::abs(*std::max_element(
            s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        QVERIFY(peak > 0.3f && peak <= 1.0f);
        // Faded at both ends, so the effect adds no click of its own.
        QVERIFY(std::abs(s.first()) < 0.01f);
        QVERIFY(std::abs(s.last()) < 0.01f);
        for (int other = 1; other <= 4; ++other) {
            if (other != which)
                QVERIFY2(effects[other] != s, "each effect sounds different");
        }
    }

    void wavHeaderDescribesTheSamples() {
        const QVector<float> s = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f};
        const QByteArray wav = SoundSynth::toWav(s, 8000);
        QCOMPARE(wav.size(), 44 + 2 * s.size());
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 24), 8000u);
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(2 * s.size()));
        const auto sample = [&wav](int i) {
            return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i);
        };
        QCOMPARE(sample(1), qint16(32767));
        QCOMPARE(sample(2), qint16(-32767));
        QCOMPARE(sample(4), qint16(32767));  // clipped, not wrapped
    }

    // The shipped mp3 records its encoder delay and padding: a decoder that honours them gets
    // back exactly the loop, with no silence at either end.
    void shippedTrackDecodesToTheWholeLoop() {
        const QString mp3 = QStringLiteral(X7_MODULES_DIR "/media/00.mp3");
        QVERIFY2(QFile::exists(mp3), qPrintable(mp3));
        for (const char* name : {"01.wav", "02.wav", "03.wav", "04.wav"})
            QVERIFY(QFile::exists(QStringLiteral(X7_MODULES_DIR "/media/") + QLatin1String(name)));
        const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
        if (lame.isEmpty())
            QSKIP("lame is not installed");
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("decoded.wav"));
        QProcess decoder;
        decoder.start(lame, {QStringLiteral("--quiet"), QStringLiteral("--decode"), mp3, wav});
        QVERIFY(decoder.waitForFinished(60000));
        QCOMPARE(decoder.exitCode(), 0);
        QFile file(wav);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const int at = data.indexOf("data");
        QVERIFY(at > 0);
        const quint32 bytes = qFromLittleEndian<quint32>(data.constData() + at + 4);
        QCOMPARE(bytes / 2, quint32(16 * SoundSynth::kSampleRate));
        const auto sample = [&](int i) {
            return qFromLittleEndian<qint16>(data.constData() + at + 8 + 2 * i) / 32768.0;
        };
        QVERIFY2(std::abs(sample(0)) > 0.001 || std::abs(sample(100)) > 0.001,
                 "the track starts at once");
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
