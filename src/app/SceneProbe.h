#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QQuickWidget;

// A debug aid for driving the real window from outside (tests, recordings): it writes one line
// whenever the scene's state changes — whether the scene has settled (root property
// `isSettled`) and where each named item lies in the top-level window's coordinates, or "off"
// while it cannot take a click (hidden, faded out or disabled) — so a driver can click controls
// where they are instead of where it guesses them.
// Enabled by X7_SCENE_PROBE, a comma-separated list of item objectNames.
class SceneProbe : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const QString&)>;
    // `sink` receives each line; by default the debug output.
    SceneProbe(QQuickWidget* view, QStringList names, Sink sink = {});

    // Null when the environment does not ask for a probe.
    static SceneProbe* fromEnvironment(QQuickWidget* view);

    // The state as one line: "scene probe: settled=1 name=x,y,w,h name=off ...".
    QString snapshot() const;
    // Writes the snapshot if it differs from the last one written.
    void check();

private:
    QQuickWidget* view_;
    QStringList names_;
    Sink sink_;
    QString last_;
    QTimer timer_;
};
