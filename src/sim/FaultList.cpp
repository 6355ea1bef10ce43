#include "FaultList.h"

#include <QStringList>

namespace FaultList {

bool parse(const QString& text, VirtualDevice::Faults* faults, QString* error) {
    VirtualDevice::Faults f;
    // Items apart by commas or white space (no regular expression: the simulated mouse starts
    // with the window, and the engine would start with it).
    QStringList items;
    QString word;
    for (const QChar c : text + QLatin1Char(' ')) {
        if (c == QLatin1Char(',') || c.isSpace()) {
            if (!word.isEmpty())
                items << word;
            word.clear();
        } else {
            word += c;
        }
    }
    for (const QString& item : items) {
        const int eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? item : item.left(eq);
        const QString value = eq < 0 ? QString() : item.mid(eq + 1);
        bool numberOk = false;
        const int number = value.toInt(&numberOk);
        const bool count = eq >= 0 && numberOk && number >= 0 && number <= 1000000;
        const bool flag = eq < 0;
        if (name == QLatin1String("late") && count)
            f.answerDelayMs = number;
        else if (name == QLatin1String("missing") && count)
            f.missingInputReports = number;
        else if (name == QLatin1String("unplug") && count)
            f.unplugAtReport = number;
        else if (name == QLatin1String("failreport") && count)
            f.failReport = number;
        else if (name == QLatin1String("short") && flag)
            f.shortReports = true;
        else if (name == QLatin1String("badsum") && flag)
            f.badChecksum = true;
        else if (name == QLatin1String("failopen") && flag)
            f.failOpen = true;
        else if (name == QLatin1String("gone") && flag)
            f.disappeared = true;
        else if (name == QLatin1String("code") && value.size() == 6 && value.toLatin1().size() == 6)
            f.otherCode = value.toLatin1().toStdString();
        else {
            if (error)
                *error = QStringLiteral("unknown device fault \"%1\"").arg(item);
            return false;
        }
    }
    if (faults)
        *faults = f;
    return true;
}

QString format(const VirtualDevice::Faults& f) {
    QStringList items;
    if (f.answerDelayMs > 0)
        items << QStringLiteral("late=%1").arg(f.answerDelayMs);
    if (f.missingInputReports > 0)
        items << QStringLiteral("missing=%1").arg(f.missingInputReports);
    if (f.unplugAtReport > 0)
        items << QStringLiteral("unplug=%1").arg(f.unplugAtReport);
    if (f.failReport > 0)
        items << QStringLiteral("failreport=%1").arg(f.failReport);
    if (f.shortReports)
        items << QStringLiteral("short");
    if (f.badChecksum)
        items << QStringLiteral("badsum");
    if (f.failOpen)
        items << QStringLiteral("failopen");
    if (f.disappeared)
        items << QStringLiteral("gone");
    if (!f.otherCode.empty())
        items << QStringLiteral("code=") + QString::fromStdString(f.otherCode);
    return items.join(QLatin1Char(','));
}

}  // namespace FaultList
