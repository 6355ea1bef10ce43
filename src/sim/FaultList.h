#pragma once

#include <QString>

#include "VirtualDevice.h"

// The simulated device's faults as one line of text, so they can be switched on from outside
// the program (an environment variable, the state file) as well as from tests:
//   late=MS        replies and input reports come MS ms later
//   missing=N      N fewer input reports per bulk reply
//   short          replies and input reports arrive cut short
//   badsum         replies carry a wrong checksum
//   code=CODE      the device speaks another six-character secrecy code
//   unplug=N       the device leaves the bus at its Nth report transfer
//   failreport=N   its Nth report transfer fails
//   failopen       its interfaces cannot be opened
//   gone           it is not on the bus at all
// Items are separated by commas or blanks; an empty text means no fault.
namespace FaultList {
// Name of the environment variable the programs read, and of the state file's key.
inline const char* const kEnvironmentVariable = "X7_SIM_FAULTS";
inline const QString kStateKey = QStringLiteral("config/faults");

bool parse(const QString& text, VirtualDevice::Faults* faults, QString* error);
QString format(const VirtualDevice::Faults& faults);
}  // namespace FaultList
