// The device slots of ui_View called the way the scene calls them, from QML with JavaScript
// numbers and arrays, against the simulated mouse: every slot the pages name exists, and each
// group reaches the device, the profile, the dialogs and the desktop's pointer settings.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "DialogService.h"
#include "LinkFixture.h"
#include "PointerSettings.h"
#include "ProfileStore.h"
#include "RecordingPointer.h"
#include "myQQuickView.h"

namespace {
struct AnsweringDialogs final : DialogService {
    QStringList asked;
    bool answer = true;
    void warning(const QString& title, const QString&) override { asked << title; }
    bool question(const QString& title, const QString&) override {
        asked << title;
        return answer;
    }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// The shipped factory profile in a fresh data folder.
bool copyShippedFactory(const QString& modules) {
    return QDir(modules).mkpath(QStringLiteral("setting")) &&
           QFile::copy(QStringLiteral(X7_SHIPPED_FACTORY_PROFILE),
                       modules + QStringLiteral("/setting/pD.bin"));
}

struct Page {
    QTemporaryDir modules;
    Link link;
    AnsweringDialogs dialogs;
    QStringList pointerCalls;
    bool shippedFactory = false;
    myQQuickView view{dialogs, link.hid.get(), modules.path()};

    explicit Page(bool withShippedFactory = false)
        : shippedFactory(withShippedFactory && copyShippedFactory(modules.path())) {
        view.setPointerSettings(std::make_unique<RecordingPointer>(&pointerCalls));
        view.rootContext()->setContextProperty(QStringLiteral("ui_View"), &view);
    }
    // Runs JavaScript in the scene's context, as the pages do; answers its last value.
    QVariant run(const QString& script) {
        QQmlComponent c(view.engine());
        c.setData(("import QtQuick\nItem { function run() { return " + script + "; } }").toUtf8(),
                  QUrl());
        std::unique_ptr<QObject> item(c.create(view.rootContext()));
        if (!item) {
            qWarning() << c.errors();
            return {};
        }
        QVariant result;
        QMetaObject::invokeMethod(item.get(), "run", Q_RETURN_ARG(QVariant, result));
        return result;
    }
};
}  // namespace

class TestPageSlots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void everySlotThePagesNameExists() {
        const QStringList names = {"getSensorType",
                                   "chkIsLogoLedWork",
                                   "ui_0BH_SetCurrentDPIStage",
                                   "ui_8BH_GetCurrentDPIStage",
                                   "ui_11H_SetDPISet",
                                   "ui_91H_GetDPISet",
                                   "ui_91H_SyncDPI",
                                   "ui_0DH_SetRGBLedEffect",
                                   "ui_8DH_GetRGBLedEffect",
                                   "ui_10H_SetLED8StageColor",
                                   "ui_90H_GetLED8StageColor",
                                   "ui_12H_SetKeyMatrix",
                                   "ui_92H_GetKeyMatrix",
                                   "ui_93H_GetMacroKey",
                                   "getMsgAns_FoolProofing",
                                   "ui_01H_SetReportRate",
                                   "ui_02H_SetCurrentProfile",
                                   "ui_81H_GetReportRate",
                                   "ui_82H_GetCurrentProfile",
                                   "ui_03H_SetKeyboardoption",
                                   "ui_04H_SetButtonSensitivity",
                                   "ui_07H_SetControlIndicatorLight",
                                   "ui_08H_SetLEDType",
                                   "ui_09H_SetKeyboardMode",
                                   "ui_0DH_SetKeyMatrix",
                                   "ui_0EH_SetKeyOnOff",
                                   "ui_12H_SetUserPicture",
                                   "ui_13H_SetRecoveryData",
                                   "ui_14H_SetColor",
                                   "ui_80H_GetFWVersion",
                                   "ui_83H_GetKeyboardoption",
                                   "ui_84H_GetButtonSensitivity",
                                   "ui_88H_GetLEDType",
                                   "ui_89H_GetKeyboardMode",
                                   "ui_8DH_GetKeyMatrix",
                                   "ui_8EH_GetKeyOnOff",
                                   "ui_91H_GetMacroKey",
                                   "ui_92H_GetUserPicture",
                                   "ui_94H_GetColor",
                                   "setScrollPinSwap",
                                   "setAcceleration",
                                   "setCursorSpeed",
                                   "setVerticalScrollLines",
                                   "setDoubleClickSpeed",
                                   "getScrollPinSwap",
                                   "getAcceleration",
                                   "getCursorSpeed",
                                   "getVerticalScrollLines",
                                   "getDoubleClickSpeed",
                                   "x7_0CH_SetPressGun"};
        QStringList registered;
        const QMetaObject* mo = &myQQuickView::staticMetaObject;
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
            if (mo->method(i).methodType() == QMetaMethod::Slot)
                registered << QString::fromLatin1(mo->method(i).name());
        for (const QString& name : names)
            QVERIFY2(registered.contains(name), qPrintable(name));
    }

