// The settings file an installation starts with: every oscillator period (daily and weekly),
// the compare index, the chart display defaults and the chart fonts, as shipped with the
// program (built into it from src/frame/defaults/meru.ini).
//
// Without it a first start would read every period as 0, and an oscillator with a period of 0
// draws nothing. A settings file the user already has is never replaced or changed by
// LayDownDefaultSettings; AddMissingDefaultSettings only adds what it lacks.
#pragma once

#include <QByteArray>

namespace frame {

// The shipped file, byte for byte (Windows-1252, CR LF).
QByteArray defaultSettingsFile();

// When the Windows folder holds no meru.ini (in any letter case), writes the shipped file there
// and returns true; otherwise changes nothing and returns false. Raises the file errors of the
// write (the folder is created when missing).
bool LayDownDefaultSettings();

// Writes every key of the shipped file that meru.ini lacks, with the shipped value, creating
// the file when missing; the keys it has keep their values. Returns false when a write failed.
bool AddMissingDefaultSettings();

} // namespace frame
