#include <QDir>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQuickTest>
#include <memory>
#include <vector>

#include "StubPages.h"

// Publishes stand-ins for the backend's context properties before the test files load, the
// way the window publishes the real ones.
class SceneTestSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        QObject* view = publish(engine, "ui_View", QStringLiteral(X7_STUB_DIR "/StubView.qml"));
        // The page objects are the program's own, over the stand-in.
        pages_.push_back(std::make_unique<StubPages>(view));
        publish(engine, "ui_Ctl", QStringLiteral(X7_STUB_DIR "/StubCtl.qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("shippedLanguages"),
                                                  shippedLanguages());
    }

private:
    // The string lists of the language files the program ships, by language code, as the
    // backend hands them to the scene: [font family, strings 1 .. total].
    static QVariantMap shippedLanguages() {
        QVariantMap languages;
        const QDir dir(QStringLiteral(X7_I18N_DIR));
        for (const QString& file : dir.entryList({QStringLiteral("lang_*.ini")}, QDir::Files)) {
            QSettings ini(dir.filePath(file), QSettings::IniFormat);
            QStringList strings{ini.value(QStringLiteral("font/family")).toString()};
            const int total = ini.value(QStringLiteral("font/total")).toInt();
            for (int n = 1; n <= total; ++n)
                strings << ini.value(QStringLiteral("strings/%1").arg(n)).toString();
            languages.insert(file.mid(5, 6), strings);
        }
        return languages;
    }
    static QObject* publish(QQmlEngine* engine, const char* name, const QString& file) {
        QQmlComponent component(engine, QUrl::fromLocalFile(file));
        QObject* stub = component.create();
        if (!stub) {
            qFatal("cannot create %s: %s", name, qPrintable(component.errorString()));
        }
        stub->setParent(engine);
        engine->rootContext()->setContextProperty(QString::fromLatin1(name), stub);
        return stub;
    }

    // One per test file's engine; each outlives its engine's objects.
    std::vector<std::unique_ptr<StubPages>> pages_;
};

QUICK_TEST_MAIN_WITH_SETUP(scene, SceneTestSetup)

#include "main.moc"
