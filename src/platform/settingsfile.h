// The text of a per-user settings file: the INI form that Qt's QSettings writes and reads.
//
// The per-user store keeps one such file per application. Earlier versions wrote them through
// QSettings, so the reader takes what QSettings wrote (and what it reads by hand: comments,
// quoted and escaped values, sections split in two) with QSettings' own rules: section and key
// names escaped with "%XX" and "%UXXXX", values unescaped, a value quoted when it has outer
// blanks or ",", ";" or "=", "@" doubled at its start. The writer changes only the value it
// sets: every other byte of the file stays as it was, so values it has no need to understand
// (lists, Qt's typed values) survive a save untouched. Files are UTF-8; line ends are LF (CR LF
// and CR are read as well). Nothing here touches a file.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace platform {

// The values stored directly in `group` of the file `text` ("" is the file's top level, the
// [General] section), each under its stored name, as QSettings would read them: a "\" in a
// name written by hand is a level of groups (a top-level "x\y=1" is "y" of group "x", as "y"
// in section [x] is), and of the lines that give one name a value the one in the innermost
// section wins, the last of them within it; a value QSettings reads as a list or a typed value
// (never written by this program) reads as an empty text. Names of sub-groups ("a/b") are left
// out.
QMap<QString, QString> settingsGroupValues(const QByteArray& text, const QString& group);

// Every value of the file `text`: for each group that holds a value directly, its values as
// settingsGroupValues reads them (a group with an empty level, "a//b", which only a name written
// by hand can give, is left out).
QMap<QString, QMap<QString, QString>> settingsValues(const QByteArray& text);

// The file `text` with `name` of `group` set to `value`, exact text: the line that holds the
// value read for that name, wherever it lies, gets the new value (its name and everything
// around it stay); a new
// name is added at the end of its group, and a new group at the end of the file. Every other
// byte stays, but for a last line that the end of a damaged file leaves open (inside quotes, or
// in a backslash's escape), which would take in a line added after it: when a line is added,
// that one is written again as it reads, or dropped when it holds no value.
QByteArray withSettingsValue(const QByteArray& text, const QString& group, const QString& name,
                             const QString& value);

} // namespace platform
