#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Publishes stand-ins for the backend's context properties before the test files load, the
// way the window publishes the real ones.
class SceneTestSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        publish(engine, "ui_View", QStringLiteral(X7_STUB_DIR "/StubView.qml"));
        publish(engine, "ui_Ctl", QStringLiteral(X7_STUB_DIR "/StubCtl.qml"));
    }

private:
    static void publish(QQmlEngine* engine, const char* name, const QString& file) {
        QQmlComponent component(engine, QUrl::fromLocalFile(file));
        QObject* stub = component.create();
        if (!stub) {
            qFatal("cannot create %s: %s", name, qPrintable(component.errorString()));
        }
        stub->setParent(engine);
        engine->rootContext()->setContextProperty(QString::fromLatin1(name), stub);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(scene, SceneTestSetup)

#include "main.moc"
