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
// the old file or the new one, every other value whole; what it leaves beside them is swept at
// the next start. A store that is a symbolic link stays one: the file it names gets the values.
//
// Several processes may save into one folder at once (two copies of Lumo with Windows folders
// of their own, the program's tools): each save holds the lock of the folder its store's file
// lies in, links followed (savelock.h, on the file ".lumo-settings-lock", which stays there, or
// a lock of the user's own where that file cannot serve), from reading the file to renaming the
// new one into place, so the saves follow one another, and a save killed between its rename and
// its putting back of what another saved (below) has no other save beside it. The kernel drops
// the lock of a save that is killed, so a kill holds up no later save, and no other user can
// hold it or leave a save without it; a holder that keeps the lock 30 seconds is passed over,
// and the save goes on without it, as it does where no lock can be had (a file system without
// locks). The saves that follow pass that holder over at once while it keeps the lock without a
// sign of going on, so that an action saving many values (a window's Save) waits for it once.
// No save writes over a value saved after it read the file, with the lock or without it: a save
// reads the file again just before its rename and makes its change on what it finds, and its
// rename swaps names with the file, so that a value another process saved in the moment between
// is seen in what it replaced and put back. A holder stopped for a minute (by its user, or in a
// debugger) and the saves that passed it over thus keep each other's values. Reads take no
// lock: they find the old file or the new one, whole.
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
// reads as it did. A save that cannot be written (a full disk, a folder without access, a
// store whose owner may not write it) leaves the file as it was and raises nothing, as the
// registry's saves did.
void saveSetting(const QString& app, const QString& section, const QString& name,
                 const QString& text);

// Removes from the store's folder, for the program's start, only what it can tell that saves
// cut short left there: the hidden new files (".lumo-new-*") that no save can be writing (see
// sweepScratchFiles), and a lock "<app>.ini.lock" of the earlier store that is empty or names a
// process of this machine that has ended. Everything else stays, whatever its name: the stores, a
// user's own files ("<app>.ini.backup", "notes.ini.abc123"), a lock of another machine or of
// another form, folders and links, and the copies "<app>.ini.XXXXXX" that saves of the earlier
// store could leave (harmless, and never made now). Never raises.
void sweepUserSettingsFolder();

} // namespace platform
