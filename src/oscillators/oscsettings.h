// The oscillator parameters from meru.ini, and the check of the compare file that the RMO and
// RMX oscillators compare a security against.
//
// Reading never raises, never shows a message and never ends the program: a period that does
// not fit a 16-bit number keeps its value, a flag that is neither "True" nor "False" takes its
// default. The compare file check tells its failure by one message and an empty compare code.
#pragma once

#include <QString>

namespace oscillators {

// Fills the oscillator parameters (frame::oscParams()) and the moving-average periods
// (frame::chartDefaults()) from [OscDef] and [Charts]: the 48 periods, the compare file
// (trimmed, in native form), the display flags (RFAve and ScMethod default to true, the others
// to false), the twelve multiple-moving-average periods (left as they are when the key is
// missing), and the moving averages of [Charts]. Settings saved since the last reading take
// effect; changes not saved are dropped.
void ReadOscDefaults();

// Sets the compare code (frame::runState().CompCode) from the compare file: the upper-case
// name between the file's folder and its ".WDT" extension. The file must exist, be named with
// its folder and end in ".WDT" in any case; otherwise shows the compare-file message (OK
// only) and leaves the code empty.
void CheckCompareFile();

// The compare-file message, and its title.
inline constexpr const char* CompareFileMessage =
    "RMX/RMO Compare file path/file details are invalid. Reset details in Chart Defaults "
    "available from the Chart Select window";
inline constexpr const char* CompareFileTitle = "RMX/RMO Compare file";

} // namespace oscillators
