#pragma once

#include <QLoggingCategory>

// The program's debug lines, by layer. Their debug level is off unless asked for:
// QT_LOGGING_RULES="x7.*.debug=true", or x7config --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcDevice)  // x7.device: connect checks, failed commands
Q_DECLARE_LOGGING_CATEGORY(lcStore)   // x7.store: data files, language check strings
Q_DECLARE_LOGGING_CATEGORY(lcOps)     // x7.ops: device operations of the pages
Q_DECLARE_LOGGING_CATEGORY(lcSound)   // x7.sound: the media framework
