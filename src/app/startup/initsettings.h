// Start-up's loading of the program-wide settings: the frame state, the folders, the download
// settings, the oscillator parameters, the colour table, the printer flags and the chart
// display and page defaults.
//
// Runs before any window opens, and again when the folder windows have saved folders that were
// missing. Apart from the two printer questions of a first start and the folder question of a
// missing program folder, it shows nothing: unreadable values keep their earlier value or take
// their default, and missing working folders are created.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

namespace frame {

// What start-up takes from outside the settings.
struct StartupInputs
{
    // The program's arguments joined by single blanks; compared whole and with case.
    QString commandLine;
    // The screen's size in twips. Empty: 9600 x 7200, the design size, so no scaling. A size
    // that is empty, or a call that raises, counts as unreadable and scales by 1.
    std::function<QSize()> screenSizeTwips;
};

// The inputs kept for the next run of InitSettings; tests reset them with `= {}`.
StartupInputs& startupInputs();

// Stores `commandLine` as the program's command line, then runs InitSettings().
void InitSettings(const QString& commandLine);

// Fills the program-wide variables, in this order: the frame state and switches, the screen
// factors, the default folder tree when [MeruDisk] MeruDrv is "OK", "UNKNOWN" or empty (keeping
// a stored data service), the folder and download settings, the chtmisc and chtsave folders
// (created when missing), the oscillator parameters, the data-type folders (data service 3
// only), the colour table (the colour file, else the scheme "Black"), the printer flags (asking
// the two printer questions and storing the answers while the printer file holds no record),
// and the [Charts], [Chart Fonts], [ChtPage], [ChartForms] and [Adjustments] keys, each with its
// range and default.
void InitSettings();

} // namespace frame
