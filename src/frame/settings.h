// The program's settings: the shared settings file meru.ini in the Windows folder, the
// per-user values, and the start of an outside program from the program folder.
//
// Every part of the program reaches meru.ini through ReadIni and WriteIni, and its per-user
// values through GetSetting and SaveSetting under the names in registryNames(). None of them
// raises: a value that cannot be read reads as missing, a write that fails shows only in its
// result.
#pragma once

#include "platform/process.h"

#include <QString>

namespace frame {

// The per-user store's application and section, set by start-up before anything reads it.
struct RegistryNames
{
    QString appName = QStringLiteral("MERU Investor Software");
    QString section = QStringLiteral("MERU Charting System");
};

RegistryNames& registryNames();

// The value of `key` in `section` of meru.ini, in full and without outer blanks; "unknown"
// (as callers compare it) when the file, the section or the key is missing or the value is
// empty. Section and key names match without case and without surrounding blanks.
QString ReadIni(const QString& section, const QString& key);

// Writes `value`, trimmed of blanks at both ends, as `key` in `section` of meru.ini, creating
// the file, section and key as needed. `result` is non-zero when the value was written.
void WriteIni(const QString& section, const QString& key, const QString& value, qint16& result);

// The Windows folder, where meru.ini lies; always ends with "/".
QString GetWindowsDir();

// The per-user value `name` (application and section from registryNames()), or
// `defaultValue` when it is missing.
QString GetSetting(const QString& name, const QString& defaultValue);

// Stores the per-user value `name`, creating it as needed.
void SaveSetting(const QString& name, const QString& value);

// Runs `commandLine` with its program looked up in the program folder folders().SystemPath
// only, and waits for it to end without processing any event. The result tells whether the
// program ran, so the command can name a program that could not be started.
platform::RunResult RunAndWait(const QString& commandLine);

} // namespace frame
