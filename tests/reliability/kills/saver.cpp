// x7_rel_saver MODULES STATE SEED MAXDELAY_US
// Saves every kind of file the program keeps, over and over, each round a new complete
// version: the configuration, a profile (written in place and imported whole), a macro, a gun
// table and the gun selection, and the simulated mouse's state. A thread of its own kills the
// process with SIGKILL after a seeded random time, so the kill lands anywhere in a save.
// With MAXDELAY_US 0 it saves one round and exits: the "next save" after a kill.
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QVariantList>
#include <csignal>
#include <random>
#include <thread>

#include "ApConfig.h"
#include "FileOps.h"
#include "GunData.h"
#include "HidLink.h"
#include "MacroLibrary.h"
#include "ProfileStore.h"
#include "SaveRound.h"
#include "SimulatedBus.h"

namespace {

void saveRound(const QString& modules, HidLink& link, int v) {
    using namespace saveround;
    {
        ApConfig config(modules);
        config.saveApConfig(QVariantList(kValues, v));
        config.sync();
    }
    {
        ProfileStore profiles(modules);
        for (int k = 0; k < kValues; ++k)
            profiles.setValue(QStringLiteral("rel/k%1").arg(k), v);
        profiles.sync();
        QByteArray source = "[rel]\n";
        for (int k = 0; k < kValues; ++k)
            source += "k" + QByteArray::number(k) + "=" + QByteArray::number(v) + "\n";
        // Large enough that a kill often lands while the file is being written.
        source += "[pad]\nbytes=" + QByteArray(kImportPadding, 'x') + "\n";
        // The file a person would import; the saver writes it too, and clears what a kill
        // of its own left beside it, as the stores do for theirs.
        const QString in = modules + QStringLiteral("/../in/import.pf");
        FileOps::freeLock(in, nullptr);
        FileOps::writeAtomically(in, source, nullptr);
        profiles.importProfile(kImportedProfile, in, nullptr);
    }
    {
        MacroLibrary macros(modules, nullptr, [] { return 1; });
        macros.saveMacroIni(
            kMacro, QStringList(kValues, QString::number(v) + QStringLiteral("   [Delay]")));
    }
    {
        GunData guns(modules);
        guns.saveGundata(1, QVariantList(GunData::kGuns * GunData::kGunValues, v));
        guns.saveSelGundata(0, QVariantList(GunData::kGunValues, v));
    }
    // The DPI set as the page sends it, without the settle waits that would only add time.
    link.rawCommand(0x11, {8, 8, 0, 0, 0, 0},
                    std::vector<uint8_t>(8, static_cast<uint8_t>(1 + v % 250)), false);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString modules = QString::fromLocal8Bit(argv[1]);
    const QString state = QString::fromLocal8Bit(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const long maxDelayUs = std::strtol(argv[4], nullptr, 10);

    auto bus = SimulatedBus::mouseWithState(state);
    if (!bus)
        return 3;
    HidLink link(bus);
    link.readDeviceTable();
    link.loadSecrecyCode();

    std::mt19937 rng(seed);
    int v = static_cast<int>(rng() % 100000) + 1;
    if (maxDelayUs <= 0) {
        saveRound(modules, link, v);
        return 0;
    }
    const long delay = static_cast<long>(rng() % static_cast<unsigned long>(maxDelayUs));
    std::thread([delay] {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(::getpid(), SIGKILL);
    }).detach();
    for (;; ++v)
        saveRound(modules, link, v);
}
