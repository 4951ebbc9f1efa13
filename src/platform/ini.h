// Settings files read and written with the rules of the Windows profile functions.
//
// meru.ini is shared with files the Windows edition wrote and is edited by hand, so the reader
// is as lenient as Windows was (section and key names without case and without outer blanks,
// quoted values), and the writer changes only the one line it has to: every other line keeps
// its bytes. Nothing is cached between calls: every call reads the file as it is now, because
// another copy of the program, or a person with an editor, may have changed it meanwhile.
// Files are Windows-1252 with CR LF line ends; reads accept CR LF, CR or LF.
#pragma once

#include <QString>

namespace platform {

// The folder that stands for the Windows folder: $LUMO_WINDOWS_DIR when set, else
// $XDG_CONFIG_HOME/lumo/ (~/.config/lumo/ without it). Always ends with "/". Not created
// here; the first write into it creates it.
QString windowsDir();

// The path of the settings file `file`: a name without a folder lies in windowsDir(). The
// name is resolved without case, so "Meru.ini" and "meru.ini" are the same file.
QString profilePath(const QString& file);

// The value of `key` in `section` of `file`, or `defaultValue` when the file, the section or
// the key is missing. Names match without case and without surrounding blanks; the first
// matching section is the one searched, and its first matching key wins. The value is the
// text after the first "=", outer blanks removed, then one pair of matching outer quotes
// (' or ") removed. A key with nothing after "=" gives an empty text. Never raises.
QString getProfileString(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue);

// Sets `key` in `section` of `file` to `value`, creating the file, the section (at the end of
// the file) and the key (at the end of its section) as needed. An existing key keeps its line
// up to the "=" and gets the new value after it; a new section or key is written as given,
// without outer blanks. Every other line stays byte for byte. The file is replaced at once
// (new file beside it, then renamed over). Returns false, leaving the file as it was, when it
// cannot be read or written, or when a name is empty or a text would break the file's lines
// (a line break anywhere, "=" in the key or "[" at its start, "]" or a control character in
// the section). Never raises.
bool writeProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

} // namespace platform