    void mouseSlotsFromJavaScript() {
        Page p;
        p.run(
            "ui_View.ui_11H_SetDPISet(ui_View.ui_91H_SyncDPI(), [8, 16, 24, 32, 48, 64, 80, 96],"
            " [400, 800, 1200, 1600, 2400, 3200, 4000, 4800])");
        p.run("ui_View.ui_10H_SetLED8StageColor(1, [255, 0, 0])");
        p.run("ui_View.ui_0BH_SetCurrentDPIStage(3)");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("dpi_codes"), hex("08 10 18 20 30 40 50 60"));
        QCOMPARE(p.link.dev->reg("dpi_count"), Bytes{8});
        QCOMPARE(p.link.dev->reg("color/1").at(1), uint8_t(255));  // B, R, G
        QCOMPARE(p.run("ui_View.ui_91H_GetDPISet()[1]").toInt(), 800);
        QCOMPARE(p.run("ui_View.ui_8BH_GetCurrentDPIStage()").toInt(), 3);
        QCOMPARE(p.run("ui_View.ui_90H_GetLED8StageColor(1).length").toInt(), 3);
        QCOMPARE(p.run("ui_View.getSensorType()").toInt(), 0);
    }

    void sharedSlotsAndPressGun() {
        Page p;
        p.run("ui_View.ui_01H_SetReportRate(4)");
        p.run("ui_View.x7_0CH_SetPressGun(3, 5, 30, 1, 1, 2)");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("rate"), Bytes{4});
        QCOMPARE(p.link.dev->reg("sens/2"), hex("01 1E 03 05"));
        QCOMPARE(p.run("ui_View.ui_81H_GetReportRate()").toInt(), 4);
        p.run("ui_View.ui_02H_SetCurrentProfile(5)");
        QCOMPARE(p.view.profiles().currentProfile(), 5);
        QCOMPARE(p.run("ui_View.ui_81H_GetReportRate()").toInt(), 0);
    }

    void pointerSlots() {
        Page p;
        p.run("ui_View.setCursorSpeed(5)");
        p.run("ui_View.setVerticalScrollLines(2)");
        p.run("ui_View.setDoubleClickSpeed(5)");
        QCOMPARE(p.pointerCalls, QStringList({"speed 10", "lines 3", "double-click 550"}));
        QCOMPARE(p.run("ui_View.getCursorSpeed()").toUInt(), 5u);
        QCOMPARE(p.run("ui_View.getDoubleClickSpeed()").toUInt(), 5u);
        QVERIFY(p.run("ui_View.getAcceleration()").toBool());
        p.run("ui_View.setScrollPinSwap(true)");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("options").at(2), uint8_t(0x40));
        QVERIFY(p.run("ui_View.getScrollPinSwap()").toBool());
    }

    // A fresh data folder: every profile shows the shipped factory profile, and putting one on
    // the mouse sends those values, the desktop's pointer settings included.
    void aFreshFolderIsTheFactoryProfileEverywhere() {
        Page p(true);
        QVERIFY(p.shippedFactory);
        for (int i = 0; i < ProfileStore::kProfileCount; ++i) {
            p.run(QStringLiteral("ui_View.ui_02H_SetCurrentProfile(%1)").arg(i));
            QCOMPARE(p.run("ui_View.getCursorSpeed()").toUInt(), 5u);
            QCOMPARE(p.run("ui_View.getVerticalScrollLines()").toUInt(), 2u);
            QCOMPARE(p.run("ui_View.getDoubleClickSpeed()").toUInt(), 5u);
            QCOMPARE(p.run("ui_View.ui_8DH_GetRGBLedEffect()").toList().value(0).toInt(), 2);
        }
        QVERIFY(p.run("ui_View.applyProfile({})").toBool());
        QVERIFY(p.link.idle());
        QCOMPARE(p.pointerCalls, QStringList({"speed 10", "lines 3", "double-click 550"}));
        QCOMPARE(p.link.dev->reg("rate"), Bytes{2});
        QCOMPARE(p.link.dev->reg("stage"), Bytes{2});
        QCOMPARE(p.link.dev->reg("dpi_codes"), hex("02 04 06 08 80 80 80 80"));
        QVERIFY(!QFile::exists(p.modules.filePath(QStringLiteral("setting/p10.bin"))));
    }

    void foolProofingAsksTheUser() {
        Page p;
        p.dialogs.answer = false;
        QVERIFY(!p.run("ui_View.getMsgAns_FoolProofing()").toBool());
        p.dialogs.answer = true;
        QVERIFY(p.run("ui_View.getMsgAns_FoolProofing()").toBool());
        QCOMPARE(p.dialogs.asked, QStringList({"WARNING", "WARNING"}));
    }
};

QTEST_MAIN(TestPageSlots)
#include "tst_page_slots.moc"
