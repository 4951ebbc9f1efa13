// The per-user settings store: text values addressed by application, section and name.
//
// It stands in for the registry of the Windows edition: one INI file per application,
// <dir>/<app>.ini, where dir is $LUMO_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/lumo/
// (~/.config/lumo/ without it); a section is a group of that file. Names are kept exactly as
// given (blanks, slashes, backslashes and case survive the store), but found without case as
// the registry did. Values are exact text. Every save is on the disk when it returns.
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
// the section as needed, and syncing the file before it returns.
void saveSetting(const QString& app, const QString& section, const QString& name,
                 const QString& text);

} // namespace platform
