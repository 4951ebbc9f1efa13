// The per-user settings store: text values addressed by application, section and name.
//
// It stands in for the registry of the Windows edition: one INI file per application,
// <dir>/<app>.ini, where dir is $LUMO_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/lumo/
// (~/.config/lumo/ without it); a section is a group of that file. Names are kept exactly as
// given (blanks, slashes, backslashes and case survive the store), but found without case as
// the registry did. Values are exact text. Every save is on the disk when it returns.
//
// The files keep the INI form that Qt's QSettings gave them in earlier versions (see
// settingsfile.h). A save writes the whole file anew beside the old one and renames it into
// place (atomicfile.h), so a save cut short at any point (a kill, a crash, a power cut) leaves
// the old file or the new one, every other value whole. No save takes a lock: only one copy of
// Lumo saves into the store, and Quotelet, which it starts and waits for, only reads it. So
// nothing a killed save leaves can hold up the next one; what it leaves is swept at the next
// start.
#pragma once

#include <QString>

namespace platform {

// The folder that holds the per-user files; always ends with "/".
QString userSettingsDir();

// The stored text of `name` in `section` of `app`, or `defaultValue` when it is missing. The
// exact name is tried first, then any name of the section that matches it without case.
QString getSetting(const QString& app, const QString& section, const QString& name,
                   const QString& defaultValue);

// Stores `text` as `name` in `section` of `app`, replacing the value that getSetting would
// read (so a name differing only in case keeps its stored spelling), creating the file and
// the section as needed, and syncing the file before it returns. Every other value of the file
// reads as it did. A save that cannot be written (a full disk, a folder without access) leaves
// the file as it was and raises nothing, as the registry's saves did.
void saveSetting(const QString& app, const QString& section, const QString& name,
                 const QString& text);

// Removes from the store's folder, for the program's start, only what it can tell that saves
// cut short left there: the hidden new files (".lumo-new-<pid>-XXXXXX") of saves whose process
// has ended, and a lock "<app>.ini.lock" of the earlier store that is empty or names a process
// of this machine that has ended. Everything else stays, whatever its name: the stores, a
// user's own files ("<app>.ini.backup", "notes.ini.abc123"), a lock of another machine or of
// another form, folders and links, and the copies "<app>.ini.XXXXXX" that saves of the earlier
// store could leave (harmless, and never made now). Never raises.
void sweepUserSettingsFolder();

} // namespace platform
