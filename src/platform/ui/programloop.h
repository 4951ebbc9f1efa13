// The program's event loop, and the rule by which every program of the system ends.
//
// A program ends when its last form is unloaded, however it went (its close box, the window
// manager's close or Alt+F4, an unload from code) and whatever windows the toolkit keeps hidden
// besides the forms; a form that is loaded, even hidden, keeps the program running. A window
// being shown, hidden or closed never ends the program by itself. endProgram() still ends it at
// once, from anywhere.
//
// Headless runs of the real programs have no window manager. For them LUMO_WINDOW_MANAGER may
// name an inherited socket (its file descriptor number) through which a test plays one: once
// the loop runs, the program writes "ready <pid>" on it, and each line "close" it reads closes
// the program's active window as a window manager's close does, through the window system.
#pragma once

namespace platform {

// Runs the event loop until the program ends by the rule above, then runs the functions
// registered with atEndProgram and gives the exit code. Returns at once when no form is loaded.
int runProgram();

} // namespace platform
