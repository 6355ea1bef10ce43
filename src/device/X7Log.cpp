/*
 * Defines the four categories, each logging info and above by default.
 */
#include "X7Log.h"

Q_LOGGING_CATEGORY(lcDevice, "x7.device", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "x7.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOps, "x7.ops", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "x7.sound", QtInfoMsg)
