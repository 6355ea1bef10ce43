#pragma once

#include <QString>

// Whether the configuration window is open right now: while it is, the mouse is left to it.
bool configWindowOpen();
// The configuration window's title, as its copy-data socket is named.
QString configWindowTitle();
