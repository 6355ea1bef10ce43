#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

// The last state the program's probe reported: settled or not, and where each probed item
// lies in the window (an empty rectangle while it cannot take a click).
struct ProbeState {
    bool valid = false;
    bool settled = false;
    QHash<QString, QRect> items;

    static ProbeState last(const QString& output) {
        ProbeState s;
        const int at = output.lastIndexOf(QStringLiteral("scene probe: "));
        if (at < 0)
            return s;
        const QString line = output.mid(at).section(u'\n', 0, 0).trimmed();
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts).mid(2);
        for (const QString& field : fields) {
            const QString name = field.section(u'=', 0, 0);
            const QString value = field.section(u'=', 1);
            if (name == QLatin1String("settled")) {
                s.settled = value == QLatin1String("1");
                continue;
            }
            const QStringList n = value.split(u',');
            s.items[name] = n.size() == 4
                                ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt())
                                : QRect();
        }
        s.valid = true;
        return s;
    }
    bool clickable(const QString& name) const { return items.value(name).isValid(); }
};
