#include "SceneProbe.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickWidget>

namespace {
constexpr int kPollMs = 15;  // about a frame: no state the driver could act on is missed

// Visible to a person: shown, and not faded out along the way up to the root.
bool isShown(const QQuickItem* item) {
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0.0)
            return false;
    }
    return true;
}

// By object name among the QObject children, then along the visual tree: items a Repeater
// makes are children of their parent item only.
QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    if (QQuickItem* found = root->findChild<QQuickItem*>(name))
        return found;
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}
}  // namespace

SceneProbe::SceneProbe(QQuickWidget* view, QStringList names, Sink sink)
    : QObject(view), view_(view), names_(std::move(names)), sink_(std::move(sink)) {
    if (!sink_)
        sink_ = [](const QString& line) { qInfo().noquote() << line; };
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &SceneProbe::check);
    timer_.start();
}

SceneProbe* SceneProbe::fromEnvironment(QQuickWidget* view) {
    const QString names = qEnvironmentVariable("X7_SCENE_PROBE");
    if (names.isEmpty())
        return nullptr;
    return new SceneProbe(view, names.split(u',', Qt::SkipEmptyParts));
}

QString SceneProbe::snapshot() const {
    QQuickItem* root = view_->rootObject();
    if (!root)
        return QStringLiteral("scene probe: no scene");
    QString line =
        QStringLiteral("scene probe: settled=%1").arg(root->property("isSettled").toBool() ? 1 : 0);
    const QPoint offset = view_->mapTo(view_->window(), QPoint(0, 0));
    for (const QString& name : names_) {
        const QQuickItem* item = findNamed(root, name);
        line += u' ' + name + u'=';
        if (!item) {
            line += QStringLiteral("missing");
        } else if (!isShown(item) || !item->isEnabled()) {
            line += QStringLiteral("off");
        } else {
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRect w = r.toAlignedRect().translated(offset);
            line +=
                QStringLiteral("%1,%2,%3,%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height());
        }
    }
    return line;
}

void SceneProbe::check() {
    const QString line = snapshot();
    if (line == last_)
        return;
    last_ = line;
    sink_(line);
}
