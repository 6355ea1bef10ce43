#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <memory>

#include "LanguageCatalog.h"
#include "StubPages.h"

// Shows the scene with the test stand-ins for the backend and saves a picture of it: a way to
// look at the scene and its skins without the device or the window of the program.
// Usage: scene_preview OUT.png [--skin N] [--page N] [--settings] [--busy] [--wait MS]
//                      [--lang CODE] [--mark away|sent|pending]
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument("out", "picture to write");
    parser.addOption({"skin", "skin number", "n", "1"});
    parser.addOption({"settings", "open the global settings panel"});
    parser.addOption({"page", "open the mouse page of this number", "n", "-1"});
    parser.addOption({"busy", "show the busy indicator"});
    parser.addOption({"wait", "milliseconds before the picture", "ms", "5000"});
    parser.addOption({"lang", "language file code (modules/i18n)", "code", ""});
    parser.addOption({"mark", "show a status mark: away, sent, pending", "kind", ""});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QQuickView view;
    QQmlEngine* engine = view.engine();
    std::unique_ptr<StubPages> pages;
    for (const auto& [name, file] :
         {std::pair{"ui_View", "StubView.qml"}, std::pair{"ui_Ctl", "StubCtl.qml"}}) {
        QQmlComponent component(
            engine, QUrl::fromLocalFile(QStringLiteral(X7_STUB_DIR "/") + QLatin1String(file)));
        QObject* stub = component.create();
        if (!stub)
            qFatal("%s", qPrintable(component.errorString()));
        stub->setParent(engine);
        engine->rootContext()->setContextProperty(QLatin1String(name), stub);
        // Only ui_View carries the page objects, which StubPages sets on it as properties.
        if (QLatin1String(name) == QLatin1String("ui_View")) {
            pages = std::make_unique<StubPages>(stub);
        }
    }
    view.setSource(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
    QQuickItem* root = view.rootObject();
    if (!root)
        return 1;
    // Set before initUI and again after it, so the chosen skin is what stays in skin_No whatever
    // initUI leaves there.
    root->setProperty("skin_No", parser.value("skin").toInt());
    QMetaObject::invokeMethod(root, "initUI");
    root->setProperty("skin_No", parser.value("skin").toInt());
    // With no --lang, main.qml keeps the strings it already has.
    if (const QString code = parser.value("lang"); !code.isEmpty())
        root->setProperty("globalSetting_stringList",
                          LanguageCatalog(QStringLiteral("modules")).getGlobalStrings(code));
    QMetaObject::invokeMethod(root, "run");
    view.show();
    // With the default 5000 ms, the settings panel and the page open at 2500, the mark and the
    // busy indicator come at 4700, and the picture is taken at 5000.
    const int wait = parser.value("wait").toInt();
    if (parser.isSet("settings"))
        QTimer::singleShot(wait / 2, root,
                           [root] { root->setProperty("isGlobalSettingSelect", true); });
    // Chosen as a click on its function button does, once the menus have come in.
    if (const int page = parser.value("page").toInt(); page >= 0)
        QTimer::singleShot(wait / 2, root, [root, page] {
            // If no child named functionMenu is found, the page stays as it is.
            if (QObject* menu = root->findChild<QObject*>(QStringLiteral("functionMenu")))
                QMetaObject::invokeMethod(menu, "click", Q_ARG(QVariant, page));
        });
    if (const QString mark = parser.value("mark"); !mark.isEmpty())
        QTimer::singleShot(wait - 300, root, [root, mark] {
            // Any kind other than away or sent, pending included, takes the last branch and picks
            // the first polling rate.
            if (mark == QLatin1String("away"))
                QMetaObject::invokeMethod(root, "setMouseAway", Q_ARG(QVariant, true));
            else if (mark == QLatin1String("sent"))
                QMetaObject::invokeMethod(root, "tellSent");
            else if (QObject* rate = root->findChild<QObject*>(QStringLiteral("pollingRate")))
                // A rate picked and not applied.
                QMetaObject::invokeMethod(rate, "setCurIndex", Q_ARG(QVariant, 0));
        });
    if (parser.isSet("busy"))
        QTimer::singleShot(wait - 300, root, [root] {
            QMetaObject::invokeMethod(root, "setProtectUI", Q_ARG(QVariant, 5000));
        });
    // The picture goes to the one positional argument, then quit ends exec, whose result main
    // returns.
    QTimer::singleShot(wait, &app, [&] {
        view.grabWindow().save(parser.positionalArguments().first());
        app.quit();
    });
    return app.exec();
}
