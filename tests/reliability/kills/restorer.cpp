// x7_rel_restorer USERDIR RULESFILE A.zip B.zip SEED MAXDELAY_US
// Restores backup A, then B, then A ... over and over, and is killed with SIGKILL after a
// seeded random time by a thread of its own, so the kill lands anywhere in a restore. With
// MAXDELAY_US 0 it only does what every start of the program does first: finish or undo what
// a killed restore left.
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <random>
#include <thread>

#include "Backup.h"
#include "FileSetCommit.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 7)
        return 2;
    const UserFiles files(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString archives[2] = {QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4])};
    std::mt19937 rng(static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)));
    const long maxDelayUs = std::strtol(argv[6], nullptr, 10);
    QString error;
    if (maxDelayUs <= 0) {
        if (FileSetCommit::recover(files, &error))
            return 0;
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const long delay = static_cast<long>(rng() % static_cast<unsigned long>(maxDelayUs));
    std::thread([delay] {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(::getpid(), SIGKILL);
    }).detach();
    for (int i = static_cast<int>(rng() % 2);; ++i) {
        Backup::Plan plan;
        if (!Backup::plan(files, archives[i % 2], plan, &error) ||
            !Backup::restore(files, plan, &error)) {
            fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}
