// x7_rel_writer STORE ROOT ID ROUNDS
// One of several processes that change the same store at once, each its own keys, round
// after round, as several x7ctl runs and the window do. It prints what it did on standard
// output for the test to check against the files:
// - "lost N": changes of its own it found undone by another writer (the simulated mouse);
// - "made NAME": each macro it created.
#include <QCoreApplication>
#include <QTextStream>

#include "AppRules.h"
#include "HidLink.h"
#include "MacroLibrary.h"
#include "ProfileStore.h"
#include "SimulatedBus.h"

namespace {

int mouseState(const QString& root, int id, int rounds, QTextStream& out) {
    auto bus = SimulatedBus::mouseWithState(root + QStringLiteral("/state.ini"));
    if (!bus)
        return 3;
    HidLink link(bus);
    link.readDeviceTable();
    link.loadSecrecyCode();
    const auto device = bus->device(VirtualDevice::Kind::Mouse);
    // The sensitivity of slot `id`: a register of its own for each writer.
    const std::string key = "sens/" + std::to_string(id);
    int lost = 0;
    std::vector<uint8_t> mine;
    for (int r = 0; r < rounds; ++r) {
        std::array<uint8_t, 8> reply{};
        std::vector<uint8_t> payload;
        // Any command first takes in what the others wrote.
        link.rawQuery(0x81, {0, 0, 0, 0, 0, 0}, 0, reply, payload);
        const auto regs = device->registers();
        const auto it = regs.find(key);
        if (!mine.empty() && (it == regs.end() || it->second != mine))
            ++lost;
        const auto v = static_cast<uint8_t>(1 + r % 250);
        if (!link.rawCommand(0x04, {v, v, v, v, static_cast<uint8_t>(id), 0}, {}, false))
            return 4;
        mine = {v, v, v, v};
    }
    out << "lost " << lost << Qt::endl;
    return 0;
}

int profiles(const QString& root, int id, int rounds) {
    // One store for the whole run, as the window keeps it.
    ProfileStore store(root + QStringLiteral("/modules"));
    for (int r = 0; r < rounds; ++r) {
        store.setValueOf(0, QStringLiteral("w%1/r%2").arg(id).arg(r), r);
        store.sync();
    }
    return 0;
}

int apps(const QString& root, int id, int rounds) {
    for (int r = 0; r < rounds; ++r) {
        QString error;
        if (!AppRules::update(
                root + QStringLiteral("/apps.ini"),
                [&](AppRules& rules, QString*) {
                    rules.setRule(QStringLiteral("app%1_%2").arg(id).arg(r), r % 10);
                    return true;
                },
                &error))
            return 4;
    }
    return 0;
}

int macros(const QString& root, int rounds, QTextStream& out) {
    MacroLibrary library(root + QStringLiteral("/modules"), nullptr, {});
    for (int r = 0; r < rounds; ++r) {
        const QString name = library.createMacroIni().toString();
        if (name.isEmpty())
            return 4;
        out << "made " << name << Qt::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString store = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    const int id = std::atoi(argv[3]);
    const int rounds = std::atoi(argv[4]);
    QTextStream out(stdout);
    if (store == QLatin1String("mouse state"))
        return mouseState(root, id, rounds, out);
    if (store == QLatin1String("profile"))
        return profiles(root, id, rounds);
    if (store == QLatin1String("follow-apps rules"))
        return apps(root, id, rounds);
    if (store == QLatin1String("macro library"))
        return macros(root, rounds, out);
    return 2;
}
