// The page operations through the slots the scene calls, under every fault of the simulated
// mouse, with seeded arguments: no slot waits past its bound, the command lock is released
// and no handle left open, a read that failed leaves the profile files as they were, and a
// replugged mouse works again.
#include <QDir>
#include <QMetaMethod>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeDialogs.h"
#include "FaultList.h"
#include "Harness.h"
#include "LinkFixture.h"
#include "MacroLibrary.h"
#include "PointerSettings.h"
#include "ProfileStore.h"
#include "RecordingPointer.h"
#include "myQQuickView.h"

namespace {

const QStringList kFaults = {"late=30",     "late=250", "missing=1",  "short",    "badsum",
                             "code=999999", "unplug",   "failreport", "failopen", "gone"};

// Seeded arguments of the right type, in the ranges the pages use.
QVariant argumentFor(const QByteArray& type, const QByteArray& name, harness::Random& r) {
    if (type == "uchar") {
        if (name == "macroId")
            return QVariant::fromValue<uchar>(static_cast<uchar>(r.between(1, 12)));
        if (name == "index" || name == "type")
            return QVariant::fromValue<uchar>(static_cast<uchar>(r.below(3)));
        return QVariant::fromValue<uchar>(r.byte());
    }
    if (type == "int")
        return name == "slot" ? r.between(1, 12) : r.below(10);  // a macro slot: 1 ... 12
    if (type == "QString")                                       // a macro's name
        return QStringLiteral("Macro. 001");
    if (type == "QVariant")
        return name == "name" ? QVariant(QStringLiteral("Macro. 001")) : QVariant(r.between(1, 12));
    if (type == "QVariantMap")  // the press-gun command's values
        return QVariantMap{
            {QStringLiteral("xOffset"), int(r.byte())},   {QStringLiteral("yOffset"), r.below(128)},
            {QStringLiteral("times"), r.below(128)},      {QStringLiteral("enable"), r.chance(50)},
            {QStringLiteral("cursorBack"), r.chance(50)}, {QStringLiteral("slot"), r.below(3)}};
    if (type == "QVariantList") {
        int size = r.below(9);
        for (const auto& [prefix, n] : {std::pair{"src8", 8},
                                        {"valueForIndex", 8},
                                        {"src24", 24},
                                        {"src64", 64},
                                        {"src512", 512},
                                        {"src21", 21}})
            if (name == prefix)
                size = n;
        QVariantList list;
        for (int i = 0; i < size; ++i)
            list << int(r.byte());
        return list;
    }
    return {};
}

bool readsTheDevice(const QByteArray& slot) {
    return slot.startsWith("ui_8") || slot.startsWith("ui_9") || slot == "syncFW";
}

}  // namespace

class TestPageFaults : public QObject {
    Q_OBJECT

