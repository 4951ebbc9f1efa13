// Quotelet's way of running an outside program and waiting for it: as Lumo's, but a program
// that cannot be started is reported in a message box ("Error: " & number & " - " &
// description) and the result tells whether it ran.
#pragma once

#include <QString>

namespace quotelet {

// Runs `program` (a path, blanks allowed; no arguments) and blocks until it ends; nothing
// repaints meanwhile. True when it ran; otherwise the message shown is also left in `failure`
// when one is given.
bool RunAndWait(const QString& program, QString* failure = nullptr);

} // namespace quotelet
