// Two multi-command sequences (a profile load, an Apply) started together: while the first
// waits for the link it processes GUI events, and an event may start the second. On the wire
// each sequence stays whole: the second runs after the first, or is refused while the link is
// busy. Seeded: random sequence lengths, mixes of writes and reads, and start times.
#include <QTimer>
#include <QtTest>

#include "Harness.h"
#include "LinkFixture.h"

namespace {

// One step of a sequence, tagged so the wire log tells which sequence sent it: every
// command carries the sequence's tag in a parameter byte the device echoes nowhere else.
using Step = std::function<void(HidLink&, uint8_t tag)>;

std::vector<Step> steps() {
    return {
        [](HidLink& h, uint8_t tag) {
            MouseCommands(h).setLighting({tag, 0, 0});
        },
        [](HidLink& h, uint8_t tag) {
            MouseCommands(h).setLedInstruct(tag, {0, 0, 0});
        },
        [](HidLink& h, uint8_t tag) {
            MouseCommands(h).setDpiStages({tag, {tag, 0, 0, 0, 0, 0, 0, 0}});
        },
        [](HidLink& h, uint8_t tag) { MouseCommands(h).setKeyMatrix(tag, {tag}); },
        // Reads whose answers do not matter here, only where their frames go.
        [](HidLink& h, uint8_t tag) { (void)MouseCommands(h).readLedInstruct(tag); },
        [](HidLink& h, uint8_t tag) { (void)MouseCommands(h).readMacro(tag); },
    };
}

}  // namespace

class TestSequences : public QObject {
    Q_OBJECT

private slots:
    void twoSequencesNeverInterleave() {
        harness::Random rng(harness::seed(15003));
        const auto all = steps();
        const int rounds = harness::scaled(12);
        int interleaved = 0, refused = 0, after = 0, partial = 0;
        for (int round = 0; round < rounds; ++round) {
            Link link;
            std::vector<Step> first, second;
            for (int i = rng.between(2, 5); i > 0; --i)
                first.push_back(rng.pick(all));
            for (int i = rng.between(2, 5); i > 0; --i)
                second.push_back(rng.pick(all));
            // The second click arrives while the first sequence runs, at a random moment.
            bool started = false;
            QTimer::singleShot(rng.between(0, 150), [&] {
                started = true;
                for (const Step& s : second)
                    s(*link.hid, 2);
            });
            for (const Step& s : first)
                s(*link.hid, 1);
            QVERIFY(link.idle());
            // Let a second sequence that was not reached during the first run now.
            QTRY_VERIFY_WITH_TIMEOUT(started, 5000);
            QVERIFY(link.idle());

            // Tags in wire order, one per command report (P1 carries the tag or, for 12H,
            // the matrix index; 93H its macro id; all equal the tag).
            std::vector<int> tags;
            for (const Bytes& c : link.commands())
                tags.push_back(c[2]);
            std::vector<int> runs;  // tag of each run of equal tags
            for (int t : tags)
                if (runs.empty() || runs.back() != t)
                    runs.push_back(t);
            const auto count = [&](int t) { return std::count(tags.begin(), tags.end(), t); };
            if (runs.size() > 2)
                ++interleaved;
            else if (count(1) != static_cast<long>(first.size()))
                ++partial;
            else if (count(2) == 0)
                ++refused;
            else if (count(2) == static_cast<long>(second.size()))
                ++after;
            else
                ++partial;
            if (runs.size() > 2 || count(1) != static_cast<long>(first.size()))
                qWarning("round %d: wire order %s", round,
                         qPrintable(toHex(Bytes(tags.begin(), tags.end()))));
        }
        harness::summary(QStringLiteral("sequences"),
                         {QStringLiteral("sequence pairs %1").arg(rounds),
                          QStringLiteral("sequences interleaved %1").arg(interleaved),
                          QStringLiteral("cut short %1").arg(partial),
                          QStringLiteral("second refused %1").arg(refused),
                          QStringLiteral("second after the first %1").arg(after)});
        QCOMPARE(interleaved, 0);
        QCOMPARE(partial, 0);
    }

    // A sequence started once the first has returned is not refused: it runs whole after.
    void aSequenceAfterTheFirstRuns() {
        Link link;
        const auto all = steps();
        for (const Step& s : all)
            s(*link.hid, 1);
        QTimer::singleShot(0, [&] {
            for (const Step& s : all)
                s(*link.hid, 2);
        });
        QTRY_COMPARE_WITH_TIMEOUT(link.commands().size(), 2 * all.size(), 10000);
        QVERIFY(link.idle());
        std::vector<int> tags;
        for (const Bytes& c : link.commands())
            tags.push_back(c[2]);
        std::vector<int> expected(all.size(), 1);
        expected.insert(expected.end(), all.size(), 2);
        QCOMPARE(tags, expected);
    }
};

QTEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