    static QByteArray profiles(const QString& modules) {
        QByteArray all;
        for (int i = 1; i <= ProfileStore::kProfileCount; ++i) {
            QFile f(modules + QStringLiteral("/setting/p%1.bin").arg(i));
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
            all += '|';
        }
        return all;
    }

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void pageSlotsUnderFaults() {
        QTemporaryDir modules;
        Link link;
        link.hid->setBulkReadTimeout(150);
        FakeDialogs dialogs;
        QStringList pointerCalls;
        myQQuickView view(dialogs, link.hid.get(), modules.path());
        view.setPointerSettings(std::make_unique<RecordingPointer>(&pointerCalls));
        QCOMPARE(view.macros().createMacroIni().toString(), QStringLiteral("Macro. 001"));

        // The device slots, and the sends of the page objects that took over slots of theirs.
        std::vector<std::pair<QObject*, QMetaMethod>> pageSlots;
        const QMetaObject* mo = view.metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Slot &&
                (m.name().startsWith("ui_") || m.name() == "syncFW"))
                pageSlots.emplace_back(&view, m);
        }
        // The device slots the scene still calls (the profile and the start-up read), and the
        // key page's Apply, the press-gun command and a macro's download on their objects.
        for (const auto& [page, method] :
             {std::pair{view.buttons(), "apply()"}, std::pair{view.pressGun(), "send(QVariantMap)"},
              std::pair{view.macroPage(), "download(int,QString)"}})
            pageSlots.emplace_back(
                page, page->metaObject()->method(page->metaObject()->indexOfMethod(method)));
        QVERIFY2(pageSlots.size() >= 5, qPrintable(QString::number(pageSlots.size())));

        harness::Random r(harness::seed(15005));
        int injected = 0, hangs = 0, locksLeft = 0, profilesTouched = 0, replugFailures = 0;
        qint64 longest = 0;
        const int perFault = harness::scaled(6);
        for (const QString& fault : kFaults) {
            for (int n = 0; n < perFault; ++n) {
                const auto& entry = pageSlots[static_cast<size_t>(r.below(int(pageSlots.size())))];
                QObject* target = entry.first;
                const QMetaMethod& m = entry.second;
                QString text = fault;
                if (fault == QLatin1String("unplug") || fault == QLatin1String("failreport"))
                    text += QLatin1Char('=') + QString::number(r.between(1, 4));
                VirtualDevice::Faults f;
                QVERIFY(FaultList::parse(text, &f, nullptr));
                // Now and then the keyboard's row, which has no device behind it here; always
                // for syncFW, which reads only there.
                const bool keyboard = m.name() == "syncFW" || r.chance(15);
                if (keyboard) {
                    link.hid->swichCurDevice(0);
                    link.hid->stopWatch();  // its handle is the watcher's, not a leak
                }
                view.profiles().sync();
                const QByteArray before = profiles(modules.path());
                link.dev->setFaults(f);
                ++injected;

                QVariantList args;
                for (int a = 0; a < m.parameterCount(); ++a)
                    args << argumentFor(m.parameterTypeName(a), m.parameterNames().at(a), r);
                QVariant result(QMetaType(m.returnType() == QMetaType::Void ? QMetaType::UnknownType
                                                                            : m.returnType()));
                const harness::Timed t = harness::watch(
                    8000,
                    [&] {
                        // The type names must outlive the call: each argument only points at one.
                        QByteArray types[6];
                        QGenericArgument g[6];
                        for (int a = 0; a < args.size() && a < 6; ++a) {
                            types[a] = m.parameterTypeName(a);
                            g[a] = QGenericArgument(types[a].constData(), args[a].constData());
                        }
                        if (m.returnType() == QMetaType::Void)
                            m.invoke(target, Qt::DirectConnection, g[0], g[1], g[2], g[3], g[4],
                                     g[5]);
                        else
                            m.invoke(target, Qt::DirectConnection,
                                     QGenericReturnArgument(m.typeName(), result.data()), g[0],
                                     g[1], g[2], g[3], g[4], g[5]);
                        link.hid->waitIdle(8000);
                    },
                    [&] {
                        VirtualDevice::Faults gone;
                        gone.disappeared = true;
                        link.dev->setFaults(gone);
                    });
                longest = std::max(longest, t.ms);
                hangs += t.hung;
                if (!link.hid->cmdDone.load() || link.bus->openHandles() != 0) {
                    ++locksLeft;
                    qWarning("lock or handle left: %s under %s", m.name().constData(),
                             qPrintable(text));
                }
                view.profiles().sync();
                // The slots that read keep only what the device answered; here none of their
                // reads can answer, so none of them may change a profile.
                if (readsTheDevice(m.name()) && profiles(modules.path()) != before) {
                    ++profilesTouched;
                    qWarning("a failed read changed a profile: %s under %s", m.name().constData(),
                             qPrintable(text));
                }
                // Replug, and back to the mouse.
                link.dev->setFaults({});
                link.hid->readDeviceTable();
                if (keyboard) {
                    link.hid->swichCurDevice(1);
                    link.hid->stopWatch();
                } else if (!link.hid->chkDeviceIsEnCode())
                    ++replugFailures;
            }
        }
        harness::summary(
            QStringLiteral("page slots under faults"),
            {QStringLiteral("faults injected %1").arg(injected),
             QStringLiteral("longest wait %1 ms").arg(longest),
             QStringLiteral("hangs %1").arg(hangs), QStringLiteral("locks left %1").arg(locksLeft),
             QStringLiteral("profiles changed by failed reads %1").arg(profilesTouched),
             QStringLiteral("replug failures %1").arg(replugFailures)});
        QCOMPARE(hangs, 0);
        QCOMPARE(locksLeft, 0);
        QCOMPARE(profilesTouched, 0);
        QCOMPARE(replugFailures, 0);
    }
};

QTEST_MAIN(TestPageFaults)
#include "tst_page_faults.moc"
