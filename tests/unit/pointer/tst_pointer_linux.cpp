// The Linux pointer settings: the mapping onto the X server's pointer control, the control
// read back from the X server in DISPLAY after a set, and GNOME's mouse schema in GSettings'
// in-memory store.
#include <QtTest>
#include <cmath>

#include "GnomeMouseSettings.h"
#include "LinuxPointerSettings.h"
#include "X11Pointer.h"

using Result = PointerSettings::Result;

namespace {
// Puts the server's pointer control back as it was, whatever the test did.
class CoreRestorer {
public:
    // Reads the current control into original_ and records in saved_ whether the read worked, so a
    // failed read never leads to writing an unread value back.
    explicit CoreRestorer(X11Pointer& x) : x_(x) { saved_ = x_.readCore(original_); }
    // Runs at scope exit, also when a failing QVERIFY or QCOMPARE returns early from the slot;
    // only a control that was actually read is written back.
    ~CoreRestorer() {
        if (saved_)
            x_.writeCore(original_);
    }

private:
    // A reference: the X11Pointer must outlive the restorer, which x11ReadBackAfterSet keeps by
    // declaring probe before restore.
    X11Pointer& x_;
    CorePointerControl original_;
    bool saved_ = false;
};
}  // namespace

class TestPointerLinux : public QObject {
    Q_OBJECT
private slots:
    // Puts GSettings on its in-memory backend before any slot opens GIO, so gnomeSchema's writes
    // never reach the desktop's real mouse settings.
    void initTestCase() { qputenv("GSETTINGS_BACKEND", "memory"); }

    void coreControlStandsForSpeedAndAcceleration() {
        // Fixed values for a few speeds; the loop below then checks that coreSpeed and
        // coreAcceleration recover both inputs for every speed 1..20 in both acceleration states.
        QCOMPARE(corePointerFor(10, true), (CorePointerControl{2, 1, 4}));  // the server's default
        QCOMPARE(corePointerFor(10, false), (CorePointerControl{1, 1, 1}));
        QCOMPARE(corePointerFor(5, false), (CorePointerControl{1, 2, 1}));
        QCOMPARE(corePointerFor(20, true), (CorePointerControl{3, 1, 4}));
        for (unsigned speed = 1; speed <= 20; ++speed) {
            for (bool on : {true, false}) {
                const CorePointerControl c = corePointerFor(speed, on);
                QCOMPARE(coreSpeed(c), speed);
                QCOMPARE(coreAcceleration(c), on);
            }
        }
        // The shown values fit (speed − 10) / 10: 1 gives −0.9, 10 gives 0, 20 gives 1.0, and
        // gnomeSchema's 15 gives 0.5.
        QCOMPARE(libinputSpeedFor(1), -0.9);
        QCOMPARE(libinputSpeedFor(10), 0.0);
        QCOMPARE(libinputSpeedFor(20), 1.0);
    }

    void x11ReadBackAfterSet() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server in DISPLAY");
        // probe is a connection of its own, apart from the one handed to settings, so each check
        // reads what the server holds and not what settings remembers.
        auto probe = X11Pointer::open();
        QVERIFY(probe);
        // Writing the core control where libinput drives the pointer would change the real mice,
        // so the test stops here.
        if (probe->hasLibinput())
            QSKIP("this X server drives real mice through libinput; not changing them");
        CoreRestorer restore(*probe);
        // Starts from speed 10 with acceleration, so the results below do not depend on what the
        // server held before.
        probe->writeCore(corePointerFor(10, true));

        LinuxPointerSettings settings(X11Pointer::open(), nullptr);
        CorePointerControl c;
        // Changing only the speed leaves acceleration on, as written just above.
        QCOMPARE(settings.setMouseSpeed(14), Result::Applied);
        QVERIFY(probe->readCore(c));
        QCOMPARE(coreSpeed(c), 14u);
        QVERIFY(coreAcceleration(c));

        QCOMPARE(settings.setAcceleration(false), Result::Applied);
        QVERIFY(probe->readCore(c));
        QCOMPARE(c, corePointerFor(14, false));
        bool on = true;
        QCOMPARE(settings.acceleration(on), Result::Applied);
        QVERIFY(!on);

        QCOMPARE(settings.setMouseSpeed(3), Result::Applied);
        QVERIFY(probe->readCore(c));
        QCOMPARE(c, corePointerFor(3, false));  // the speed keeps acceleration as it was
        QCOMPARE(settings.setAcceleration(true), Result::Applied);
        QVERIFY(probe->readCore(c));
        QCOMPARE(c, corePointerFor(3, true));

