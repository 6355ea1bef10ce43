/*
 * Passes macro library work through to MacrosPort and converts between macro file lines and the
 * page's { value, command } actions. actions() splits each file line with MacroEncoder::split, and
 * line() joins value and command back, which save() does for every action in order. config() turns
 * the port's [index, repeat] list into clamped numbers. names() shows files without their ".bin"
 * suffix, and the rest forward straight to the port.
 */
#include "MacrosPage.h"

#include <algorithm>
#include <cmath>

#include "ListValues.h"
#include "MacroEncoder.h"
#include "MacrosPort.h"

using listvalues::numberOr;

namespace {

const QString kFileSuffix = QStringLiteral(".bin");

QVariantMap action(const QString& value, const QString& command) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("command"), command}};
}

}  // namespace

MacrosPage::MacrosPage(MacrosPort& port, QObject* parent) : QObject(parent), port_(port) {}

QString MacrosPage::commandDown() const {
    return MacroEncoder::kDown;
}
QString MacrosPage::commandUp() const {
    return MacroEncoder::kUp;
}
QString MacrosPage::commandDelay() const {
    return MacroEncoder::kDelay;
}

QStringList MacrosPage::names() {
    QStringList out;
    for (const QString& file : port_.fileNames())
        out << (file.endsWith(kFileSuffix) ? file.chopped(kFileSuffix.size()) : file);
    return out;
}

QVariantList MacrosPage::actions(const QString& name) {
    QVariantList out;
    for (const QString& l : port_.lines(name)) {
        const MacroEncoder::Line parts = MacroEncoder::split(l);
        out.append(action(parts.value, parts.command));
    }
    return out;
}

bool MacrosPage::save(const QString& name, const QVariantList& actions) {
    QStringList lines;
    // Actions are written in the order the page lists them, one line each.
    for (const QVariant& a : actions)
        lines << line(a);
    return port_.saveLines(name, lines);
}

QVariant MacrosPage::config(const QString& name) {
    const QVariantList l = port_.config(name);
    // Fewer than two values means the configuration is unreadable, and the page then gets null
    // rather than made-up numbers.
    if (l.size() < 2)
        return QVariant::fromValue(nullptr);  // JavaScript's null
    // numberOr returns the fallback for a value out of range or not a number. A bad index
    // therefore reads as -1 (not placed), and a bad repeat reads as 1.
    return QVariantMap{{QStringLiteral("number"), numberOr(l.at(0), -1, -1, kSlots - 1)},
                       {QStringLiteral("repeat"), numberOr(l.at(1), 1, 0, kRepeatMax)}};
}

void MacrosPage::setConfig(const QString& name, const QVariantMap& config) {
    // Written without range checks, and a missing key gives 0 through QVariant::toInt.
    port_.setConfig(name, {config.value(QStringLiteral("number")).toInt(),
                           config.value(QStringLiteral("repeat")).toInt()});
}

void MacrosPage::download(int slot, const QString& name) {
    port_.download(slot, name);
}

QString MacrosPage::create() {
    return port_.create();
}

bool MacrosPage::remove(const QString& name) {
    return port_.remove(name);
}

bool MacrosPage::rename(const QString& oldName, const QString& newName) {
    return port_.rename(oldName, newName);
}

QString MacrosPage::importFile() {
    return port_.importFile();
}

void MacrosPage::exportFile(const QString& name) {
    port_.exportFile(name);
}

QVariantMap MacrosPage::keyAction(const QString& key, bool isDown) const {
    return action(key, isDown ? MacroEncoder::kDown : MacroEncoder::kUp);
}

QVariantMap MacrosPage::delayAction(const QVariant& ms) const {
    bool ok = false;
    const double d = ms.toDouble(&ok);
    // For example, 12.6 gives 13, 5 gives 10, 70000 gives 65535, and text gives 10. The finiteness
    // check keeps NaN or infinity from reaching the int conversion.
    const int n =
        ok && std::isfinite(d)
            ? static_cast<int>(std::clamp(std::round(d), double(kDelayMin), double(kDelayMax)))
            : kDelayMin;
    return action(QString::number(n), MacroEncoder::kDelay);
}

bool MacrosPage::isDelay(const QVariant& action) const {
    return action.toMap().value(QStringLiteral("command")).toString() == MacroEncoder::kDelay;
}

QString MacrosPage::line(const QVariant& action) const {
    const QVariantMap a = action.toMap();
    // Value followed by the command field, the form that actions() takes apart again with
    // MacroEncoder::split.
    return a.value(QStringLiteral("value")).toString() +
           a.value(QStringLiteral("command")).toString();
}
