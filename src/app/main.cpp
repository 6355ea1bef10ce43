// x7config: the X7 configuration window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTextStream>
#include <cstdio>

#include "ApConfig.h"
#include "AppOptions.h"
#include "CopyDataChannel.h"
#include "CopyDataMessage.h"
#include "DataFolders.h"
#include "DeviceWatch.h"
#include "FileSetCommit.h"
#include "HidapiBus.h"
#include "InputHooks.h"
#include "QtDialogService.h"
#include "SceneProbe.h"
#include "SimulatedBus.h"
#include "Widget.h"
#include "myQQuickView.h"

namespace {

int printTo(FILE* stream, const QString& text, int status) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    return status;
}

// The renderer and the media framework that start fastest on the desktops we run on,
// unless the user asked for others.
void chooseBackends() {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}

// Debug lines stay off the terminal unless asked for. The program's own categories (x7.*) are
// off by default; the scene's console.log lines arrive in "qml" and "js". QT_LOGGING_RULES,
// when set, takes precedence over these rules.
void quietTerminal(bool verbose) {
    QLoggingCategory::setFilterRules(
        verbose ? QStringLiteral("x7.*.debug=true\nqml.debug=true\njs.debug=true")
                : QStringLiteral("qml.debug=false\njs.debug=false"));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Qt's own options (-platform, -style, ...) are left to QApplication.
    QStringList ours;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--")))
            ours << args[i];
    }
    const AppOptions options = AppOptions::parse(ours);
    switch (options.action) {
        case AppOptions::Action::Help:
            return printTo(stdout, AppOptions::helpText(), 0);
        case AppOptions::Action::Version:
            return printTo(stdout, QStringLiteral("x7config " X7_VERSION "\n"), 0);
        case AppOptions::Action::Error:
            return printTo(stderr, QStringLiteral("x7config: %1\n").arg(options.error), 2);
        case AppOptions::Action::Run:
            break;
    }

    // A state file named on the command line is relative to where the user started us.
    const QString stateFile =
        options.stateFile.isEmpty() ? QString() : QFileInfo(options.stateFile).absoluteFilePath();

    chooseBackends();
    quietTerminal(options.verbose);
    QApplication app(argc, argv);
    // Every data file is addressed relative to the program's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QString folderError;
    const std::optional<DataFolders> folders =
        DataFolders::forProgram(QCoreApplication::applicationDirPath(), &folderError);
    if (!folders)
        return printTo(stderr, QStringLiteral("x7config: %1\n").arg(folderError), 1);
    QCoreApplication::setApplicationVersion(QStringLiteral(X7_VERSION));
    // A restore killed half way is finished (or undone) before anything reads the files.
    if (QString error;
        !FileSetCommit::recover(UserFiles(folders->user, DataFolders::appRulesPath()), &error))
        return printTo(stderr, QStringLiteral("x7config: %1\n").arg(error), 1);

    // One window per user: a second start brings the running window to the front and ends,
    // before it touches the mouse or a file. The running window keeps its socket, by which
    // x7ctl and follow-apps find it.
    const QString title = ApConfig(folders->user, nullptr, folders->factory).windowTitle();
    const std::unique_ptr<CopyDataChannel> channel = createCopyDataChannel();
    if (!channel->listen(title)) {
        if (channel->send(title, makeRaisePacket()))
            return printTo(stderr,
                           QStringLiteral("x7config: already open; its window is in front\n"), 0);
        return printTo(stderr,
                       QStringLiteral("x7config: already open, but its window does not "
                                      "answer; close it first\n"),
                       1);
    }

    std::shared_ptr<HidBus> bus;
    if (options.simulate) {
        QString error;
        const QString state = stateFile.isEmpty() ? folders->user + QLatin1Char('/') +
                                                        SimulatedBus::kDefaultStateFileName
                                                  : stateFile;
        bus = SimulatedBus::mouseWithState(state, &error);
        if (!bus)
            return printTo(stderr, QStringLiteral("x7config: %1\n").arg(error), 1);
    } else {
        bus = std::make_shared<HidapiBus>();
    }

    QtDialogService dialogs;
    auto widget =
        std::make_unique<Widget>(Widget::Setup{bus, &dialogs, nullptr, *folders, nullptr});
    dialogs.setFileDialogParent(widget.get());

    // Keys and buttons reach the scene even while another window has the focus.
    x7input::initHooks(0);
    x7input::setKeyboardCallback(
        [](uint8_t usage, bool isDown, void* context) {
            if (context)
                static_cast<Widget*>(context)->keyboardReport(usage, isDown);
        },
        widget.get());
    x7input::setMouseCallback(
        [](uint8_t button, bool isDown, int x, int y, void* context) {
            if (context)
                static_cast<Widget*>(context)->mouseReport(button, isDown, x, y);
        },
        widget.get());

    QObject::connect(channel.get(), &CopyDataChannel::received, widget.get(),
                     &Widget::showCopyDataMessage);
    const std::unique_ptr<DeviceWatch> watch = createDeviceWatch();
    QObject::connect(watch.get(), &DeviceWatch::busChanged, widget.get(), &Widget::busChanged);

    widget->checkDevice();
    HidLink& link = widget->link();
    if (link.isConnected.load(std::memory_order_acquire)) {
        widget->showNormal();
        // Hand the window to the window system now: it appears while the scene prepares its
        // first frame, instead of after the scene's start-up work.
        QGuiApplication::sync();
        widget->startScene();
        SceneProbe::fromEnvironment(widget->view());
        if (link.isDemo.load(std::memory_order_acquire))
            channel->send(widget->windowTitle(),
                          makeCopyDataPacket(QStringLiteral("===== Demo Mode =====")));
    }

    const int result = QApplication::exec();
    x7input::removeHooks();
    x7input::setKeyboardCallback(nullptr, nullptr);
    x7input::setMouseCallback(nullptr, nullptr);
    widget.reset();
    return result;
}
