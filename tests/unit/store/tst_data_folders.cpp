// Where the data files live: the shipped modules/ folder, or the user's data folder seeded
// from it when the program is installed.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ApConfig.h"
#include "DataFolders.h"
#include "ProfileStore.h"

namespace {

void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A shipped modules/ folder: factory copies, the user files it seeds, and read-only data.
struct Shipped {
    QTemporaryDir program;
    QString modules = program.filePath(QStringLiteral("modules"));
    Shipped() {
        write(modules + "/setting/apConfig.bin", "[common]\nname=shipped\n");
        write(modules + "/setting/apConfigD.bin", "[common]\nname=factory\n");
        write(modules + "/setting/pD.bin", "[sensor]\nstage_X7=2\n");
        write(modules + "/gun/gunData0.bin", "[gun]\n0=1\n");
        write(modules + "/gun/selGunData.bin", "[sel]\n0=0\n");
        write(modules + "/i18n/lang_031000.ini", "[font]\ncs=x\n");
        QDir(modules).mkpath(QStringLiteral("macro"));
    }
    QString file(const QString& relative) const { return modules + u'/' + relative; }
};

}  // namespace

class TestDataFolders : public QObject {
    Q_OBJECT
    QTemporaryDir dataHome_;
    QString user_;

private slots:
    void init() {
        // The user's data folder of these tests: a fresh $XDG_DATA_HOME each time.
        QVERIFY(dataHome_.isValid());
        QDir(dataHome_.path()).removeRecursively();
        QDir().mkpath(dataHome_.path());
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
        user_ = dataHome_.filePath(QStringLiteral("x7config"));
        QCOMPARE(DataFolders::userDataFolder(), user_);
    }

    void choosesTheFolders_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("separate");
        QTest::newRow("writable modules/ (a build, a portable copy)") << "writable" << false;
        QTest::newRow("no modules/ yet beside a writable program") << "none" << false;
        QTest::newRow("modules/ marked as installed") << "marked" << true;
        QTest::newRow("read-only modules/") << "read-only" << true;
    }
    void choosesTheFolders() {
        QFETCH(QString, layout);
        QFETCH(bool, separate);
        Shipped shipped;
        if (layout == QLatin1String("none"))
            QVERIFY(QDir(shipped.modules).removeRecursively());
        if (layout == QLatin1String("marked"))
            write(shipped.file(DataFolders::kInstalledMarker), "installed\n");
        if (layout == QLatin1String("read-only")) {
            if (geteuid() == 0)
                QSKIP("root writes to read-only folders");
            QFile::setPermissions(shipped.modules, QFile::ReadOwner | QFile::ExeOwner);
        }
        QString error;
        const std::optional<DataFolders> folders =
            DataFolders::forProgram(shipped.program.path(), &error);
        QFile::setPermissions(shipped.modules,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(folders, qPrintable(error));
        QCOMPARE(folders->factory, shipped.modules);
        QCOMPARE(folders->user, separate ? user_ : shipped.modules);
        QCOMPARE(QFileInfo::exists(user_), separate);
    }

    // The first start copies the user files and not the factory copies; later starts never
    // overwrite a file the user changed, never bring back one the user removed, and add the
    // files a newer version ships.
    void seedsOnceAndNeverOverwrites() {
        Shipped shipped;
        QFile::setPermissions(shipped.file("setting/apConfig.bin"), QFile::ReadOwner);
        QString error;
        QVERIFY2(DataFolders::seed(shipped.modules, user_, &error), qPrintable(error));
        const QDir user(user_);
        QCOMPARE(read(user.filePath("setting/apConfig.bin")),
                 read(shipped.file("setting/apConfig.bin")));
        QCOMPARE(read(user.filePath("gun/gunData0.bin")), read(shipped.file("gun/gunData0.bin")));
        QVERIFY(user.exists(QStringLiteral("macro")));
        QVERIFY(!user.exists(QStringLiteral("setting/apConfigD.bin")));
        QVERIFY(!user.exists(QStringLiteral("setting/pD.bin")));
        QVERIFY(!user.exists(QStringLiteral("i18n")));
        // The user's copy is the user's to change, whatever the shipped file's mode.
        QVERIFY(QFileInfo(user.filePath("setting/apConfig.bin")).permissions() & QFile::WriteOwner);

        write(user.filePath("setting/apConfig.bin"), "[common]\nname=mine\n");
        QVERIFY(QFile::remove(user.filePath("gun/selGunData.bin")));
        write(shipped.file("gun/gunData7.bin"), "[gun]\n7=7\n");
        QVERIFY2(DataFolders::seed(shipped.modules, user_, &error), qPrintable(error));
        QCOMPARE(read(user.filePath("setting/apConfig.bin")), QByteArray("[common]\nname=mine\n"));
        QVERIFY(!user.exists(QStringLiteral("gun/selGunData.bin")));
        QCOMPARE(read(user.filePath("gun/gunData7.bin")), QByteArray("[gun]\n7=7\n"));
    }

    // A start killed while seeding leaves complete copies, maybe a temporary file, and no list:
    // the next start keeps what is there and copies the rest.
    void finishesASeedingCutShort() {
        Shipped shipped;
        const QDir user(user_);
        write(user.filePath("setting/apConfig.bin"), read(shipped.file("setting/apConfig.bin")));
        write(user.filePath("gun/gunData0.bin.XyZ123"), "[gun]\n0=");
        QString error;
        QVERIFY2(DataFolders::seed(shipped.modules, user_, &error), qPrintable(error));
        for (const QString& file : DataFolders::seedFiles(shipped.modules))
            QCOMPARE(read(user.filePath(file)), read(shipped.file(file)));
        QCOMPARE(read(user.filePath(DataFolders::kSeedList)),
                 QByteArray("gun/gunData0.bin\ngun/selGunData.bin\nsetting/apConfig.bin\n"));
    }

    void aFolderThatCannotBeMadeIsReported() {
        Shipped shipped;
        write(user_, "a file where the folder should be");
        QString error;
        QVERIFY(!DataFolders::seed(shipped.modules, user_, &error));
        QVERIFY2(error.contains(user_), qPrintable(error));
    }

    // With separate folders the resets take the factory copies from the install and write
    // only the user's files.
    void resetsReadTheFactoryFilesFromTheInstall() {
        Shipped shipped;
        QString error;
        QVERIFY2(DataFolders::seed(shipped.modules, user_, &error), qPrintable(error));
        {
            ApConfig config(user_, nullptr, shipped.modules);
            QVERIFY2(config.resetApconfig(&error), qPrintable(error));
        }
        QCOMPARE(read(user_ + "/setting/apConfig.bin"),
                 read(shipped.file("setting/apConfigD.bin")));
        QCOMPARE(read(shipped.file("setting/apConfig.bin")),
                 QByteArray("[common]\nname=shipped\n"));
        ProfileStore profiles(user_, nullptr, shipped.modules);
        QVERIFY2(profiles.importProfile(0, profiles.factoryPath(), &error), qPrintable(error));
        QCOMPARE(read(user_ + "/setting/p1.bin"), read(shipped.file("setting/pD.bin")));
        QVERIFY(!QFile::exists(shipped.file("setting/p1.bin")));
    }
};

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_data_folders.moc"