        // Windows refuses speeds outside 1..20; so do we, leaving the server as it was.
        QCOMPARE(settings.setMouseSpeed(0), Result::Failed);
        QCOMPARE(settings.setMouseSpeed(22), Result::Failed);
        // The two refused speeds must not have touched the server: it still holds speed 3 with
        // acceleration.
        QVERIFY(probe->readCore(c));
        QCOMPARE(c, corePointerFor(3, true));
        // X has no global wheel lines or double-click time.
        QCOMPARE(settings.setWheelScrollLines(3), Result::Unsupported);
        QCOMPARE(settings.setDoubleClickTime(550), Result::Unsupported);
    }

    void gnomeSchema() {
        // GIO is opened by the first look at GNOME's settings, not linked in at start.
        const auto gioMapped = [] {
            // Lists the files mapped into this process; the lambda is true once the GIO library
            // shows up there.
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgio-2.0");
        };
        // Holds only while nothing earlier in this process has opened GSettings; initTestCase only
        // sets an environment variable.
        QVERIFY(!gioMapped());
        auto gnome = GnomeMouseSettings::open();
        // Checked before the skip: opening loads GIO even when the schema turns out to be missing.
        QVERIFY(gioMapped());
        if (!gnome)
            QSKIP("GNOME's mouse schema is not installed");
        LinuxPointerSettings settings(nullptr, std::move(gnome));
        // A second handle on the same in-memory store, used to read back what settings wrote.
        auto readBack = GnomeMouseSettings::open();

        QCOMPARE(settings.setMouseSpeed(15), Result::Applied);
        // The speed is a double, so it is compared within 1e-9.
        QVERIFY(std::abs(readBack->speed() - 0.5) < 1e-9);
        QCOMPARE(settings.setDoubleClickTime(550), Result::Applied);
        QCOMPARE(readBack->doubleClick(), 550);
        // In unsigned arithmetic 900 − 1050 wraps round to a value near the top of the range, and
        // the stored time is clamped to 5000.
        QCOMPARE(settings.setDoubleClickTime(900u - 70u * 15u), Result::Applied);  // wrapped
        QCOMPARE(readBack->doubleClick(), 5000);  // Windows' ceiling
        QCOMPARE(settings.setAcceleration(false), Result::Applied);
        QVERIFY(!readBack->adaptive());
        bool on = true;
        QCOMPARE(settings.acceleration(on), Result::Applied);
        QVERIFY(!on);
        QCOMPARE(settings.setAcceleration(true), Result::Applied);
        QVERIFY(readBack->adaptive());
        QCOMPARE(settings.setWheelScrollLines(3), Result::Unsupported);
    }

    void sessionDetection_data() {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("gnome");
        QTest::newRow("GNOME") << QByteArray("GNOME") << true;
        QTest::newRow("Ubuntu's GNOME") << QByteArray("ubuntu:GNOME") << true;
        QTest::newRow("GNOME Classic") << QByteArray("GNOME-Classic:GNOME") << true;
        QTest::newRow("KDE") << QByteArray("KDE") << false;
        // The rows show that a whole colon-separated entry must be GNOME; a name that merely
        // contains it does not count.
        QTest::newRow("name inside another") << QByteArray("NOTGNOME") << false;
        QTest::newRow("unset") << QByteArray() << false;
    }
    void sessionDetection() {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, gnome);
        // A null byte array is passed as a null pointer, the unset case, which must read as no
        // GNOME session.
        QCOMPARE(
            GnomeMouseSettings::isGnomeSession(desktop.isNull() ? nullptr : desktop.constData()),
            gnome);
    }

    void nothingToTalkTo() {
        // With neither backend, every call, the read of acceleration included, reports
        // Unsupported.
        LinuxPointerSettings settings(nullptr, nullptr);
        bool on = true;
        QCOMPARE(settings.setMouseSpeed(10), Result::Unsupported);
        QCOMPARE(settings.setAcceleration(true), Result::Unsupported);
        QCOMPARE(settings.acceleration(on), Result::Unsupported);
        QCOMPARE(settings.setDoubleClickTime(500), Result::Unsupported);
    }
};

// Runs the slots with a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestPointerLinux)
#include "tst_pointer_linux.moc"
